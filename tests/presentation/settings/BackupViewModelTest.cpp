#include "presentation/settings/BackupViewModel.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/files/DesktopExportFolder.h"
#include "data/files/DesktopLocalFile.h"
#include "i18n/Strings.h"
#include "support/FakeBackupRepository.h"
#include "support/FakeValueRefreshLog.h"
#include "support/TempFolder.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Signal.h"
#include "util/files/NoSpaceError.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {
namespace {

namespace fs = std::filesystem;
using domain::BackupSummary;

const BackupSummary ARCHIVED{.scans = 12, .ownedGames = 5, .photos = 3};
const BackupSummary ON_DEVICE{.scans = 2, .ownedGames = 1};

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

/// The settings page's data section over a fake backup store, with its picked copies and its
/// exports in folders of a temporary folder of its own.
struct DataSection {
    DataSection() {
        fs::create_directories(picks());
        fs::create_directories(copies());
        backups.setStored(ON_DEVICE);
        viewModel = std::make_unique<BackupViewModel>(
            domain::CreateBackupUseCase(backups, exports, clock, util::Dispatchers::io(), utc),
            domain::RestoreBackupUseCase(backups, log, util::Dispatchers::io()), main, utc);
    }
    ~DataSection() { viewModel.reset(); }

    [[nodiscard]] fs::path picks() const { return temp.path() / "picked"; }
    [[nodiscard]] fs::path copies() const { return temp.path() / "copies"; }
    [[nodiscard]] fs::path exportFolder() const { return temp.path() / "export"; }

    /// A file the user picks, holding `text`.
    PickedFile pick(const std::string& name, const std::string& text) {
        const std::string path = (picks() / name).string();
        temp.write("picked/" + name, std::vector<uint8_t>(text.begin(), text.end()));
        return PickedFile(
            QUrl::fromLocalFile(QString::fromStdString(path)),
            [](const std::string& at) { return std::make_shared<data::DesktopLocalFile>(at); },
            copies());
    }
    void settle() {
        main.runUntil([&] { return !viewModel->working(); });
    }
    [[nodiscard]] std::string message() const { return viewModel->state().message.value_or(""); }

    testing::TempFolder temp;
    util::ManualClock clock{util::Instant::fromEpochMilliseconds(1'700'000'000'000)};
    util::FixedTimeZoneProvider utc{*util::TimeZone::of("UTC")};
    testing::FakeBackupRepository backups{clock};
    testing::FakeValueRefreshLog log;
    data::DesktopExportFolder exports{[this] {
        return exportFolder();
    }};
    util::ManualMainDispatcher main;
    std::unique_ptr<BackupViewModel> viewModel;
};

const i18n::ScreenStrings& texts() {
    return i18n::Strings::instance().current().screens();
}

TEST(BackupViewModelTest, APreviewThatFailsSaysWhyAndLeavesNoCopy) {
    const struct Case {
        const char* name;
        bool exists;
        std::string content;
        std::string_view message;
    } cases[] = {
        {"no backup", true, "PK\x03\x04 something else", texts().notABackup()},
        {"a newer format", true, testing::FakeBackupRepository::archiveOf(ARCHIVED, 9),
         texts().backupTooNew()},
        {"a file that is gone", false, "", texts().restoreFailed()},
    };
    for (const Case& c : cases) {
        DataSection section;
        PickedFile picked = section.pick("backup.zip", c.content);
        if (!c.exists) fs::remove(section.picks() / "backup.zip");
        section.viewModel->open(picked);
        EXPECT_TRUE(section.viewModel->working()) << c.name;
        section.settle();
        EXPECT_EQ(section.message(), c.message) << c.name;
        EXPECT_FALSE(section.viewModel->restorePending()) << c.name;
        EXPECT_EQ(filesIn(section.copies()), std::vector<std::string>()) << c.name;
    }
}

TEST(BackupViewModelTest, ASecondPickDropsTheFirstCopyAndCancellingTheQuestionDropsTheSecond) {
    DataSection section;
    section.viewModel->open(
        section.pick("a.zip", testing::FakeBackupRepository::archiveOf(ARCHIVED)));
    section.settle();
    ASSERT_TRUE(section.viewModel->restorePending());
    const std::string first = section.viewModel->state().pendingRestore->zip->path();
    EXPECT_EQ(section.viewModel->state().pendingRestore->backup.scans, 12);
    EXPECT_EQ(section.viewModel->state().pendingRestore->current, ON_DEVICE);

    section.viewModel->open(
        section.pick("b.zip", testing::FakeBackupRepository::archiveOf(ON_DEVICE)));
    EXPECT_FALSE(section.viewModel->restorePending()) << "the question closes meanwhile";
    EXPECT_FALSE(fs::exists(first));
    section.settle();
    ASSERT_TRUE(section.viewModel->restorePending());
    EXPECT_EQ(filesIn(section.copies()).size(), 1u);

    section.viewModel->cancelRestore();
    EXPECT_EQ(filesIn(section.copies()), std::vector<std::string>());
    EXPECT_EQ(section.backups.current(), ON_DEVICE) << "nothing restored";
    // Nothing waits any more: neither answer does anything.
    section.viewModel->confirmRestore();
    section.viewModel->cancelRestore();
    EXPECT_FALSE(section.viewModel->working());
    EXPECT_EQ(section.backups.calls().count("restore"), 0u);
    // The user's own files stay as they were.
    EXPECT_EQ(filesIn(section.picks()).size(), 2u);
}

TEST(BackupViewModelTest, ARestoreReportsItsOwnCountsAndDropsTheCopyWhateverItsEnd) {
    for (const bool fails : {false, true}) {
        DataSection section;
        section.viewModel->open(
            section.pick("a.zip", testing::FakeBackupRepository::archiveOf(ARCHIVED)));
        section.settle();
        // The stored data changes between question and answer; the archive is what counts.
        if (fails) section.backups.calls().fail("restore", "disk full");
        section.viewModel->confirmRestore();
        EXPECT_TRUE(section.viewModel->working());
        EXPECT_FALSE(section.viewModel->restorePending());
        section.settle();
        EXPECT_EQ(filesIn(section.copies()), std::vector<std::string>()) << fails;
        if (fails) {
            EXPECT_EQ(section.message(), texts().restoreFailed());
            EXPECT_EQ(section.backups.current(), ON_DEVICE);
        } else {
            EXPECT_EQ(section.message(), texts().restored(12, 5));
            EXPECT_EQ(section.backups.current().scans, 12);
        }
        section.viewModel->messageShown();
        EXPECT_EQ(section.viewModel->state().message, std::nullopt);
    }
}

TEST(BackupViewModelTest, ACancelledRestoreLeavesTheDataAndNoCopy) {
    DataSection section;
    section.viewModel->open(
        section.pick("a.zip", testing::FakeBackupRepository::archiveOf(ARCHIVED)));
    section.settle();
    ASSERT_TRUE(section.viewModel->restorePending()) << section.message();
    util::Signal reached;
    util::Signal never;
    section.backups.calls().before("restore", [&] {
        reached.raise();
        never.wait();
    });
    section.viewModel->confirmRestore();
    reached.wait();
    section.viewModel->cancelWork();
    section.settle();
    EXPECT_EQ(section.message(), "") << "a cancellation is no message";
    EXPECT_EQ(section.backups.current(), ON_DEVICE);
    EXPECT_EQ(filesIn(section.copies()), std::vector<std::string>());
}

TEST(BackupViewModelTest, GoingAwayWhileTheQuestionWaitsDropsTheCopy) {
    DataSection section;
    section.viewModel->open(
        section.pick("a.zip", testing::FakeBackupRepository::archiveOf(ARCHIVED)));
    section.settle();
    ASSERT_EQ(filesIn(section.copies()).size(), 1u);
    section.viewModel.reset();
    EXPECT_EQ(filesIn(section.copies()), std::vector<std::string>());
}

TEST(BackupViewModelTest, ABackupLeavesItsArchiveOnlyWhenItWasWritten) {
    // Written: the archive is there to share, and an unshown message goes.
    {
        DataSection section;
        section.viewModel->open(section.pick("bad.zip", "nonsense"));
        section.settle();
        ASSERT_EQ(section.message(), texts().notABackup());
        std::optional<SharedFile> shared;
        QObject::connect(section.viewModel.get(), &BackupViewModel::backupReady,
                         [&](const SharedFile& file) { shared = file; });
        section.viewModel->backUp();
        section.main.runUntil([&] { return shared.has_value(); });
        section.settle();
        EXPECT_EQ(shared->name(), "cartavo-backup-2023-11-14.zip");
        EXPECT_EQ(shared->mimeType(), "application/zip");
        EXPECT_TRUE(fs::exists(shared->file()->path()));
        EXPECT_EQ(section.message(), "");
    }
    // Written with no page to take it (closed meanwhile): nothing stays in the folder once the
    // archive would have been handed over, after the end of the work.
    {
        DataSection section;
        section.viewModel->backUp();
        section.settle();
        EXPECT_EQ(section.message(), "");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!filesIn(section.exportFolder()).empty()
               && std::chrono::steady_clock::now() < deadline) {
            section.main.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(filesIn(section.exportFolder()), std::vector<std::string>());
    }
    // Failed part-way: no half-written archive, and a message.
    {
        DataSection section;
        section.backups.calls().fail("create", "disk full");
        section.viewModel->backUp();
        section.settle();
        EXPECT_EQ(section.message(), texts().backupFailed());
        EXPECT_EQ(filesIn(section.exportFolder()), std::vector<std::string>());
    }
    // No room where the archive is written: the message names the cause.
    {
        DataSection section;
        section.backups.calls().before("create", [] {
            throw util::NoSpaceError("couldn't write /run/cartavo/cartavo-backup-2023-11-14.zip");
        });
        section.viewModel->backUp();
        section.settle();
        EXPECT_EQ(section.message(), texts().backupNoSpace());
        EXPECT_EQ(filesIn(section.exportFolder()), std::vector<std::string>());
    }
    // Cancelled part-way (the page closed): no archive, no message, the buttons come back.
    {
        DataSection section;
        util::Signal reached;
        util::Signal never;
        section.backups.calls().before("create", [&] {
            reached.raise();
            never.wait();
        });
        section.viewModel->backUp();
        reached.wait();
        section.viewModel->cancelWork();
        section.settle();
        EXPECT_EQ(section.message(), "");
        EXPECT_EQ(filesIn(section.exportFolder()), std::vector<std::string>());
    }
}

TEST(BackupViewModelTest, TheQuestionNamesTheArchivesDateWhenItHasOne) {
    const util::FixedTimeZoneProvider tokyo{*util::TimeZone::of("Asia/Tokyo")};
    const i18n::AppStrings& english = i18n::Strings::instance().current();
    PendingRestore dated{
        .zip = nullptr,
        .backup = {.scans = 3,
                   .ownedGames = 1,
                   // 2024-03-05 20:00 UTC is already the 6th in Tokyo.
                   .createdAt = util::Instant::fromEpochMilliseconds(1'709'668'800'000)},
        .current = {}};
    EXPECT_EQ(dated.message(english, tokyo),
              english.screens().restoreMessage("Mar 6, 2024", 3, 1, 0, 0));
    PendingRestore undated = dated;
    undated.backup.createdAt.reset();
    EXPECT_EQ(undated.message(english, tokyo), english.screens().restoreMessage("", 3, 1, 0, 0));
}

}  // namespace
}  // namespace cartavo::presentation

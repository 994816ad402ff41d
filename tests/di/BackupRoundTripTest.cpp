#include <gtest/gtest.h>

#include <QUrl>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/files/DesktopLocalFile.h"
#include "di/DataModule.h"
#include "di/DomainModule.h"
#include "presentation/settings/BackupViewModel.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/files/ByteArrayBytes.h"
#include "util/files/ByteArraySink.h"
#include "util/zip/StoredZipWriter.h"

namespace cartavo::di {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

/// The app's stores and the data section's view model over the data folder `home`.
struct Device {
    explicit Device(const fs::path& home)
        : data("XDG_DATA_HOME", (home / "data").string()),
          cache("XDG_CACHE_HOME", (home / "cache").string()),
          domain(module, [] { return std::optional<std::string>(); }) {
        bindDataModule(module, DataSettings{});
        module.platforms.bind([] { return std::make_shared<testing::FakeLegacyPlatforms>(); });
        viewModel = std::make_unique<presentation::BackupViewModel>(
            domain.createBackupUseCase(), domain.restoreBackupUseCase(), main);
    }
    ~Device() { viewModel.reset(); }

    void settle() {
        main.runUntil([&] { return !viewModel->working(); });
    }
    [[nodiscard]] const data::BackupDao& tables() { return module.database.get().backupDao(); }

    testing::ScopedEnv data;
    testing::ScopedEnv cache;
    DataModule module;
    DomainModule domain;
    util::ManualMainDispatcher main;
    std::unique_ptr<presentation::BackupViewModel> viewModel;
};

// A collection backed up on one device comes back whole on another with a fresh data folder,
// through the data section's view model on both sides.
TEST(BackupRoundTripTest, ABackupMadeInTheAppRestoresTheSameCollectionElsewhere) {
    const testing::TempFolder temp;
    std::optional<presentation::SharedFile> shared;
    std::vector<data::ScannedGameEntity> scans;
    std::vector<data::OwnedItemEntity> owned;
    std::vector<data::OwnedValueEntity> values;
    {
        Device first(temp.path() / "first");
        // A scan with its photo, then a copy of it owned and valued.
        util::ByteArraySink archive;
        util::StoredZip::Writer writer(archive);
        writer.add("backup.json",
                   bytesOf(R"({"format":1,"app":"Cartavo","createdAt":1,"scans":[{"id":4,)"
                           R"("title":"Mega Man 2","platform":"NES","photo":"a.jpg",)"
                           R"("scannedAt":1}]})"));
        writer.add("photos/a.jpg", bytesOf("jpeg"));
        writer.finish();
        util::ByteArrayBytes seed(archive.bytes());
        first.module.backups.get().restore(seed);
        first.module.owned.get().addFromScan(
            4, domain::OwnedCopy{.condition = domain::ItemCondition::CIB, .quantity = 2}, 4500,
            std::nullopt, std::nullopt, std::string("USD"));
        scans = first.tables().scans();
        owned = first.tables().ownedItems();
        values = first.tables().valueHistory();
        ASSERT_EQ(owned.size(), 1u);
        ASSERT_EQ(values.size(), 1u);

        QObject::connect(first.viewModel.get(), &presentation::BackupViewModel::backupReady,
                         [&](const presentation::SharedFile& file) { shared = file; });
        first.viewModel->backUp();
        first.main.runUntil([&] { return shared.has_value(); });
        first.settle();
        ASSERT_EQ(first.viewModel->message(), QString());
    }
    // The user keeps the shared archive somewhere of their own.
    const fs::path kept = temp.path() / "Documents" / shared->name();
    fs::create_directories(kept.parent_path());
    fs::copy_file(shared->file()->path(), kept);

    Device second(temp.path() / "second");
    const fs::path copies = temp.path() / "second" / "copies";
    fs::create_directories(copies);
    second.viewModel->open(presentation::PickedFile(
        QUrl::fromLocalFile(QString::fromStdString(kept.string())),
        [](const std::string& path) { return std::make_shared<data::DesktopLocalFile>(path); },
        copies));
    second.settle();
    ASSERT_TRUE(second.viewModel->restorePending()) << second.viewModel->message().toStdString();
    EXPECT_EQ(second.viewModel->state().pendingRestore->backup.ownedGames, 1);
    EXPECT_EQ(second.viewModel->state().pendingRestore->current.scans, 0);
    second.viewModel->confirmRestore();
    second.settle();

    EXPECT_EQ(second.viewModel->state().message,
              i18n::Strings::instance().current().screens().restored(1, 1));
    EXPECT_EQ(second.tables().scans(), scans);
    EXPECT_EQ(second.tables().ownedItems(), owned);
    EXPECT_EQ(second.tables().valueHistory(), values);
    EXPECT_EQ(
        testing::TempFolder::read(temp.path() / "second" / "data" / "cartavo" / "scans" / "a.jpg"),
        bytesOf("jpeg"));
    EXPECT_TRUE(fs::is_empty(copies)) << "the picked copy is gone";
    EXPECT_TRUE(fs::exists(kept)) << "the user's file stays";
}

}  // namespace
}  // namespace cartavo::di

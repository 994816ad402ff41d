#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/files/DesktopExportFolder.h"
#include "data/files/DesktopLocalFile.h"
#include "domain/usecase/CreateBackupUseCase.h"
#include "domain/usecase/RestoreBackupUseCase.h"
#include "support/FakeBackupRepository.h"
#include "support/FakeValueRefreshLog.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "util/concurrent/Dispatchers.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::data {
namespace {
namespace fs = std::filesystem;

using testing::ScopedEnv;
using testing::TempFolder;

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

fs::perms rights(const fs::path& p) {
    return fs::status(p).permissions() & fs::perms::all;
}

TEST(LocalFileTest, WritesReadsAndDeletesThroughItsPath) {
    const TempFolder folder;
    const auto file = localFile(folder.file("sub/folder/archive.zip"));
    EXPECT_FALSE(fs::exists(file->path()));  // nothing is touched until a stream is opened
    EXPECT_THROW((void)file->open(), std::runtime_error);

    const auto sink = file->sink();
    sink->write(bytesOf("stored bytes"));
    sink->close();
    const auto bytes = file->open();
    std::vector<uint8_t> read(bytes->size());
    EXPECT_EQ(bytes->read(0, read), 12u);
    EXPECT_EQ(read, bytesOf("stored bytes"));

    EXPECT_TRUE(file->remove());
    EXPECT_FALSE(file->remove());  // a missing file is no error
    EXPECT_FALSE(fs::exists(file->path()));
}

TEST(ExportFolderTest, FilesGoIntoAFolderOnlyTheUserCanEnter) {
    const TempFolder root;
    const fs::path runtime = root.path() / "run";
    fs::create_directories(runtime / "cartavo");
    fs::permissions(runtime / "cartavo", fs::perms::owner_all | fs::perms::group_read
                                             | fs::perms::group_exec | fs::perms::others_read
                                             | fs::perms::others_exec);
    const ScopedEnv env("XDG_RUNTIME_DIR", runtime.string());

    const auto file = platformExportFolder().newFile("cartavo-backup-2025-03-07.zip");
    EXPECT_EQ(file->path(), (runtime / "cartavo" / "cartavo-backup-2025-03-07.zip").string());
    EXPECT_EQ(rights(runtime / "cartavo"), fs::perms::owner_all);  // narrowed from 0755

    // Without a runtime folder it is still the app's own, never a shared /tmp.
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnv data("XDG_DATA_HOME", (root.path() / "data").string());
    const auto fallback = platformExportFolder().newFile("x.csv");
    EXPECT_EQ(fallback->path(), (root.path() / "data" / "cartavo" / "tmp" / "x.csv").string());
    EXPECT_EQ(rights(root.path() / "data" / "cartavo" / "tmp"), fs::perms::owner_all);
}

TEST(ExportFolderTest, OnlyPlainFileNamesAreAccepted) {
    const TempFolder root;
    DesktopExportFolder folder([&] { return root.path() / "export"; });
    const std::vector<std::string> refused{
        "", ".", "..", "../escape.zip", "sub/file.zip", "/etc/passwd", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)folder.newFile(name), std::invalid_argument);
    }
    EXPECT_FALSE(fs::exists(root.path() / "escape.zip"));

    // One name, one path: the second file replaces the first once written.
    const auto first = folder.newFile("same.zip");
    const auto second = folder.newFile("same.zip");
    EXPECT_EQ(first->path(), second->path());
    first->sink()->write(bytesOf("first"));
    const auto sink = second->sink();
    sink->write(bytesOf("second"));
    sink->close();
    EXPECT_EQ(TempFolder::read(first->path()), bytesOf("second"));
}

// The backup use cases run unchanged on the real files.
TEST(ExportFolderTest, BackupUseCasesRunOnRealFiles) {
    const TempFolder root;
    DesktopExportFolder folder([&] { return root.path() / "export"; });
    const util::ManualClock clock(util::Instant::parse("2025-03-07T10:00:00Z").value());
    testing::FakeBackupRepository backups(clock);
    backups.setStored({.scans = 3, .ownedGames = 2, .photos = 1});
    const util::FixedTimeZoneProvider utc(util::TimeZone::utc());
    const domain::CreateBackupUseCase create(backups, folder, clock, util::Dispatchers::io(), utc);
    const domain::ExportFile exported = create.invoke();
    EXPECT_EQ(exported.file->path(),
              (root.path() / "export" / "cartavo-backup-2025-03-07.zip").string());

    testing::FakeValueRefreshLog refreshLog;
    const domain::RestoreBackupUseCase restore(backups, refreshLog, util::Dispatchers::io());
    const auto picked = localFile(exported.file->path());
    EXPECT_EQ(restore.invoke(*picked), (domain::BackupSummary{3, 2, 1, clock.now()}));
}

}  // namespace
}  // namespace cartavo::data

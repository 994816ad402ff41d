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
    const fs::path folder = root.path() / "cache" / "cartavo" / "tmp";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                | fs::perms::others_read | fs::perms::others_exec);
    const ScopedEnv env("XDG_CACHE_HOME", (root.path() / "cache").string());

    const auto file = platformExportFolder().newFile("cartavo-backup-2025-03-07.zip");
    EXPECT_EQ(file->path(), (folder / "cartavo-backup-2025-03-07.zip").string());
    EXPECT_EQ(rights(folder), fs::perms::owner_all);  // narrowed from 0755

    // Without a cache folder named it is still the app's own on disk, never a shared /tmp.
    const ScopedEnv noCache("XDG_CACHE_HOME", std::nullopt);
    const ScopedEnv home("HOME", (root.path() / "home").string());
    const auto fallback = platformExportFolder().newFile("x.csv");
    const fs::path homeFolder = root.path() / "home" / ".cache" / "cartavo" / "tmp";
    EXPECT_EQ(fallback->path(), (homeFolder / "x.csv").string());
    EXPECT_EQ(rights(homeFolder), fs::perms::owner_all);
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

#include "util/files/AppFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/AsNobody.h"
#include "support/ScopedEnv.h"

namespace cartavo::util {
namespace {
namespace fs = std::filesystem;

using EnvVar = testing::ScopedEnv;

class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("cartavo-folders-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

fs::perms rights(const fs::path& p) {
    return fs::status(p).permissions() & fs::perms::all;
}

TEST_F(AppFoldersTest, DataFolderFollowsXdgThenHomeAndIsPrivate) {
    {
        EnvVar xdg("XDG_DATA_HOME", (root_ / "xdg").string());
        const fs::path folder = AppFolders::data();
        EXPECT_EQ(folder, root_ / "xdg" / "cartavo");
        EXPECT_EQ(rights(folder), fs::perms::owner_all);
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/path");  // ignored, as the XDG rules say
        EnvVar home("HOME", (root_ / "home").string());
        EXPECT_EQ(AppFolders::data(), root_ / "home" / ".local" / "share" / "cartavo");
    }
}

// A backup archive is written into the temporary folder first: it must be on disk, never in the
// session's runtime folder (a tmpfs in memory) nor in a shared /tmp.
TEST_F(AppFoldersTest, TemporaryFolderIsOnDiskInTheUsersCacheAndPrivate) {
    const mode_t previous = ::umask(0);  // the widest a process could ask for
    EnvVar runtime("XDG_RUNTIME_DIR", (root_ / "run").string());  // never used
    EnvVar data("XDG_DATA_HOME", (root_ / "data").string());
    EnvVar home("HOME", (root_ / "home").string());
    struct Case {
        const char* name;
        std::optional<std::string> cache;  // XDG_CACHE_HOME
        fs::path expected;
    };
    const std::vector<Case> cases{
        {"cache home set", (root_ / "cache").string(), root_ / "cache" / "cartavo" / "tmp"},
        {"cache home unset", std::nullopt, root_ / "home" / ".cache" / "cartavo" / "tmp"},
        {"cache home empty", "", root_ / "home" / ".cache" / "cartavo" / "tmp"},
        // A relative path would depend on the working directory: ignored, as for the data folder.
        {"cache home relative", "relative/cache", root_ / "home" / ".cache" / "cartavo" / "tmp"},
    };
    for (const auto& c : cases) {
        EnvVar cache("XDG_CACHE_HOME", c.cache);
        const fs::path folder = AppFolders::temporary();
        EXPECT_EQ(folder, c.expected) << c.name;
        // The folder and each parent it had to make are owner-only from the start.
        for (fs::path made = folder; made != root_; made = made.parent_path()) {
            EXPECT_EQ(rights(made), fs::perms::owner_all) << c.name << ": " << made;
        }
    }
    EXPECT_FALSE(fs::exists(root_ / "run"));
    EXPECT_FALSE(fs::exists(root_ / "data"));
    ::umask(previous);

    EnvVar noCache("XDG_CACHE_HOME", std::nullopt);
    EnvVar noHome("HOME", std::nullopt);
    EXPECT_THROW((void)AppFolders::temporary(), std::runtime_error);
}

TEST_F(AppFoldersTest, AFileInThePlaceOfTheFolderFails) {
    EnvVar xdg("XDG_DATA_HOME", (root_ / "xdg").string());
    fs::create_directories(root_ / "xdg");
    std::ofstream(root_ / "xdg" / "cartavo") << "not a folder";
    EXPECT_THROW((void)AppFolders::data(), std::runtime_error);
    EnvVar home("HOME", std::nullopt);
    EnvVar noXdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_THROW((void)AppFolders::data(), std::runtime_error);
}

// The time of the last change of the folder's inode: chmod moves it even when the rights stay.
struct timespec changedAt(const fs::path& p) {
    struct stat info {};
    EXPECT_EQ(::stat(p.c_str(), &info), 0) << p;
    return info.st_ctim;
}

TEST_F(AppFoldersTest, RightsChangeOnlyWhereTheyAreWrong) {
    const mode_t previous = ::umask(0);  // the widest a process could ask for
    // Every folder made is owner-only from the start, the parents too.
    const fs::path made = root_ / "new" / "deeper" / "cartavo";
    AppFolders::ensurePrivate(made);
    for (const auto& folder : {root_ / "new", root_ / "new" / "deeper", made}) {
        EXPECT_EQ(rights(folder), fs::perms::owner_all) << folder;
    }
    // A file system that refuses chmod refuses it even for the rights a folder already has.
    const struct timespec before = changedAt(made);
    ::usleep(20'000);  // past the file system's time resolution
    AppFolders::ensurePrivate(made);
    const struct timespec after = changedAt(made);
    EXPECT_TRUE(after.tv_sec == before.tv_sec && after.tv_nsec == before.tv_nsec)
        << "an owner-only folder was changed";

    fs::permissions(made, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    AppFolders::ensurePrivate(made);
    EXPECT_EQ(rights(made), fs::perms::owner_all);
    ::umask(previous);
}

TEST_F(AppFoldersTest, AFolderThatCannotBeRestrictedIsAcceptedOnlyWhereNothingCanBeWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to act as another user";
    struct Case {
        const char* name;
        fs::perms rights;  // of a folder owned by root, opened by nobody
        int expected;
    };
    const std::vector<Case> cases{
        // A read-only folder: its owner decides, and the app only reads what is there.
        {"read-only to the process",
         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
             | fs::perms::others_read | fs::perms::others_exec,
         0},
        // Writable by all and not ours to restrict: what is written would be open to all.
        {"writable by all", fs::perms::all, 101},
    };
    for (const auto& c : cases) {
        const fs::path folder = root_ / c.name;
        fs::create_directories(folder);
        fs::permissions(folder, c.rights);
        EXPECT_EQ(testing::asNobody([&] {
                      AppFolders::ensurePrivate(folder);
                      return 0;
                  }),
                  c.expected)
            << c.name;
        EXPECT_EQ(rights(folder), c.rights) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::util

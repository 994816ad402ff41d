#include "util/files/AppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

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

TEST_F(AppFoldersTest, TemporaryFolderIsNeverInASharedTmp) {
    EnvVar xdg("XDG_DATA_HOME", (root_ / "xdg").string());
    {
        EnvVar runtime("XDG_RUNTIME_DIR", std::nullopt);
        EXPECT_EQ(AppFolders::temporary(), root_ / "xdg" / "cartavo" / "tmp");
    }
    EnvVar runtime("XDG_RUNTIME_DIR", (root_ / "run").string());
    const fs::path folder = AppFolders::temporary();
    EXPECT_EQ(folder, root_ / "run" / "cartavo");
    EXPECT_EQ(rights(folder), fs::perms::owner_all);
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

}  // namespace
}  // namespace cartavo::util

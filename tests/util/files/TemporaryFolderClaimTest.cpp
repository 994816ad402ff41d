#include "util/files/TemporaryFolderClaim.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/TempFolder.h"

namespace cartavo::util {
namespace {

namespace fs = std::filesystem;

void put(const fs::path& file) {
    std::ofstream(file) << "left";
}

// What earlier runs leave: a finished backup, a partial one, a folder, a link to a file that
// must stay.
void leaveFiles(const fs::path& folder, const fs::path& outside) {
    put(folder / "cartavo-backup-2025-03-07.zip");
    put(folder / "cartavo-backup-2025-03-08.zip");
    fs::create_directories(folder / "nested" / "deeper");
    put(folder / "nested" / "deeper" / "file");
    fs::create_symlink(outside, folder / "link");
}

TEST(TemporaryFolderClaimTest, AStartAloneClearsWhatEarlierRunsLeft) {
    const testing::TempFolder root;
    const fs::path folder = root.path() / "tmp";
    fs::create_directories(folder);
    const fs::path outside = root.path() / "keep.txt";
    put(outside);
    leaveFiles(folder, outside);

    const TemporaryFolderClaim claim = TemporaryFolderClaim::claim(folder);
    EXPECT_TRUE(claim.held());
    EXPECT_EQ(claim.cleared(), 4u);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(outside)) << "a link is removed, not followed";
}

TEST(TemporaryFolderClaimTest, AStartBesideARunningInstanceLeavesItsFiles) {
    const testing::TempFolder root;
    const fs::path folder = root.path() / "tmp";
    fs::create_directories(folder);
    std::optional<TemporaryFolderClaim> running = TemporaryFolderClaim::claim(folder);
    put(folder / "its-backup.zip");

    {
        // Each claim is an open file of its own, so a second one in this process stands for a
        // second instance.
        const TemporaryFolderClaim beside = TemporaryFolderClaim::claim(folder);
        EXPECT_TRUE(beside.held());
        EXPECT_EQ(beside.cleared(), 0u);
        EXPECT_TRUE(fs::exists(folder / "its-backup.zip"));
        running.reset();
        const TemporaryFolderClaim third = TemporaryFolderClaim::claim(folder);
        EXPECT_EQ(third.cleared(), 0u) << "one instance still runs";
    }
    // Both gone, as after a crash: the next start clears.
    const TemporaryFolderClaim next = TemporaryFolderClaim::claim(folder);
    EXPECT_EQ(next.cleared(), 1u);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(TemporaryFolderClaimTest, AMissingFolderGivesAnEmptyClaim) {
    const testing::TempFolder root;
    const TemporaryFolderClaim claim = TemporaryFolderClaim::claim(root.path() / "missing");
    EXPECT_FALSE(claim.held());
    EXPECT_EQ(claim.cleared(), 0u);
}

}  // namespace
}  // namespace cartavo::util

#include "platform/camera/FolderCaptureSession.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace cartavo::platform {
namespace {

std::vector<uint8_t> jpeg(uint8_t mark) {
    return {0xFF, 0xD8, mark, 0xFF, 0xD9};
}

std::optional<std::vector<uint8_t>> take(FolderCaptureSession& session) {
    domain::CapturedPhoto got;
    session.capture(std::nullopt, [&](domain::CapturedPhoto p) { got = std::move(p); });
    return got.bytes;
}

TEST(FolderCaptureSessionTest, TakesTheFolderPhotosInNameOrderAndShowsTheNextOne) {
    testing::TempFolder folder;
    folder.write("b.JPG", jpeg(2));
    folder.write("a.jpg", jpeg(1));
    folder.write("notes.txt", {'x'});
    folder.write("sub/c.jpg", jpeg(3));  // only the folder itself counts
    FolderCaptureSession session(folder.path());
    ASSERT_TRUE(session.configure());
    EXPECT_FALSE(session.canCapture()) << "not before it runs";
    session.startRunning();
    EXPECT_EQ(session.previewAddress(), folder.file("a.jpg"));
    EXPECT_EQ(take(session), jpeg(1));
    EXPECT_EQ(session.previewAddress(), folder.file("b.JPG"));
    EXPECT_EQ(take(session), jpeg(2));
    EXPECT_EQ(take(session), jpeg(1)) << "after the last, the first again";
}

TEST(FolderCaptureSessionTest, AFolderWithoutPhotosCannotBeUsedAndAVanishedFileFails) {
    testing::TempFolder folder;
    FolderCaptureSession empty(folder.path());
    EXPECT_FALSE(empty.configure());
    FolderCaptureSession missing(folder.path() / "nowhere");
    EXPECT_FALSE(missing.configure());

    folder.write("a.jpg", jpeg(1));
    FolderCaptureSession session(folder.path());
    ASSERT_TRUE(session.configure());
    session.startRunning();
    std::filesystem::remove(folder.file("a.jpg"));
    domain::CapturedPhoto got;
    session.capture(std::nullopt, [&](domain::CapturedPhoto p) { got = std::move(p); });
    EXPECT_FALSE(got.bytes.has_value());
    EXPECT_EQ(got.error, "cannot read a.jpg");
}

}  // namespace
}  // namespace cartavo::platform

// The photo folder: names, sizes, and the two layers over the files.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/image/FolderImageFileStore.h"
#include "data/image/ImageSizing.h"
#include "data/image/PhotoName.h"
#include "data/image/ScanPhotoStore.h"
#include "data/image/UnreadablePhotoException.h"
#include "support/TempFolder.h"
#include "util/concurrent/Cancelled.h"
#include "util/time/Clock.h"

namespace cartavo::data {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const Bytes PHOTO{0xFF, 0xD8, 1, 2, 3};

Bytes contentsOf(const fs::path& file) {
    return testing::TempFolder::read(file);
}

// "scan-" + digits + "-" + one to six digits + ".jpg", checked piece by piece.
bool isScanName(std::string_view name, int64_t millis) {
    const std::string prefix = "scan-" + std::to_string(millis) + "-";
    if (!name.starts_with(prefix) || !name.ends_with(".jpg")) return false;
    const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (number.empty() || number.size() > 6) return false;
    for (const char c : number) {
        if (c < '0' || c > '9') return false;
    }
    return number.size() == 1 || number.front() != '0';
}

TEST(ImageSizingTest, TheLongEdgeShrinksToTheLimitAndNeverGrows) {
    const struct Case {
        int32_t width, height, limit;
        ImageSizing::Size expected;
    } cases[] = {
        {4032, 3024, 720, {720, 540}},   {3024, 4032, 720, {540, 720}},
        {4032, 3024, 1280, {1280, 960}}, {2000, 1001, 1000, {1000, 501}},  // 500.5 goes up
        {3000, 1, 720, {720, 1}},                                          // 0.24 is raised to 1
        {720, 720, 720, {720, 720}},     {721, 10, 720, {720, 10}},
        {100, 50, 720, {100, 50}},       {0, 5000, 720, {0, 5000}},
        {5000, 0, 720, {5000, 0}},       {-3, 5000, 720, {-3, 5000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageSizing::targetSize(c.width, c.height, c.limit), c.expected)
            << c.width << "x" << c.height << " at " << c.limit;
    }
}

TEST(PhotoNameTest, OnlyOnePlainComponentIsAPhotoName) {
    const struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"scan-1741262400123-42.jpg", true},
        {"a", true},
        {"IMG_0001.JPG", true},
        {"a..b", true},  // dots inside stay within one component
        {std::string(128, 'x'), true},
        {std::string(129, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {".hidden.jpg", false},
        {"../scan-1-1.jpg", false},
        {"photos/a.jpg", false},
        {"/etc/passwd", false},
        {std::string("scan-1-1.jpg\0.png", 17), false},
        {"back\\slash.jpg", false},
        {"space here.jpg", false},
        {"ümlaut.jpg", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PhotoName::isValid(c.name), c.valid) << c.name;
    EXPECT_EQ(PhotoName::forScan(1741262400123, 7), "scan-1741262400123-7.jpg");
    EXPECT_TRUE(PhotoName::isValid(PhotoName::forScan(1741262400123, 999999)));
}

class FolderImageFileStoreTest : public ::testing::Test {
protected:
    testing::TempFolder data;
    FolderImageFileStore files{data.path(), "scans"};
    fs::path folder = data.path() / "scans";
};

TEST_F(FolderImageFileStoreTest, FilesAreWrittenReadReplacedAndDeleted) {
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(files.write("a.jpg", PHOTO), "a.jpg");
    EXPECT_TRUE(fs::is_directory(folder)) << "made on first use";
    EXPECT_EQ(files.read("a.jpg"), PHOTO);
    EXPECT_EQ(contentsOf(folder / "a.jpg"), PHOTO);

    EXPECT_EQ(files.write("a.jpg", Bytes{9}), "a.jpg");
    EXPECT_EQ(files.read("a.jpg"), Bytes{9});
    EXPECT_EQ(files.write("empty.jpg", {}), "empty.jpg");
    EXPECT_EQ(files.read("empty.jpg"), Bytes{}) << "an empty file is not a missing one";

    EXPECT_TRUE(files.remove("a.jpg"));
    EXPECT_EQ(files.read("a.jpg"), std::nullopt);
    EXPECT_FALSE(files.remove("a.jpg")) << "a missing file is no error";

    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "empty.jpg") << "no temporary file is left behind";
    }
    EXPECT_EQ(entries, 1U);

    fs::remove_all(folder);
    EXPECT_EQ(files.write("b.jpg", PHOTO), "b.jpg") << "the folder comes back when deleted";

    // Writes that wait for the disk once, together, replace files the same way; one deleted
    // before the wait has nothing left to wait for.
    EXPECT_EQ(files.writeDeferred("b.jpg", Bytes{7}), "b.jpg");
    EXPECT_EQ(files.writeDeferred("c.jpg", PHOTO), "c.jpg");
    EXPECT_EQ(files.writeDeferred("d.jpg", PHOTO), "d.jpg");
    EXPECT_TRUE(files.remove("d.jpg"));
    EXPECT_TRUE(files.flush());
    EXPECT_EQ(files.read("b.jpg"), Bytes{7});
    EXPECT_EQ(files.read("c.jpg"), PHOTO);
}

TEST_F(FolderImageFileStoreTest, TheFolderAndItsPhotosAreTheOwnersOnly) {
    const mode_t previous = ::umask(022);  // the usual one, which leaves folders 0755
    EXPECT_EQ(files.write("a.jpg", PHOTO), "a.jpg");
    EXPECT_EQ(files.writeDeferred("b.jpg", PHOTO), "b.jpg");
    ::umask(previous);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* name : {"a.jpg", "b.jpg"}) {
        EXPECT_EQ(fs::status(folder / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
}

TEST_F(FolderImageFileStoreTest, AFlushFailsWhenTheFolderOfItsFilesIsGone) {
    EXPECT_EQ(files.writeDeferred("a.jpg", PHOTO), "a.jpg");
    fs::remove_all(folder);
    EXPECT_FALSE(files.flush());
    // The failed flush gave up what it waited for; what comes after waits for itself.
    EXPECT_EQ(files.writeDeferred("b.jpg", PHOTO), "b.jpg");
    EXPECT_TRUE(files.flush());
    EXPECT_EQ(files.read("b.jpg"), PHOTO);
}

TEST_F(FolderImageFileStoreTest, AUrlNamesTheFileWhetherOrNotItExists) {
    const auto url = files.uriFor("scan-1-2.jpg");
    ASSERT_TRUE(url.has_value());
    EXPECT_TRUE(url->starts_with("file:///"));
    EXPECT_TRUE(url->ends_with("/scans/scan-1-2.jpg"));
    EXPECT_FALSE(fs::exists(folder)) << "nothing is made for a URL";

    FolderImageFileStore spaced(data.path() / "with space%", "scans");
    EXPECT_TRUE(spaced.uriFor("a.jpg")->ends_with("/with%20space%25/scans/a.jpg"));
}

TEST_F(FolderImageFileStoreTest, ANameThatIsNoPhotoNameReachesNoFile) {
    const Bytes secret{'s', 'e', 'c', 'r', 'e', 't'};
    (void)data.write("secret.jpg", secret);
    (void)data.write("scans/.hidden", secret);
    const std::vector<std::string> names{
        "../secret.jpg", "..", ".hidden", "/tmp/x.jpg", "sub/a.jpg", "", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        EXPECT_EQ(files.write(name, PHOTO), std::nullopt) << name;
        EXPECT_EQ(files.writeDeferred(name, PHOTO), std::nullopt) << name;
        EXPECT_EQ(files.read(name), std::nullopt) << name;
        EXPECT_FALSE(files.remove(name)) << name;
        EXPECT_EQ(files.uriFor(name), std::nullopt) << name;
    }
    EXPECT_EQ(contentsOf(data.path() / "secret.jpg"), secret);
    EXPECT_EQ(contentsOf(folder / ".hidden"), secret);
    EXPECT_FALSE(fs::exists(folder / "sub"));
}

TEST_F(FolderImageFileStoreTest, AFolderThatCannotBeMadeGivesNothing) {
    (void)data.write("blocked", PHOTO);
    FolderImageFileStore blocked(data.path() / "blocked", "scans");
    EXPECT_EQ(blocked.write("a.jpg", PHOTO), std::nullopt);
    EXPECT_EQ(blocked.writeDeferred("a.jpg", PHOTO), std::nullopt);
    EXPECT_FALSE(blocked.flush());
    EXPECT_EQ(blocked.read("a.jpg"), std::nullopt);
    EXPECT_FALSE(blocked.remove("a.jpg"));
}

// A normaliser that marks what it returns, or fails as told.
class MarkingNormalizer final : public ImageNormalizer {
public:
    enum class Mode { Mark, Refuse, Fail, Cancel };
    Mode mode = Mode::Mark;

    std::vector<uint8_t> normalize(const std::vector<uint8_t>& bytes) override {
        switch (mode) {
            case Mode::Mark: {
                Bytes marked = bytes;
                marked.push_back(0xEE);
                return marked;
            }
            case Mode::Refuse: throw UnreadablePhotoException("not a photo");
            case Mode::Fail: throw std::runtime_error("broken");
            case Mode::Cancel: throw util::Cancelled();
        }
        return bytes;
    }
};

class ScanPhotoStoreTest : public FolderImageFileStoreTest {
protected:
    util::ManualClock clock{util::Instant::fromEpochMilliseconds(1741262400123)};
    MarkingNormalizer normalizer;
    ScanPhotoStore photos{files, normalizer, clock};
};

TEST_F(ScanPhotoStoreTest, APhotoIsNormalisedAndStoredUnderANewScanName) {
    const auto name = photos.save(PHOTO);
    ASSERT_TRUE(name.has_value());
    EXPECT_TRUE(isScanName(*name, 1741262400123)) << *name;
    Bytes normalized = PHOTO;
    normalized.push_back(0xEE);
    EXPECT_EQ(contentsOf(folder / *name), normalized);
    EXPECT_EQ(photos.read(name), normalized);
    EXPECT_EQ(photos.uriFor(name), files.uriFor(*name));

    // A photo it cannot decode is not stored as it came.
    normalizer.mode = MarkingNormalizer::Mode::Refuse;
    EXPECT_EQ(photos.save(Bytes{'t', 'e', 'x', 't'}), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    photos.remove(name);
    EXPECT_FALSE(fs::exists(folder / *name));
}

TEST_F(ScanPhotoStoreTest, NoNameTouchesNoFileAndFailuresGiveNothing) {
    EXPECT_EQ(photos.read(std::nullopt), std::nullopt);
    EXPECT_EQ(photos.uriFor(std::nullopt), std::nullopt);
    photos.remove(std::nullopt);
    photos.remove("never-written.jpg");
    EXPECT_FALSE(fs::exists(folder));

    normalizer.mode = MarkingNormalizer::Mode::Fail;
    EXPECT_EQ(photos.save(PHOTO), std::nullopt);
    normalizer.mode = MarkingNormalizer::Mode::Cancel;
    EXPECT_THROW((void)photos.save(PHOTO), util::Cancelled) << "cancellation passes through";

    normalizer.mode = MarkingNormalizer::Mode::Mark;
    (void)data.write("blocked", PHOTO);
    FolderImageFileStore blocked(data.path() / "blocked", "scans");
    ScanPhotoStore unwritable(blocked, normalizer, clock);
    EXPECT_EQ(unwritable.save(PHOTO), std::nullopt);
}

}  // namespace
}  // namespace cartavo::data

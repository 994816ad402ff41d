// The library photo's way to the scanner: read within a limit, normalised, and refused with its
// own signal where it is too large or the normaliser cannot decode it.

#include "presentation/scanner/PhotoPicker.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrl>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"
#include "util/concurrent/ManualMainDispatcher.h"

namespace cartavo::presentation {
namespace {

class PhotoPickerTest : public ::testing::Test {
protected:
    PhotoPickerTest() {
        picker.setServices(main, [this](const PhotoBytes& bytes) {
            ++normalised;
            if (bytes.front() != 'J') throw std::runtime_error("not a JPEG or PNG photo");
            return PhotoBytes{'o', 'k'};
        });
    }

    QUrl fileOf(const std::string& name, const std::vector<uint8_t>& bytes) const {
        return QUrl::fromLocalFile(QString::fromStdString(folder.write(name, bytes)));
    }
    // Loads the file and waits for the one signal that ends the load.
    void load(const QUrl& file) {
        const qsizetype before = ended();
        picker.load(file);
        main.runUntil([&] { return ended() > before; });
    }
    [[nodiscard]] qsizetype ended() const {
        return picked.count() + unreadable.count() + notDecodable.count() + tooLarge.count();
    }

    const testing::TempFolder folder;
    util::ManualMainDispatcher main;
    std::atomic<int> normalised = 0;
    PhotoPicker picker;
    QSignalSpy picked{&picker, &PhotoPicker::picked};
    QSignalSpy unreadable{&picker, &PhotoPicker::unreadable};
    QSignalSpy notDecodable{&picker, &PhotoPicker::notDecodable};
    QSignalSpy tooLarge{&picker, &PhotoPicker::tooLarge};
};

TEST_F(PhotoPickerTest, APhotoComesNormalised) {
    load(fileOf("photo.jpg", {'J', 'P', 'E', 'G'}));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.front().front().toByteArray(), QByteArray("ok"));
    EXPECT_EQ(notDecodable.count() + tooLarge.count() + unreadable.count(), 0);
}

// Passed on whole, such bytes were sent to the model services and stored as the scan's photo.
TEST_F(PhotoPickerTest, BytesTheNormaliserRefusesGoNoFurther) {
    load(fileOf("camera.jpg", std::vector<uint8_t>(4096, 'x')));
    EXPECT_EQ(notDecodable.count(), 1);
    EXPECT_EQ(picked.count(), 0);
}

// A 300 MB file was read whole and copied several times before the normaliser saw it.
TEST_F(PhotoPickerTest, AFileOverTheLimitIsNotReadAtAll) {
    const std::string atLimit = folder.file("at-limit.jpg");
    const std::string overLimit = folder.file("over-limit.jpg");
    for (const auto& [file, size] : {std::pair{atLimit, PhotoPicker::MAX_PHOTO_BYTES},
                                     std::pair{overLimit, PhotoPicker::MAX_PHOTO_BYTES + 1}}) {
        (void)folder.write(std::filesystem::path(file).filename().string(), {'J'});
        std::filesystem::resize_file(file, static_cast<std::uintmax_t>(size));  // sparse
    }
    load(QUrl::fromLocalFile(QString::fromStdString(overLimit)));
    ASSERT_EQ(tooLarge.count(), 1);
    EXPECT_EQ(tooLarge.front().front().toInt(), 64);
    EXPECT_EQ(normalised, 0);
    EXPECT_EQ(picked.count(), 0);

    load(QUrl::fromLocalFile(QString::fromStdString(atLimit)));
    EXPECT_EQ(picked.count(), 1) << "the limit itself is allowed";
    EXPECT_EQ(normalised, 1);
}

TEST_F(PhotoPickerTest, AMissingOrEmptyFileIsUnreadable) {
    load(QUrl::fromLocalFile(QString::fromStdString(folder.file("missing.jpg"))));
    EXPECT_EQ(unreadable.count(), 1);
    load(fileOf("empty.jpg", {}));
    EXPECT_EQ(unreadable.count(), 2);
    EXPECT_EQ(normalised, 0);
}

}  // namespace
}  // namespace cartavo::presentation

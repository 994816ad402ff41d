// The photo normaliser: upright, scaled by area and encoded as JPEG, or refused when the photo
// cannot be processed, without ever taking the memory a huge image asks for.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/image/UnreadablePhotoException.h"
#include "platform/image/AreaResampler.h"
#include "platform/image/DesktopImageNormalizer.h"
#include "platform/image/ExifOrientation.h"
#include "platform/image/JpegCodec.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "support/image/TestImages.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::platform {
namespace {

using testing::Picture;
using Bytes = std::vector<uint8_t>;

constexpr std::string_view PEAK_FLAG = "--normalize-and-report-peak";
constexpr std::array<int, 3> RED{255, 0, 0};
constexpr std::array<int, 3> GREEN{0, 255, 0};
constexpr std::array<int, 3> BLUE{0, 0, 255};
constexpr std::array<int, 3> YELLOW{255, 255, 0};

DesktopImageNormalizer normalizerAt(
    int32_t longEdge, int32_t quality = 80,
    int64_t maxPixels = DesktopImageNormalizer::DEFAULT_MAX_PIXELS) {
    return DesktopImageNormalizer(longEdge, quality, util::Dispatchers::background(), maxPixels);
}

bool near(const std::array<int, 3>& seen, const std::array<int, 3>& expected) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(seen[c] - expected[c]) > 40) return false;
    }
    return true;
}

// Whether the picture shows the marked quadrants upright: each corner's colour in its place.
::testing::AssertionResult isUprightMarked(const Picture& p) {
    const int32_t r = std::max(1, std::min(p.width, p.height) / 10);
    const struct {
        const char* where;
        int32_t x, y;
        std::array<int, 3> colour;
    } corners[] = {
        {"top left", p.width / 4, p.height / 4, RED},
        {"top right", p.width * 3 / 4, p.height / 4, GREEN},
        {"bottom left", p.width / 4, p.height * 3 / 4, BLUE},
        {"bottom right", p.width * 3 / 4, p.height * 3 / 4, YELLOW},
    };
    for (const auto& corner : corners) {
        const auto seen = p.meanAround(corner.x, corner.y, r);
        if (!near(seen, corner.colour)) {
            return ::testing::AssertionFailure() << corner.where << " is (" << seen[0] << ", "
                                                 << seen[1] << ", " << seen[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ImageNormalizerTest, APhotoTurnedByTheCameraComesBackUprightAtTheLimit) {
    // Stored landscape as the sensor saw it; orientation 6 asks for a quarter turn clockwise.
    const Picture upright = testing::markedPicture(3024, 4032);
    const Bytes photo = testing::withExifOrientation(
        testing::jpegOf(testing::turnedCounterClockwise(upright), 80), 6);

    const Bytes out = normalizerAt(720, 80).normalize(photo);
    const auto decoded = testing::decodeJpeg(out);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 540);
    EXPECT_EQ(decoded->height, 720);
    EXPECT_TRUE(isUprightMarked(*decoded));
    EXPECT_EQ(ExifOrientation::ofJpeg(out), ExifOrientation::UPRIGHT) << "no metadata is kept";
}

TEST(ImageNormalizerTest, EachOfTheEightOrientationsTurnsThePhotoUpright) {
    // How a camera stores an upright scene for each orientation value.
    const struct Case {
        int orientation;
        std::function<Picture(const Picture&)> stored;
    } cases[] = {
        {1,
         [](const Picture& p) {
             return p;
         }},
        {2, testing::mirroredLeftRight},
        {3, testing::turnedHalf},
        {4, testing::mirroredTopBottom},
        {5, testing::transposed},
        {6, testing::turnedCounterClockwise},
        {7, testing::transversed},
        {8, testing::turnedClockwise},
    };
    const Picture upright = testing::markedPicture(96, 64);
    auto normalizer = normalizerAt(720);
    for (const Case& c : cases) {
        for (const bool bigEndian : {true, false}) {
            const Bytes jpeg = testing::withExifOrientation(testing::jpegOf(c.stored(upright)),
                                                            c.orientation, bigEndian);
            const auto decoded = testing::decodeJpeg(normalizer.normalize(jpeg));
            ASSERT_TRUE(decoded.has_value()) << c.orientation;
            EXPECT_EQ(decoded->width, 96) << c.orientation;
            EXPECT_EQ(decoded->height, 64) << c.orientation;
            EXPECT_TRUE(isUprightMarked(*decoded))
                << "orientation " << c.orientation << (bigEndian ? " MM" : " II");
        }
        const Bytes png = testing::pngOf(c.stored(upright), false, c.orientation);
        const auto fromPng = testing::decodeJpeg(normalizer.normalize(png));
        ASSERT_TRUE(fromPng.has_value()) << c.orientation;
        EXPECT_TRUE(isUprightMarked(*fromPng)) << "PNG with orientation " << c.orientation;
    }
}

TEST(ImageNormalizerTest, APngComesBackAsAJpegOfItsOwnSize) {
    Picture rgba = Picture::blank(100, 50, 4);
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            uint8_t* px = rgba.at(x, y);
            px[0] = 20, px[1] = 40, px[2] = 200;
            px[3] = x < 50 ? 255 : 0;  // the right half is transparent
        }
    }
    const struct Case {
        const char* name;
        Bytes png;
    } cases[] = {
        {"rgb", testing::pngOf(testing::markedPicture(100, 50))},
        {"interlaced", testing::pngOf(testing::markedPicture(100, 50), true)},
        {"rgba", testing::pngOf(rgba)},
    };
    auto normalizer = normalizerAt(720);
    for (const Case& c : cases) {
        const Bytes out = normalizer.normalize(c.png);
        ASSERT_TRUE(JpegCodec::looksLikeJpeg(out)) << c.name;
        const auto decoded = testing::decodeJpeg(out);
        ASSERT_TRUE(decoded.has_value()) << c.name;
        EXPECT_EQ(decoded->width, 100) << c.name;
        EXPECT_EQ(decoded->height, 50) << c.name;
        if (std::string_view(c.name) == "rgba") {
            EXPECT_TRUE(near(decoded->meanAround(20, 25, 5), {20, 40, 200}));
            EXPECT_TRUE(near(decoded->meanAround(80, 25, 5), {255, 255, 255}))
                << "transparency is put on white";
        } else {
            EXPECT_TRUE(isUprightMarked(*decoded)) << c.name;
        }
    }
}

// Handed back whole, such bytes were stored as the scan's photo and sent to the model services.
TEST(ImageNormalizerTest, WhatCannotBeProcessedIsRefused) {
    const Bytes jpeg = testing::jpegOf(testing::photoLike(64, 48));
    const Bytes png = testing::pngOf(testing::photoLike(64, 48));
    const std::string text = "a shopping list, not a photo";
    const struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes(text.begin(), text.end())},
        {"jpeg-cut-in-half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"jpeg-signature-only", Bytes{0xFF, 0xD8, 0xFF}},
        {"png-cut-in-half", Bytes(png.begin(), png.begin() + png.size() / 2)},
        {"png-signature-only", Bytes(png.begin(), png.begin() + 8)},
    };
    auto normalizer = normalizerAt(720);
    for (const Case& c : cases) {
        EXPECT_THROW((void)normalizer.normalize(c.bytes), data::UnreadablePhotoException) << c.name;
    }
}

TEST(ImageNormalizerTest, ImagesOfMoreThanThePixelLimitAreRefused) {
    const Bytes grey = testing::greyProgressiveJpeg(320, 200);
    const auto decoded = testing::decodeJpeg(normalizerAt(720).normalize(grey));
    ASSERT_TRUE(decoded.has_value()) << "the generated progressive JPEG is a valid photo";
    EXPECT_TRUE(near(decoded->meanAround(160, 100, 10), {128, 128, 128}));

    auto limited = normalizerAt(720, 80, 100 * 100);
    const Bytes atLimit = testing::jpegOf(testing::photoLike(100, 100));
    const Bytes overLimit = testing::jpegOf(testing::photoLike(101, 100));
    const Bytes pngOverLimit = testing::pngOf(testing::photoLike(100, 101));
    EXPECT_NE(limited.normalize(atLimit), atLimit);
    EXPECT_THROW((void)limited.normalize(overLimit), data::UnreadablePhotoException);
    EXPECT_THROW((void)limited.normalize(pngOverLimit), data::UnreadablePhotoException);
}

// Runs in a process of its own, so that its peak memory is this call's alone.
std::string normalizeInNewProcess(const std::string& file) {
    const auto run = testing::runThisProgram({std::string(PEAK_FLAG), file});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

TEST(ImageNormalizerTest, AHugeImageIsRefusedWithoutTheMemoryItAsksFor) {
    // Decoding either would take gigabytes: a progressive JPEG holds the coefficients of the
    // whole image, and the rows of an interlaced PNG are complete only at the end.
    const struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"progressive-jpeg", testing::greyProgressiveJpeg(30000, 30000)},
        {"interlaced-png", testing::pngWithDeclaredSize(
                               testing::pngOf(testing::photoLike(64, 64), true), 30000, 30000)},
    };
    testing::TempFolder folder;
    for (const Case& c : cases) {
        std::istringstream report(normalizeInNewProcess(folder.write(c.name, c.bytes)));
        std::string outcome;
        long grownKilobytes = -1;
        report >> outcome >> grownKilobytes;
        EXPECT_EQ(outcome, "refused") << c.name;
        EXPECT_GE(grownKilobytes, 0) << c.name;
        EXPECT_LT(grownKilobytes, 200 * 1024) << c.name << ": the peak grew by this many KiB";
    }
}

TEST(ImageNormalizerTest, TheCallersCancellationPassesThrough) {
    std::stop_source stop;
    stop.request_stop();
    util::StopTokenScope cancelled(stop.get_token());
    auto normalizer = normalizerAt(720);
    EXPECT_THROW((void)normalizer.normalize(testing::jpegOf(testing::photoLike(64, 48))),
                 util::Cancelled);
}

TEST(JpegCodecTest, ALargeJpegIsDecodedAtTheSmallestDctScaleThatCoversTheTarget) {
    const struct Case {
        int32_t width, height, targetWidth, targetHeight;
        JpegCodec::Scale expected;
    } cases[] = {
        {4032, 3024, 720, 540, {1, 4}},   // 1008 x 756; 1/8 would give 504 x 378
        {4032, 3024, 1280, 960, {3, 8}},  // 1512 x 1134
        {3024, 4032, 540, 720, {1, 4}},  {8000, 6000, 720, 540, {1, 8}},  // 1000 x 750
        {1000, 1000, 999, 999, {1, 1}},                                   // 7/8 would give 875
        {2000, 1000, 1280, 640, {3, 4}},  // 5/8 gives 1250, short of 1280
        {100, 50, 100, 50, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JpegCodec::scaleFor(c.width, c.height, c.targetWidth, c.targetHeight), c.expected)
            << c.width << "x" << c.height << " to " << c.targetWidth << "x" << c.targetHeight;
    }
}

TEST(AreaResamplerTest, EverySourcePixelCountsByTheAreaItCovers) {
    // One-pixel stripes: sampling would give black or white bands; averaging gives grey.
    Picture stripes = Picture::blank(400, 8);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 400; ++x) std::fill_n(stripes.at(x, y), 3, x % 2 == 0 ? 0 : 255);
    }
    const struct Case {
        int32_t width, height;
        int lowest, highest;
    } cases[] = {
        {100, 2, 127, 128},  // whole factors: each output pixel sees two of each
        {150, 3, 85, 170},   // 2.67 columns each: within a third of a stripe of grey
        {400, 8, 0, 255},    // unchanged
    };
    for (const Case& c : cases) {
        AreaResampler resampler(400, 8, c.width, c.height);
        for (int32_t y = 0; y < 8; ++y) resampler.push(stripes.at(0, y));
        const RgbImage out = resampler.finish();
        ASSERT_EQ(out.width, c.width);
        ASSERT_EQ(out.height, c.height);
        const auto [low, high] = std::minmax_element(out.pixels.begin(), out.pixels.end());
        EXPECT_GE(*low, c.lowest) << c.width;
        EXPECT_LE(*high, c.highest) << c.width;
        long sum = 0;
        for (const uint8_t v : out.pixels) sum += v;
        EXPECT_NEAR(static_cast<double>(sum) / static_cast<double>(out.pixels.size()), 127.5, 1.0)
            << "the mean brightness stays";
    }
}

TEST(ExifOrientationTest, DamagedMetadataReadsAsUpright) {
    const Bytes good = testing::exifBlock(6, true);
    auto changed = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    const struct Case {
        const char* name;
        Bytes exif;
        int expected;
    } cases[] = {
        {"intact", good, 6},
        {"little-endian", testing::exifBlock(8, false), 8},
        {"cut-short", Bytes(good.begin(), good.begin() + 16), 1},
        {"unknown-byte-order", changed(0, 'X'), 1},
        {"not-tiff", changed(3, 43), 1},
        {"directory-beyond-the-end", changed(7, 0xF0), 1},
        {"no-value", changed(17, 0), 1},
        {"orientation-0", changed(19, 0), 1},
        {"orientation-9", changed(19, 9), 1},
        {"orientation-as-text", changed(13, 2), 1},
        {"other-tag", changed(11, 0x13), 1},
        {"many-entries-claimed", changed(9, 0xFF), 6},  // the entry is found before the end
    };
    for (const Case& c : cases) EXPECT_EQ(ExifOrientation::ofExif(c.exif), c.expected) << c.name;

    Bytes jpeg = testing::withExifOrientation(testing::jpegOf(testing::photoLike(8, 8)), 3);
    EXPECT_EQ(ExifOrientation::ofJpeg(jpeg), 3);
    jpeg[4] = 0xFF;  // the EXIF segment now claims to run past the end
    EXPECT_EQ(ExifOrientation::ofJpeg(jpeg), 1);
}

}  // namespace
}  // namespace cartavo::platform

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == cartavo::platform::PEAK_FLAG) {
        const std::vector<uint8_t> bytes = cartavo::testing::TempFolder::read(argv[2]);
        auto normalizer = cartavo::platform::normalizerAt(720);
        // Starts the pool and the libraries before the peak is taken.
        (void)normalizer.normalize(cartavo::testing::jpegOf(cartavo::testing::photoLike(16, 16)));
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        bool refused = false;
        try {
            (void)normalizer.normalize(bytes);
        } catch (const cartavo::data::UnreadablePhotoException&) {
            refused = true;
        }
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        std::cout << (refused ? "refused" : "normalised") << ' '
                  << (after.ru_maxrss - before.ru_maxrss) << '\n';
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

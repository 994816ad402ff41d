#include "platform/recognition/GrayImageDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <optional>
#include <vector>

#include "support/photos/LabelPhoto.h"

namespace cartavo::platform {
namespace {

using testing::encoded;
using testing::jpegOf;

const GrayImageDecoder::Limits LIMITS{};

// White with a black square in the top left quarter.
QImage marked(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, width / 2, height / 2, Qt::black);
    return image;
}

uint8_t at(const GrayImage& g, int x, int y) {
    return g.pixels[static_cast<size_t>(y) * g.width + x];
}

// The JPEG with the frame header's size replaced.
std::vector<uint8_t> jpegDeclaring(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = height >> 8;
            jpeg[i + 6] = height & 0xFF;
            jpeg[i + 7] = width >> 8;
            jpeg[i + 8] = width & 0xFF;
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The PNG with its header claiming another size, its checksum kept valid.
std::vector<uint8_t> pngDeclaring(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    const size_t ihdr = 8 + 4;  // after the signature and the chunk's length
    for (int k = 0; k < 4; ++k) {
        png[ihdr + 4 + k] = static_cast<uint8_t>(width >> (24 - 8 * k));
        png[ihdr + 8 + k] = static_cast<uint8_t>(height >> (24 - 8 * k));
    }
    const uLong crc = crc32(0, png.data() + ihdr, 4 + 13);
    for (int k = 0; k < 4; ++k) png[ihdr + 17 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    return png;
}

TEST(GrayImageDecoderTest, DecodesJpegAndPngAsStored) {
    for (const bool png : {false, true}) {
        SCOPED_TRACE(png ? "PNG" : "JPEG");
        const QImage image = marked(640, 480);
        const auto gray =
            GrayImageDecoder::decode(png ? encoded(image, "PNG") : jpegOf(image, 95), LIMITS);
        ASSERT_TRUE(gray);
        EXPECT_EQ(gray->width, 640);
        EXPECT_EQ(gray->height, 480);
        EXPECT_LT(at(*gray, 100, 100), 20);
        EXPECT_GT(at(*gray, 500, 400), 235);
    }
}

TEST(GrayImageDecoderTest, TransparencyIsPaper) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const auto gray = GrayImageDecoder::decode(encoded(image, "PNG"), LIMITS);
    ASSERT_TRUE(gray);
    EXPECT_EQ(at(*gray, 32, 32), 255);
}

TEST(GrayImageDecoderTest, LargeJpegIsDecodedSmallerButNotBelowTheLongEdge) {
    const auto gray = GrayImageDecoder::decode(jpegOf(marked(8000, 2000), 80),
                                               {.minLongEdge = 4096, .maxPixels = 50'000'000});
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->width, 5000);  // 5/8, the smallest scale that keeps 4096
    EXPECT_EQ(gray->height, 1250);
    EXPECT_LT(at(*gray, 1000, 300), 20);
    EXPECT_GT(at(*gray, 4000, 1000), 235);
}

TEST(GrayImageDecoderTest, UntrustedBytesGiveNothing) {
    const auto jpeg = jpegOf(marked(640, 480), 90);
    const auto png = encoded(marked(640, 480), "PNG");
    std::vector<uint8_t> halfJpeg(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    std::vector<uint8_t> halfPng(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> soiThenNoise{0xFF, 0xD8, 0xFF};
    for (int i = 0; i < 2000; ++i) soiThenNoise.push_back(static_cast<uint8_t>(i * 37));

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::optional<GrayImageDecoder::Limits> limits;
    } refused[] = {
        {"empty", {}, {}},
        {"no image", std::vector<uint8_t>(100, 0x42), {}},
        {"JPEG signature, then noise", soiThenNoise, {}},
        {"JPEG declaring 65000 x 65000", jpegDeclaring(jpeg, 65000, 65000), {}},
        {"JPEG of more pixels than allowed", jpeg, GrayImageDecoder::Limits{4096, 300'000}},
        {"PNG declaring 60000 x 60000", pngDeclaring(png, 60000, 60000), {}},
        {"PNG wider than a JPEG can be", pngDeclaring(png, 70000, 1), {}},
        {"PNG cut short", halfPng, {}},
        {"JPEG cut short", halfJpeg, {}},  // half a photo is never taken for a photo
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(GrayImageDecoder::decode(c.bytes, c.limits.value_or(LIMITS)));
    }
}

}  // namespace
}  // namespace cartavo::platform

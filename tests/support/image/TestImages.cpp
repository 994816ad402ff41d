#include "support/image/TestImages.h"

#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <stdexcept>

namespace cartavo::testing {
namespace {

template <class Map>
Picture remapped(const Picture& p, int32_t width, int32_t height, Map sourceOf) {
    Picture out = Picture::blank(width, height, p.channels);
    uint8_t* into = out.bytes.data();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const auto [sx, sy] = sourceOf(x, y);
            const uint8_t* from = p.at(sx, sy);
            for (int c = 0; c < p.channels; ++c) *into++ = from[c];
        }
    }
    return out;
}

void put16(std::vector<uint8_t>& out, uint32_t v, bool big) {
    if (big) {
        out.insert(out.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    } else {
        out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
    }
}
void put32(std::vector<uint8_t>& out, uint32_t v, bool big) {
    put16(out, big ? v >> 16 : v & 0xFFFF, big);
    put16(out, big ? v & 0xFFFF : v >> 16, big);
}

struct PngOut {
    std::vector<uint8_t> bytes;
};
void writeToVector(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<PngOut*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + length);
}
void noFlush(png_structp /*png*/) {}

}  // namespace

Picture Picture::blank(int32_t width, int32_t height, int channels) {
    return {width, height, channels,
            std::vector<uint8_t>(static_cast<size_t>(width) * height * channels)};
}
uint8_t* Picture::at(int32_t x, int32_t y) {
    return bytes.data() + (static_cast<size_t>(y) * width + x) * channels;
}
const uint8_t* Picture::at(int32_t x, int32_t y) const {
    return bytes.data() + (static_cast<size_t>(y) * width + x) * channels;
}
std::array<int, 3> Picture::meanAround(int32_t x, int32_t y, int32_t radius) const {
    std::array<long, 3> sum{};
    long count = 0;
    for (int32_t dy = -radius; dy <= radius; ++dy) {
        for (int32_t dx = -radius; dx <= radius; ++dx) {
            const int32_t px = std::clamp(x + dx, 0, width - 1);
            const int32_t py = std::clamp(y + dy, 0, height - 1);
            for (int c = 0; c < 3; ++c) sum[c] += at(px, py)[c];
            ++count;
        }
    }
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
            static_cast<int>(sum[2] / count)};
}

Picture markedPicture(int32_t width, int32_t height) {
    // [bottom][right]
    static constexpr uint8_t COLOURS[2][2][3] = {{{255, 0, 0}, {0, 255, 0}},
                                                 {{0, 0, 255}, {255, 255, 0}}};
    Picture p = Picture::blank(width, height);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int32_t y = 0; y < height; ++y) {
        const int bottom = y >= height / 2 ? 1 : 0;
        if (y > 0 && y != height / 2) {  // the same as the row above
            std::memcpy(p.at(0, y), p.at(0, y - 1), rowBytes);
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            std::memcpy(p.at(x, y), COLOURS[bottom][x >= width / 2 ? 1 : 0], 3);
        }
    }
    return p;
}

Picture photoLike(int32_t width, int32_t height) {
    Picture p = Picture::blank(width, height);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            noise = noise * 1664525U + 1013904223U;
            const int grain = static_cast<int>((noise >> 24) % 24) - 12;
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            const double wave = 40 * std::sin(u * 37) * std::cos(v * 23);
            uint8_t* px = p.at(x, y);
            px[0] = static_cast<uint8_t>(std::clamp(60 + 150 * u + wave + grain, 0.0, 255.0));
            px[1] = static_cast<uint8_t>(std::clamp(200 - 120 * v + wave + grain, 0.0, 255.0));
            px[2] = static_cast<uint8_t>(std::clamp(90 + 80 * u * v - wave + grain, 0.0, 255.0));
        }
    }
    return p;
}

Picture mirroredLeftRight(const Picture& p) {
    return remapped(p, p.width, p.height,
                    [&](int32_t x, int32_t y) { return std::pair(p.width - 1 - x, y); });
}
Picture mirroredTopBottom(const Picture& p) {
    return remapped(p, p.width, p.height,
                    [&](int32_t x, int32_t y) { return std::pair(x, p.height - 1 - y); });
}
Picture turnedClockwise(const Picture& p) {
    // The left column becomes the top row.
    return remapped(p, p.height, p.width,
                    [&](int32_t x, int32_t y) { return std::pair(y, p.height - 1 - x); });
}
Picture turnedCounterClockwise(const Picture& p) {
    // The top row becomes the left column, read upwards.
    return remapped(p, p.height, p.width,
                    [&](int32_t x, int32_t y) { return std::pair(p.width - 1 - y, x); });
}
Picture turnedHalf(const Picture& p) {
    return remapped(p, p.width, p.height, [&](int32_t x, int32_t y) {
        return std::pair(p.width - 1 - x, p.height - 1 - y);
    });
}
Picture transposed(const Picture& p) {
    return remapped(p, p.height, p.width, [](int32_t x, int32_t y) { return std::pair(y, x); });
}
Picture transversed(const Picture& p) {
    // The top left corner goes to the bottom right.
    return remapped(p, p.height, p.width, [&](int32_t x, int32_t y) {
        return std::pair(p.width - 1 - y, p.height - 1 - x);
    });
}

std::vector<uint8_t> jpegOf(const Picture& p, int quality, bool progressive, bool cameraChroma) {
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
    const int failed = tjCompress2(handle, p.bytes.data(), p.width, 0, p.height,
                                   p.channels == 4 ? TJPF_RGBA : TJPF_RGB, &buffer, &size,
                                   cameraChroma ? TJSAMP_420 : TJSAMP_444, quality, flags);
    std::vector<uint8_t> jpeg;
    if (failed == 0) jpeg.assign(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(handle);
    if (failed != 0) throw std::runtime_error("could not encode the test JPEG");
    return jpeg;
}

std::vector<uint8_t> exifBlock(int orientation, bool bigEndian) {
    std::vector<uint8_t> tiff;
    tiff.insert(tiff.end(), bigEndian ? std::initializer_list<uint8_t>{'M', 'M'}
                                      : std::initializer_list<uint8_t>{'I', 'I'});
    put16(tiff, 42, bigEndian);
    put32(tiff, 8, bigEndian);  // the first directory follows the header
    put16(tiff, 1, bigEndian);  // one entry
    put16(tiff, 0x0112, bigEndian);
    put16(tiff, 3, bigEndian);  // SHORT
    put32(tiff, 1, bigEndian);
    put16(tiff, static_cast<uint32_t>(orientation), bigEndian);
    put16(tiff, 0, bigEndian);
    put32(tiff, 0, bigEndian);  // no next directory
    return tiff;
}

std::vector<uint8_t> withExifOrientation(std::vector<uint8_t> jpeg, int orientation,
                                         bool bigEndian) {
    std::vector<uint8_t> body{'E', 'x', 'i', 'f', 0, 0};
    const auto tiff = exifBlock(orientation, bigEndian);
    body.insert(body.end(), tiff.begin(), tiff.end());
    std::vector<uint8_t> segment{0xFF, 0xE1};
    put16(segment, static_cast<uint32_t>(body.size() + 2), true);
    segment.insert(segment.end(), body.begin(), body.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

std::vector<uint8_t> greyProgressiveJpeg(uint16_t width, uint16_t height) {
    std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};  // one table, all steps 1
    jpeg.insert(jpeg.end(), 64, 1);
    const auto h = static_cast<uint8_t>(height >> 8);
    const auto w = static_cast<uint8_t>(width >> 8);
    // Progressive frame, one 8-bit component; a DC code table whose one code "0" means "no
    // change"; a scan of DC values only.
    jpeg.insert(jpeg.end(), {0xFF, 0xC2, 0, 11, 8, h, static_cast<uint8_t>(height), w,
                             static_cast<uint8_t>(width), 1, 1, 0x11, 0});
    jpeg.insert(jpeg.end(),
                {0xFF, 0xC4, 0, 20, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
    jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 0, 0});
    const uint64_t blocks = static_cast<uint64_t>((width + 7) / 8) * ((height + 7) / 8);
    jpeg.insert(jpeg.end(), blocks / 8, 0);  // one bit a block
    if (blocks % 8 != 0) jpeg.push_back(static_cast<uint8_t>(0xFF >> (blocks % 8)));
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

std::vector<uint8_t> pngOf(const Picture& p, bool interlaced, std::optional<int> exifOrientation) {
    PngOut out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<size_t>(p.height));
    std::vector<uint8_t> exif =
        exifOrientation ? exifBlock(*exifOrientation, true) : std::vector<uint8_t>();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("could not encode the test PNG");
    }
    png_set_write_fn(png, &out, writeToVector, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height),
                 8, p.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!exif.empty())
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(exif.size()), exif.data());
    for (int32_t y = 0; y < p.height; ++y) {
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(p.at(0, y));
    }
    png_write_info(png, info);
    png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.bytes;
}

std::vector<uint8_t> pngWithDeclaredSize(std::vector<uint8_t> png, uint32_t width,
                                         uint32_t height) {
    // The signature, then the header chunk: length, "IHDR", width, height, ... and its CRC.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

std::optional<Picture> decodeJpeg(const std::vector<uint8_t>& jpeg) {
    tjhandle handle = tjInitDecompress();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    std::optional<Picture> out;
    if (tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling,
                            &colorspace)
        == 0) {
        Picture p = Picture::blank(width, height);
        if (tjDecompress2(handle, jpeg.data(), jpeg.size(), p.bytes.data(), width, 0, height,
                          TJPF_RGB, 0)
            == 0) {
            out = std::move(p);
        }
    }
    tjDestroy(handle);
    return out;
}

}  // namespace cartavo::testing

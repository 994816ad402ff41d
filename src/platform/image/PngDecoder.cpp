#include "platform/image/PngDecoder.h"

#include <png.h>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/image/ExifOrientation.h"

namespace cartavo::platform {
namespace {

constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct Source {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// libpng leaves these by longjmp: they hold nothing that needs destroying.
void readFromSource(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->at) png_error(png, "cut short");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}
void onError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void onWarning(png_structp /*png*/, png_const_charp /*message*/) {}

struct Reader {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

// Made before decoding starts, so that a longjmp skips no destructor.
struct Buffers {
    std::vector<uint8_t> raw;
    std::vector<uint8_t> rgb;
    std::vector<png_bytep> rows;
};

// Writes one decoded row of 3 or 4 channels as RGB, the alpha channel put on white.
void toRgb(const uint8_t* raw, int channels, int32_t width, uint8_t* rgb) {
    if (channels == 3) {
        std::memcpy(rgb, raw, static_cast<size_t>(width) * 3);
        return;
    }
    for (int32_t x = 0; x < width; ++x, raw += 4, rgb += 3) {
        const unsigned alpha = raw[3];
        for (int c = 0; c < 3; ++c) {
            rgb[c] = static_cast<uint8_t>((raw[c] * alpha + 255U * (255U - alpha) + 127U) / 255U);
        }
    }
}

int orientationOf(png_structp png, png_infop info) {
    png_uint_32 length = 0;
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png, info, &length, &exif) == 0 || exif == nullptr) {
        return ExifOrientation::UPRIGHT;
    }
    return ExifOrientation::ofExif({exif, length});
}

// Only trivially destructible locals below the setjmp: a libpng error returns here by longjmp.
bool run(Reader& reader, Source& source, Buffers& buffers, PngDecoder::Rows& rows) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, readFromSource);
    png_read_info(png, info);
    PngDecoder::Info header;
    header.width = static_cast<int32_t>(png_get_image_width(png, info));
    header.height = static_cast<int32_t>(png_get_image_height(png, info));
    header.orientation = orientationOf(png, info);
    if (header.width < 1 || header.height < 1 || !rows.start(header)) return false;

    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if (channels != 3 && channels != 4) return false;
    const size_t rowBytes = png_get_rowbytes(png, info);
    const auto height = static_cast<size_t>(header.height);
    buffers.rgb.resize(static_cast<size_t>(header.width) * 3);
    if (passes == 1) {
        buffers.raw.resize(rowBytes);
        for (size_t y = 0; y < height; ++y) {
            png_read_row(png, buffers.raw.data(), nullptr);
            toRgb(buffers.raw.data(), channels, header.width, buffers.rgb.data());
            rows.row(buffers.rgb.data());
        }
        return true;
    }
    // Interlaced rows are complete only after the last pass: the image is held whole.
    buffers.raw.resize(rowBytes * height);
    buffers.rows.resize(height);
    for (size_t y = 0; y < height; ++y) buffers.rows[y] = buffers.raw.data() + y * rowBytes;
    png_read_image(png, buffers.rows.data());
    for (size_t y = 0; y < height; ++y) {
        toRgb(buffers.rows[y], channels, header.width, buffers.rgb.data());
        rows.row(buffers.rgb.data());
    }
    return true;
}

}  // namespace

bool PngDecoder::looksLikePng(std::span<const uint8_t> bytes) noexcept {
    return bytes.size() >= sizeof SIGNATURE
           && std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) == 0;
}

bool PngDecoder::decode(std::span<const uint8_t> png, Rows& rows) {
    if (!looksLikePng(png)) return false;
    Reader reader;
    if (reader.png == nullptr || reader.info == nullptr) return false;
    Source source{png.data(), png.size(), 0};
    Buffers buffers;
    return run(reader, source, buffers, rows);
}

}  // namespace cartavo::platform

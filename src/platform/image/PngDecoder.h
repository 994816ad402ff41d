#pragma once

#include <cstdint>
#include <span>

namespace cartavo::platform {

/// PNG decoding through libpng into RGB rows handed over one by one, so that an image need not
/// be held whole (an interlaced file, whose rows come in several passes, is the exception).
/// Every bit depth and colour type becomes 8-bit RGB; transparent parts are put on white, since
/// a JPEG has no transparency. Safe from any thread: each call has its own libpng state.
struct PngDecoder {
    struct Info {
        int32_t width = 0;
        int32_t height = 0;
        /// From an eXIf chunk before the image data; 1 without one.
        int orientation = 1;
    };

    /// Where the rows go. Exceptions thrown here pass through `decode` to its caller.
    class Rows {
    public:
        virtual ~Rows() = default;
        /// Before the first row; false stops decoding (an image too large, say).
        virtual bool start(const Info& info) = 0;
        /// Each row top to bottom: `info.width` RGB pixels, valid during the call.
        virtual void row(const uint8_t* rgb) = 0;
    };

    [[nodiscard]] static bool looksLikePng(std::span<const uint8_t> bytes) noexcept;
    /// True when every row was handed over; false for a file that is damaged or cut short, and
    /// when `start` declined. Throws only what `rows` throws and std::bad_alloc.
    static bool decode(std::span<const uint8_t> png, Rows& rows);
};

}  // namespace cartavo::platform

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/recognition/GrayImage.h"

namespace cartavo::platform {

/// Decodes a photo for the readers: JPEG or PNG, through the photo normaliser's codecs
/// (JpegCodec, PngDecoder), to brightness, as stored (no EXIF orientation applied, like the
/// platform readers that analyse the bitmap as it is). The bytes are untrusted: anything that is
/// no whole image of a sane size gives none.
///
/// Thread contract: every call has its own decoder state, so calls may run at once from any
/// thread. Throws only std::bad_alloc.
struct GrayImageDecoder {
    /// What a decode may make.
    struct Limits {
        /// A JPEG is decoded at the smallest DCT scale whose long edge still has this many
        /// pixels, so that a huge photo costs the time and memory of this size only.
        int32_t minLongEdge = 4096;
        /// Most pixels of the decoded image; a larger one is refused (a PNG is never scaled).
        int64_t maxPixels = 50'000'000;
    };

    /// Far above any camera's photo, as the normaliser's limit: a JPEG that declares more is
    /// refused before decoding, since a progressive one holds all its coefficients while it is
    /// decoded.
    static constexpr int64_t MAX_SOURCE_PIXELS = 120'000'000;
    /// Longest side accepted, the JPEG format's own limit.
    static constexpr int32_t MAX_SIDE = 65535;

    [[nodiscard]] static std::optional<GrayImage> decode(std::span<const uint8_t> bytes,
                                                         const Limits& limits);

    /// Hands the memory that readings freed back to the system. A photo's pixels and an
    /// engine's page are tens of megabytes, freed on whichever pool thread read them; the
    /// allocator would otherwise keep them in that thread's arena, and the process would grow
    /// photo after photo. Any thread; takes some milliseconds.
    static void returnFreedMemory() noexcept;

    /// Lets the allocator keep at most ALLOCATION_ARENAS arenas for the whole process. A reading
    /// runs its passes on several threads at once, each taking an arena of its own, and what
    /// they free lies scattered over them in pieces that returnFreedMemory cannot hand back:
    /// with an arena per thread the process grows for a hundred photos and more; with few it
    /// settles. Call at the start of the process, before its threads start.
    static void shareFewAllocationArenas() noexcept;
    static constexpr int ALLOCATION_ARENAS = 8;
};

}  // namespace cartavo::platform

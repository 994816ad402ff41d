#pragma once

#include <cstdint>
#include <vector>

namespace cartavo::data {

/// Turns a photo (the bytes of a JPEG or PNG file) upright, scales it down to a long edge of at
/// most a configured number of pixels (ImageSizing) and encodes it as JPEG at a configured
/// quality. Every decodable photo is encoded again, also when it needs no scaling.
///
/// Thread contract: implementations hold no mutable state; any number of calls may run at once
/// from any threads. `normalize` blocks its caller while it works (the work itself may run on
/// another pool) and honours the caller's cancellation, which it rethrows as util::Cancelled.
/// It never fails otherwise: when the photo cannot be processed (no image, damaged, too large,
/// out of memory) it returns the input unchanged, so callers cannot tell the two apart.
class ImageNormalizer {
public:
    virtual ~ImageNormalizer() = default;

    [[nodiscard]] virtual std::vector<uint8_t> normalize(const std::vector<uint8_t>& bytes) = 0;
};

}  // namespace cartavo::data

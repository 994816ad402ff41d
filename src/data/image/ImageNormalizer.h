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
/// A photo it cannot process (no bytes, no image, damaged, too large, out of memory) is refused
/// with UnreadablePhotoException, never handed back as it came: such bytes are no photo to store
/// or to send to a model. It fails in no other way.
class ImageNormalizer {
public:
    virtual ~ImageNormalizer() = default;

    [[nodiscard]] virtual std::vector<uint8_t> normalize(const std::vector<uint8_t>& bytes) = 0;
};

}  // namespace cartavo::data

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/image/ImageFileStore.h"
#include "data/image/ImageNormalizer.h"
#include "util/time/Clock.h"

namespace cartavo::data {

/// The photos of scans: each new photo is normalised (the 720-pixel, quality-80 normaliser in
/// the app) and stored under a new name "scan-<epoch ms>-<0..999999>.jpg"; every operation takes
/// an absent name, which stands for "no photo". Names are not compared with the folder: a second
/// photo in the same millisecond with the same number would replace the first.
///
/// Thread contract: holds no mutable state; any number of calls from any threads. save, read and
/// remove block on normalising and on the file system (call them from a worker of
/// Dispatchers::io()); uriFor does not touch the disk. Nothing fails except by cancellation,
/// which passes through as util::Cancelled: a photo that cannot be stored gives no name, one that
/// cannot be read gives no bytes. The three objects must outlive the store.
class ScanPhotoStore {
public:
    ScanPhotoStore(ImageFileStore& files, ImageNormalizer& normalizer, const util::Clock& clock)
        : files_(files), normalizer_(normalizer), clock_(clock) {}

    /// Normalises the photo and writes it under a new name; the name, or none when the normaliser
    /// refused it (it is not stored as it came) or it could not be written. The time in the name is
    /// taken before normalising.
    [[nodiscard]] std::optional<std::string> save(const std::vector<uint8_t>& photo);
    [[nodiscard]] std::optional<std::vector<uint8_t>> read(
        const std::optional<std::string>& fileName);
    /// Deletes the file; no name, a missing file or a failure does nothing.
    void remove(const std::optional<std::string>& fileName);
    /// The URL text of the photo for the records handed to use cases.
    [[nodiscard]] std::optional<std::string> uriFor(
        const std::optional<std::string>& fileName) const;

private:
    ImageFileStore& files_;
    ImageNormalizer& normalizer_;
    const util::Clock& clock_;
};

}  // namespace cartavo::data

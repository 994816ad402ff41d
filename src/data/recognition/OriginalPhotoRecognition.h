#pragma once

#include <cstdint>
#include <vector>

#include "domain/repository/GameRecognitionRepository.h"

namespace cartavo::data {

/// A member of the recognition chain that also reads the photo as it was taken. Small bars of a
/// retail barcode do not survive scaling to the chain's 1280 pixels, so the barcode is read from
/// the original while everything else works on the normalised photo. The normalising member
/// hands both photos to an inner member of this kind.
///
/// Thread contract: as GameRecognitionRepository.
class OriginalPhotoRecognition : public domain::GameRecognitionRepository {
public:
    /// Identifies the game in `image` (normalised), reading the barcode from `original`.
    [[nodiscard]] virtual domain::RecognitionResult recognizeWithOriginal(
        const std::vector<uint8_t>& image, const std::vector<uint8_t>& original,
        const domain::RecognitionHints& hints) = 0;

    /// Without an original: the normalised photo serves for both.
    [[nodiscard]] domain::RecognitionResult recognize(
        const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) override {
        return recognizeWithOriginal(image, image, hints);
    }
};

}  // namespace cartavo::data

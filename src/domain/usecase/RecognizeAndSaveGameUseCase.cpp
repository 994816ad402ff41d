#include "domain/usecase/RecognizeAndSaveGameUseCase.h"

#include "domain/model/RecognitionHints.h"

namespace cartavo::domain {

RecognizeAndSaveOutcome RecognizeAndSaveGameUseCase::invoke(
    const std::vector<uint8_t>& image) const {
    // The chain gathers its text, barcode and label-code hints from the photo itself.
    const RecognitionResult result = recognition_.recognize(image, RecognitionHints::NONE);
    if (const auto* identified = std::get_if<Identified>(&result)) {
        return Saved{.scannedGameId =
                         history_.save(identified->game, image, identified->alternatives,
                                       identified->condition, identified->barcode, false)};
    }
    if (const auto* failed = std::get_if<Failed>(&result)) return *failed;
    return NotFound{};
}

}  // namespace cartavo::domain

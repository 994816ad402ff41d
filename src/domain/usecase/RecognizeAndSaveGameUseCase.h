#pragma once

#include <cstdint>
#include <vector>

#include "domain/repository/GameRecognitionRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "domain/usecase/RecognizeAndSaveOutcome.h"

namespace cartavo::domain {

/// Turns the bytes of one photo into a stored scan: every identified game is stored, whatever
/// its confidence, with the photo, alternatives, detected condition and barcode; NotFound and
/// Failed store nothing. Blocking and cancellable; nothing is caught.
class RecognizeAndSaveGameUseCase {
public:
    RecognizeAndSaveGameUseCase(GameRecognitionRepository& recognition,
                                ScannedGameRepository& history)
        : recognition_(recognition), history_(history) {}

    [[nodiscard]] RecognizeAndSaveOutcome invoke(const std::vector<uint8_t>& image) const;

private:
    GameRecognitionRepository& recognition_;
    ScannedGameRepository& history_;
};

}  // namespace cartavo::domain

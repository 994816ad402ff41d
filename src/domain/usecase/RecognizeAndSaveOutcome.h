#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "domain/model/RecognitionResult.h"

namespace cartavo::domain {

/// A scan was stored under this identifier.
struct Saved {
    int64_t scannedGameId = 0;

    bool operator==(const Saved&) const = default;
};

/// "Saved(scannedGameId=12)".
[[nodiscard]] std::string toString(const Saved& s);

/// The outcome of recognising and saving one photo: Saved, NotFound (no game the recognition
/// could name) or Failed (with the recognition chain's own message). NotFound and Failed are the
/// recognition's own records, with the same text forms.
using RecognizeAndSaveOutcome = std::variant<Saved, NotFound, Failed>;

[[nodiscard]] std::string toString(const RecognizeAndSaveOutcome& o);

}  // namespace cartavo::domain

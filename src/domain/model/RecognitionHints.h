#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/model/LabelCode.h"

namespace cartavo::domain {

/// The evidence gathered on the device before the model services are asked.
struct RecognitionHints {
    /// No evidence at all: the recognition chain gathers its own.
    static const RecognitionHints NONE;

    /// Text read from the photo on the device; empty when none.
    std::string ocrText;
    /// The product code found in that text.
    std::optional<LabelCode> labelCode;
    /// The normalised barcode read from the photo.
    std::optional<std::string> barcode;
    /// Titles of marketplace listings found for that barcode.
    std::vector<std::string> barcodeListingTitles;

    bool operator==(const RecognitionHints&) const = default;
};

inline const RecognitionHints RecognitionHints::NONE{};

[[nodiscard]] std::string toString(const RecognitionHints& h);

}  // namespace cartavo::domain

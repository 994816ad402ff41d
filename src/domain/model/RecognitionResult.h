#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "domain/model/ItemCondition.h"
#include "domain/model/RecognizedGame.h"

namespace cartavo::domain {

/// A game was identified. A recogniser that adjusts the confidence or `needsProof` copies the
/// record with those members replaced.
struct Identified {
    RecognizedGame game;
    /// The other candidates.
    std::vector<RecognizedGame> alternatives;
    /// The condition seen in the photo.
    std::optional<ItemCondition> condition;
    /// The product code the model service read.
    std::optional<std::string> labelCode;
    std::optional<std::string> barcode;
    /// The answer counts only when the label text or the barcode listing titles bear its title
    /// out.
    bool needsProof = false;

    bool operator==(const Identified&) const = default;
};

/// Nothing was recognised. Stateless: every value equals every other.
struct NotFound {
    bool operator==(const NotFound&) const = default;
};

/// The recognition failed.
struct Failed {
    std::string message;

    bool operator==(const Failed&) const = default;
};

/// The outcome of one recognition.
using RecognitionResult = std::variant<Identified, NotFound, Failed>;

[[nodiscard]] std::string toString(const Identified& r);
/// "NotFound".
[[nodiscard]] std::string toString(const NotFound& r);
[[nodiscard]] std::string toString(const Failed& r);
[[nodiscard]] std::string toString(const RecognitionResult& r);

}  // namespace cartavo::domain

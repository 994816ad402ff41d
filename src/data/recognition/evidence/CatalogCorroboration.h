#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/recognition/evidence/TitleProof.h"
#include "domain/model/CatalogGame.h"
#include "domain/model/LabelCode.h"
#include "domain/model/RecognitionResult.h"
#include "domain/repository/GameCatalogRepository.h"

namespace cartavo::data {

/// The two rescue paths that use the catalog with the label text: corroborate raises an
/// uncertain answer to CORROBORATED_CONFIDENCE when the catalog knows the game and the label
/// text, its product code or a barcode listing title agrees; ocrFallback names the game from the
/// label text alone when the model service failed, at FALLBACK_CONFIDENCE.
///
/// Threads: keeps no state; any number of calls at once from worker threads; each blocks while
/// the catalog is asked. Errors: a failing catalog counts as no match; only util::Cancelled (and
/// std::bad_alloc) leave.
class CatalogCorroboration {
public:
    static constexpr float CORROBORATED_CONFIDENCE = 0.8f;
    /// An alternative whose confidence reaches the answer's minus this blocks corroboration.
    static constexpr float ALTERNATIVE_MARGIN = 0.15f;
    static constexpr float FALLBACK_CONFIDENCE = 0.5f;

    /// How well one catalog option fits a text; greater is better, field by field in order. At
    /// equal `matched`, fewer missing is a greater share of the title shown.
    struct Score {
        /// Title words found in the text, exactly or nearly.
        int32_t matched = 0;
        /// 2 the platform the label names, 1 its Game Boy partner, 0 another.
        int32_t namedPlatform = 0;
        /// Minus the title words not found.
        int32_t negMissing = 0;
        /// 2 the label code's platform or its Game Boy partner (a preference, not a filter), 1
        /// a platform of a brand the text names, 0 none.
        int32_t platformEvidence = 0;
        /// 1 a retail release, 0 a pirate, unlicensed or aftermarket one (or a prototype...).
        int32_t retail = 1;
        /// Title words found exactly.
        int32_t exact = 0;
        /// The platform's commonness (24 for the most common, 0 for one not listed).
        int32_t commonness = 0;
        /// Minus the title's length in bytes.
        int32_t negLength = 0;

        bool operator==(const Score&) const = default;
        auto operator<=>(const Score&) const = default;
    };

    /// `catalog` and `proof` must outlive this.
    CatalogCorroboration(domain::GameCatalogRepository& catalog, const TitleProof& proof)
        : catalog_(catalog), proof_(proof) {}

    /// The answer at CORROBORATED_CONFIDENCE when no alternative comes within ALTERNATIVE_MARGIN
    /// of it (single precision), the catalog knows the game, and the text, the code or a listing
    /// title agrees; otherwise unchanged. Only the game's confidence ever changes.
    [[nodiscard]] domain::Identified corroborate(
        const domain::Identified& identified, std::string_view labelText,
        const std::optional<domain::LabelCode>& labelCode,
        const std::vector<std::string>& barcodeTitles) const;

    /// The catalog game the text names best, as a new Identified at FALLBACK_CONFIDENCE (the
    /// label code's region first); `failed` itself when the text is blank or names none.
    [[nodiscard]] domain::RecognitionResult ocrFallback(
        std::string_view text, const std::optional<domain::LabelCode>& labelCode,
        const domain::Failed& failed) const;

    /// The catalog option with the greatest Score against the text, the earliest among equals.
    /// Platform names and label noise count on neither side; a title needs a word of four or
    /// more characters found that is not a number. `codeKey` (the label code's platform) and
    /// the platform the text names are preferences: the catalog is searched under each and over
    /// every platform. Failures of the catalog pass to the caller.
    [[nodiscard]] std::optional<domain::CatalogGame> bestCatalogMatch(
        std::string_view text, const std::optional<std::string>& codeKey) const;

    /// 24 for "nes" down to 1 for "atari2600"; 0 for a platform not listed.
    [[nodiscard]] static int32_t commonness(std::string_view platformKey);

private:
    domain::GameCatalogRepository& catalog_;
    const TitleProof& proof_;
};

/// "Score(matched=2, namedPlatform=2, negMissing=0, platformEvidence=0, retail=1,
/// exact=2, commonness=23, negLength=-17)".
[[nodiscard]] std::string toString(const CatalogCorroboration::Score& score);

}  // namespace cartavo::data

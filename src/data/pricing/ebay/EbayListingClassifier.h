#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "data/pricing/ebay/EbayListingTerms.h"
#include "domain/model/ItemCondition.h"
#include "domain/model/RecognizedGame.h"

namespace cartavo::data {

/// Judges one eBay listing against the game being priced: a copy of that game, in which
/// condition (loose, complete in box, new), or not comparable and why (another game, a sequel,
/// a title that goes on past the game's, another platform or region, a remake, a lot or several
/// items, a part of the package alone, a fault, a copy between two conditions, a reproduction, a
/// rom hack, an accessory, a new copy of an old game that is not sealed). Reads only the
/// listing's title, eBay's condition text and id, and the game's title, platform name and region,
/// in five languages; a listing found by the game's barcode is judged only for parts, junk, rom
/// hacks and its condition.
///
/// Pure: every verdict depends on its arguments alone, callable from any thread at once; never
/// fails on any text. Each thread keeps the prepared words of the last game it judged (a memo).
class EbayListingClassifier {
public:
    struct Comparable {
        domain::ItemCondition condition = domain::ItemCondition::LOOSE;
        bool operator==(const Comparable&) const = default;
    };
    struct Rejected {
        /// A short English reason naming the rule and the term that decided ("junk: for parts").
        std::string reason;
        bool operator==(const Rejected&) const = default;
    };
    using Verdict = std::variant<Comparable, Rejected>;

    [[nodiscard]] static Verdict classify(std::string_view title,
                                          std::optional<std::string_view> condition,
                                          std::optional<std::string_view> conditionId,
                                          const domain::RecognizedGame& game, bool byBarcode);

    /// Whether the words of a listing text name the game's title: its numbers all there, enough
    /// of its core words (the title without a franchise prefix), a one-word title between filler
    /// words only, and no sequel number right after its last word.
    [[nodiscard]] static bool titleMatches(const Words& text, std::string_view gameTitle);

    /// The word that opens another subtitle after a colon of the raw title ("Street Fighter II:
    /// Turbo" gives "turbo"), for games on the platforms whose titles take subtitles; none when
    /// every colon is followed by the game's own words, a known subtitle, filler or a variant.
    [[nodiscard]] static std::optional<std::string> otherSubtitle(
        std::string_view rawTitle, const domain::RecognizedGame& game);
};

/// "Comparable(condition=LOOSE)".
[[nodiscard]] std::string toString(const EbayListingClassifier::Comparable& verdict);
/// "Rejected(reason=other game)".
[[nodiscard]] std::string toString(const EbayListingClassifier::Rejected& verdict);
[[nodiscard]] std::string toString(const EbayListingClassifier::Verdict& verdict);

}  // namespace cartavo::data

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "domain/listing/ListingDraft.h"
#include "domain/model/ItemCondition.h"
#include "domain/model/Market.h"
#include "domain/model/RecognizedGame.h"

namespace cartavo::domain {

/// Writes a listing draft by fixed rules: a title of the game, the short console name, a region
/// word for imports, the condition and "authentic" that fits the marketplace's 80-character
/// limit (words that do not fit are skipped, never cut, apart from an over-long game title, which
/// is cut at a character boundary), and a description with inspection notes and closing lines,
/// in the market's listing language. Pure and stateless.
struct ListingDraftWriter {
    /// The longest title, in UTF-16 code units.
    static constexpr size_t EBAY_TITLE_MAX = 80;

    [[nodiscard]] static ListingDraft draft(const RecognizedGame& game, ItemCondition condition,
                                            std::optional<int64_t> priceCents,
                                            std::optional<std::string_view> barcode, Market market);
};

}  // namespace cartavo::domain

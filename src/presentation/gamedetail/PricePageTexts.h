#pragma once

#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "domain/listing/ListingDraft.h"
#include "domain/model/CatalogGame.h"
#include "domain/model/Market.h"
#include "domain/model/OwnedItem.h"
#include "domain/model/RecognizedGame.h"
#include "domain/model/ScannedGame.h"
#include "domain/model/ValueChange.h"
#include "i18n/AppStrings.h"
#include "i18n/Strings.h"
#include "util/time/LocalDate.h"

namespace cartavo::presentation {

// What the price page shows around its prices, as texts and rows for QML: the game's header,
// its other matches, the copies owned, the catalog's facts and the listing draft. Pure functions
// of their arguments and the language bundle given (by default the active one); safe from any
// thread.

/// The header: `title`; `subtitle` (the console as the market calls it, the region, the year
/// of the recognition or else of the catalog, joined by " • "); `barcode` (empty without one);
/// `lowConfidence` (the warning below 0.6, else empty); `photo` (the scan's photo) and `cover`
/// (the catalog's large cover), each empty when missing; `coverDescription`.
[[nodiscard]] QVariantMap gameHeader(
    const domain::ScannedGame& scan, const std::optional<domain::CatalogGame>& match,
    domain::Market market, const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// One label per other match: its title, " · " and its console's short name in the market.
[[nodiscard]] QVariantList alternativeLabels(const std::vector<domain::RecognizedGame>& games,
                                             domain::Market market);

/// One row per owned item, in order: `id`; `title` (the condition's short word, " ×" and the
/// number from 2 copies up); `details` (what was paid and the notes, joined by " · "); `change`
/// (the value's change since its first day, empty without one) and `trend` (1 up, -1 down, 0
/// unchanged or none); `value` (the value of all copies, empty without one); `points` and
/// `days` for the chart (empty below 2 points) with `chartDescription`.
[[nodiscard]] QVariantList copyRows(
    const std::vector<domain::OwnedItem>& items,
    const std::map<int64_t, domain::ValueChange>& changes, util::LocalDate today,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The catalog's facts that it knows, each a map of `label` and `value`, in a fixed order; the
/// media row always.
[[nodiscard]] QVariantList catalogFacts(
    const domain::CatalogGame& game,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The listing draft for its dialog: `title`, `titleLabel` (its length in UTF-16 units of the
/// maximum), `price` (formatted, empty without a price), `pastedPrice` (what the price row
/// copies) and `description`.
[[nodiscard]] QVariantMap listingDraft(
    const domain::ListingDraft& draft,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

}  // namespace cartavo::presentation

#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/GamePricing.h"
#include "domain/model/Market.h"
#include "domain/model/PriceListing.h"
#include "domain/model/PriceSnapshot.h"
#include "domain/pricing/ConditionPricing.h"
#include "domain/pricing/PriceAnalysis.h"
#include "i18n/AppStrings.h"
#include "i18n/Strings.h"
#include "util/time/Instant.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

// What the pricing section of the price page shows, as texts and rows for QML: the condition
// chips, the value card, the card of an answer without prices, the notes on the sources, the
// comparable listings and the verification links. Pure functions of their arguments and the
// language bundle given (by default the active one); amounts in the currency passed, the price
// guide's in US dollars. Safe from any thread.

/// At most this many comparable listings are listed; the heading counts them all.
inline constexpr int MAX_LISTED_COMPARABLES = 10;

/// One map per condition, LOOSE, CIB, NEW: `condition` (its name) and `label` (the chip's word,
/// then " · " and the number of kept listings when there are any). Without an analysis the
/// words alone.
[[nodiscard]] QVariantList conditionChips(
    const domain::PriceAnalysis* analysis,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The figures of a suggestion: `list`, `quickSale`, and, when the fees take something, `net`
/// ("≈ " and the amount) with `youKeep` (its label), else both empty; `noFees` is true only in
/// a market that charges no selling fees.
[[nodiscard]] QVariantMap priceFigures(
    int64_t listCents, int64_t quickSaleCents, std::optional<int64_t> netCents,
    std::string_view currency, bool chargesFees,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The figures a card without prices is measured by, so that it is as tall as a priced one.
[[nodiscard]] QVariantMap placeholderFigures(
    std::string_view currency, bool chargesFees,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The value card of one condition. `priced` false: `noPrices` and `hint` only. Priced: the
/// figures, `fewListings` (a warning for 2 listings or fewer under a listings-based price, else
/// empty), `basis` (how the price was found, empty without statistics), `guide` (the guide's
/// price under a listings-based one, else empty).
[[nodiscard]] QVariantMap valueCard(
    const domain::ConditionPricing& pricing, std::string_view currency, bool chargesFees,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The card of an answer that holds no price at all: `title` (a rate limit, or no answer) and
/// `line` (the last price when the scan has one, else when it will be priced).
[[nodiscard]] QVariantMap unansweredCard(
    const domain::GamePricing& pricing, const std::optional<domain::PriceSnapshot>& lastPrice,
    util::Instant now, const util::TimeZone& zone,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// "Last price: $19.99 (Loose), 3 weeks ago".
[[nodiscard]] std::string lastPriceLine(
    const domain::PriceSnapshot& snapshot, util::Instant now, const util::TimeZone& zone,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The notes under the prices, each a map of `text` and `error` (a failed source): one per
/// failure in the answer's order, then the one for missing eBay keys.
[[nodiscard]] QVariantList sourceNotes(
    const domain::GamePricing& pricing,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// One comparable listing: `title` (its condition when it has none), `details` (condition,
/// shipping, barcode match), `price` (the total with shipping), `url` (https only, else empty)
/// and `image`.
[[nodiscard]] QVariantMap comparableRow(
    const domain::PriceListing& listing,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The verification links of a search text: `ebay` (sold listings on the market's site) and
/// `priceCharting` (empty where the guide does not serve the market).
[[nodiscard]] QVariantMap verifyLinks(std::string_view query, domain::Market market);

/// Whether a link may be opened: an https address with a host. Anything else (other schemes,
/// relative or malformed addresses) is never handed to the system.
[[nodiscard]] bool isOpenableLink(const QString& address);

}  // namespace cartavo::presentation

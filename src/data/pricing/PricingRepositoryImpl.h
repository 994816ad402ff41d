#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/pricing/MarketProvider.h"
#include "data/pricing/ebay/EbayApi.h"
#include "data/pricing/pricecharting/PriceChartingApi.h"
#include "domain/model/GamePricing.h"
#include "domain/model/PriceListing.h"
#include "domain/model/RecognizedGame.h"
#include "domain/repository/PricingRepository.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::data {

/// Prices a game from the price guide and eBay at the same time and merges both into one answer
/// for the market chosen at the time of the call. A source without its key is not asked and is
/// named in `notConfigured` (the guide also wherever the market has none); a source that fails
/// is a failure entry with its reason in the active language, `limited` for eBay's request limit.
/// The guide is asked by barcode, then by the market's search text when the barcode finds
/// nothing; eBay by barcode and by search text at once, its listings judged by the listing
/// classifier, barcode listings first and title listings with the same link left out. Only
/// amounts in the market's currency are kept: eBay items in another currency are dropped, and
/// the guide, which prices in US dollars, is asked only in a market that prices in them.
///
/// Threads: pricesFor may be called from any thread but the UI thread, by several callers at
/// once; it blocks while the checks and the sources run as child tasks on `dispatcher` (an
/// elastic pool, so that the caller may be one of its threads). Keeps no state between calls.
///
/// Cancellation: cancelling the caller cancels every child, closes their connections and throws
/// util::Cancelled; it is never recorded as a failure. A failure of a configuration check (the
/// key providers) is not caught: it ends the call and cancels the other children. Nothing is
/// stored either way.
class PricingRepositoryImpl final : public domain::PricingRepository {
public:
    /// The clients must outlive the repository.
    PricingRepositoryImpl(PriceChartingApi& priceCharting, EbayApi& ebay, MarketProvider market,
                          util::Dispatcher& dispatcher = util::Dispatchers::io());

    [[nodiscard]] domain::GamePricing pricesFor(const domain::RecognizedGame& game,
                                                const std::optional<std::string>& barcode) override;

private:
    [[nodiscard]] std::vector<domain::PriceListing> priceChartingListings(
        const std::string& query, const std::optional<std::string>& barcode) const;
    [[nodiscard]] std::vector<domain::PriceListing> ebayListings(
        const domain::RecognizedGame& game, const std::string& query,
        const std::optional<std::string>& barcode, std::string_view currency) const;

    PriceChartingApi& priceCharting_;
    EbayApi& ebay_;
    const MarketProvider market_;
    util::Dispatcher& dispatcher_;
};

}  // namespace cartavo::data

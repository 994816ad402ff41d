#include "support/PricingAnswers.h"

#include <string>

namespace cartavo::testing {

using domain::GamePricing;
using domain::Source;

GamePricing guideAnswer(domain::Market market,
                        const std::map<domain::ItemCondition, int64_t>& cents) {
    GamePricing pricing{.market = market};
    for (const auto& [condition, price] : cents) {
        pricing.priceChartingPrices.push_back(
            domain::PriceListing{.source = Source::PRICE_CHARTING,
                                 .condition = std::string(domain::nameOf(condition)),
                                 .priceCents = price,
                                 .currency = std::string(domain::properties(market).currency),
                                 .itemCondition = condition});
    }
    return pricing;
}

GamePricing noSourcesAnswer(domain::Market market) {
    return GamePricing{.notConfigured = {Source::PRICE_CHARTING, Source::EBAY}, .market = market};
}

GamePricing failedAnswer(domain::Market market, bool limited) {
    return GamePricing{
        .failures = {{.source = Source::PRICE_CHARTING, .reason = "guide down", .limited = false},
                     {.source = Source::EBAY, .reason = "listings down", .limited = limited}},
        .market = market};
}

}  // namespace cartavo::testing

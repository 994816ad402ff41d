// One price analysis of a typical eBay answer: 200 listings over the three conditions, with
// links, titles and picture links as the marketplace sends them, and three guide prices.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "domain/model/GamePricing.h"
#include "domain/pricing/PriceAnalyzer.h"

namespace {

using namespace cartavo::domain;

GamePricing answer(size_t listings) {
    std::mt19937_64 random(42);
    std::lognormal_distribution<double> price(8.0, 0.6);  // around 30 dollars, long tail
    std::uniform_int_distribution<int> condition(0, 9);
    GamePricing pricing{.market = Market::US};
    for (size_t i = 0; i < listings; ++i) {
        const int c = condition(random);
        const ItemCondition ic = c < 6   ? ItemCondition::LOOSE
                                 : c < 9 ? ItemCondition::CIB
                                         : ItemCondition::NEW;
        const std::string id = std::to_string(100000000000 + i);
        pricing.ebayListings.push_back(PriceListing{
            .source = Source::EBAY,
            .condition = c < 6   ? "Used"
                         : c < 9 ? "Very Good"
                                 : "Brand New",
            .priceCents = static_cast<int64_t>(price(random)),
            .currency = "USD",
            .url = "https://www.ebay.com/itm/" + id + "?hash=item1a2b3c4d5e:g:AbCdEfGhIjKlMnOp",
            .title = "Super Mario World Super Nintendo SNES Authentic Cartridge Tested " + id,
            .itemCondition = ic,
            .shippingCents = i % 3 == 0 ? std::nullopt : std::optional<int64_t>(499),
            .imageUrl = "https://i.ebayimg.com/images/g/AbCdEfGhIjKlMnOp/s-l225.jpg",
        });
    }
    for (ItemCondition c : entries<ItemCondition>) {
        pricing.priceChartingPrices.push_back(PriceListing{.source = Source::PRICE_CHARTING,
                                                           .condition = "Loose",
                                                           .priceCents = 3450,
                                                           .currency = "USD",
                                                           .itemCondition = c});
    }
    return pricing;
}

void BM_Analyze200Listings(benchmark::State& state) {
    const GamePricing pricing = answer(200);
    const PricingPolicy policy = pricingPolicy(Market::US);
    for (auto _ : state) {
        PriceAnalysis analysis = PriceAnalyzer::analyze(pricing, policy);
        benchmark::DoNotOptimize(analysis);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Analyze200Listings)->Unit(benchmark::kMicrosecond);

// Callers that no longer need the answer (scan pricing, value refresh) hand it over, and the kept
// listings move instead of being copied. The copy of the input that each round needs is made
// outside the timed part.
void BM_Analyze200ListingsHandedOver(benchmark::State& state) {
    const GamePricing pricing = answer(200);
    const PricingPolicy policy = pricingPolicy(Market::US);
    for (auto _ : state) {
        state.PauseTiming();
        GamePricing input = pricing;
        state.ResumeTiming();
        PriceAnalysis analysis = PriceAnalyzer::analyze(std::move(input), policy);
        benchmark::DoNotOptimize(analysis);
        state.PauseTiming();
        analysis = {};
        input = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Analyze200ListingsHandedOver)->Unit(benchmark::kMicrosecond);

// The floor under the first figure: the analysis hands back the kept listings as values, and
// copying 200 of them (three heap strings each) and freeing them again is most of its time.
void BM_Copy200Listings(benchmark::State& state) {
    const GamePricing pricing = answer(200);
    for (auto _ : state) {
        std::vector<PriceListing> copy(pricing.ebayListings);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_Copy200Listings)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "data/pricing/PricingRepositoryImpl.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "data/network/FailureMessage.h"
#include "data/pricing/EbayPriceListings.h"
#include "data/pricing/ebay/EbayRateLimitException.h"
#include "domain/model/Market.h"
#include "domain/model/RegionNames.h"
#include "i18n/Strings.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/TaskScope.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

using domain::PriceListing;
using domain::Source;

// What one asked source ended with: its listings, or the failure that ended it.
struct SourceOutcome {
    std::vector<PriceListing> listings;
    std::optional<domain::PricingFailure> failure;
};

// Every failure of the source but cancellation becomes its failure entry.
template <class Work>
SourceOutcome outcomeOf(Source source, Work&& work) {
    return util::recoverFailure(
        [&] { return SourceOutcome{.listings = work()}; },
        [&](const std::exception& error) {
            const auto& messages = i18n::Strings::instance().current().messages();
            return SourceOutcome{
                .failure = domain::PricingFailure{
                    .source = source,
                    .reason = failureMessage(error, messages.unknownError()),
                    .limited = dynamic_cast<const EbayRateLimitException*>(&error) != nullptr}};
        });
}

// The guide prices in US dollars only.
constexpr std::string_view GUIDE_CURRENCY = "USD";

std::optional<std::string> productTitle(const PriceChartingProductDto& product) {
    std::string title;
    for (const auto* part : {&product.productName, &product.consoleName}) {
        if (!*part) continue;
        if (!title.empty()) title += " \u2014 ";
        title += **part;
    }
    if (util::isBlank(title)) return std::nullopt;
    return title;
}

}  // namespace

PricingRepositoryImpl::PricingRepositoryImpl(PriceChartingApi& priceCharting, EbayApi& ebay,
                                             MarketProvider market, util::Dispatcher& dispatcher)
    : priceCharting_(priceCharting),
      ebay_(ebay),
      market_(std::move(market)),
      dispatcher_(dispatcher) {}

domain::GamePricing PricingRepositoryImpl::pricesFor(const domain::RecognizedGame& game,
                                                     const std::optional<std::string>& barcode) {
    const domain::Market market = market_();
    const domain::MarketProperties& properties = domain::properties(market);
    // eBay judges regions, so a game without one is taken to be of the market's region.
    domain::RecognizedGame ebayGame = game;
    const auto region = game.region ? std::optional<std::string_view>(*game.region) : std::nullopt;
    if (!domain::videoRegion(region)) ebayGame.region = std::string(properties.homeRegion);
    const std::string query = domain::searchQuery(market, game.title, game.platform);
    const bool guideMarket = properties.hasPriceGuide && properties.currency == GUIDE_CURRENCY;

    auto scope = util::TaskScope::structured(dispatcher_);
    util::Deferred<bool> guideCheck;
    if (guideMarket) guideCheck = scope.async([this] { return priceCharting_.isConfigured(); });
    const auto ebayCheck = scope.async([this] { return ebay_.auth().isConfigured(); });

    util::Deferred<SourceOutcome> guide;
    const bool askGuide = guideMarket && guideCheck.await();
    if (askGuide) {
        guide = scope.async([&] {
            return outcomeOf(Source::PRICE_CHARTING,
                             [&] { return priceChartingListings(query, barcode); });
        });
    }
    util::Deferred<SourceOutcome> listings;
    const bool askEbay = ebayCheck.await();
    if (askEbay) {
        listings = scope.async([&] {
            return outcomeOf(Source::EBAY, [&] {
                return ebayListings(ebayGame, query, barcode, properties.currency);
            });
        });
    }

    domain::GamePricing answer{.market = market};
    if (askGuide) {
        SourceOutcome outcome = guide.await();
        answer.priceChartingPrices = std::move(outcome.listings);
        if (outcome.failure) answer.failures.push_back(std::move(*outcome.failure));
    } else {
        answer.notConfigured.insert(Source::PRICE_CHARTING);
    }
    if (askEbay) {
        SourceOutcome outcome = listings.await();
        answer.ebayListings = std::move(outcome.listings);
        if (outcome.failure) answer.failures.push_back(std::move(*outcome.failure));
    } else {
        answer.notConfigured.insert(Source::EBAY);
    }
    return answer;
}

std::vector<PriceListing> PricingRepositoryImpl::priceChartingListings(
    const std::string& query, const std::optional<std::string>& barcode) const {
    std::optional<PriceChartingProductDto> product;
    if (barcode) {
        // A code the guide does not know is no failure: the search text still may find it.
        product = util::orFallback(
            [&] { return std::optional(priceCharting_.product("upc", *barcode)); }, std::nullopt);
    }
    if (!product) product = priceCharting_.product("q", query);

    const std::optional<std::string> title = productTitle(*product);
    const auto& messages = i18n::Strings::instance().current().messages();
    const struct {
        const std::optional<int64_t>& cents;
        std::string_view label;
        std::optional<domain::ItemCondition> condition;
    } prices[] = {
        {product->loosePrice, messages.priceChartingLoose(), domain::ItemCondition::LOOSE},
        {product->cibPrice, messages.priceChartingComplete(), domain::ItemCondition::CIB},
        {product->newPrice, messages.priceChartingNew(), domain::ItemCondition::NEW},
        {product->gradedPrice, messages.priceChartingGraded(), std::nullopt},
    };
    std::vector<PriceListing> listings;
    for (const auto& price : prices) {
        if (price.cents) {
            listings.push_back(
                priceChartingListing(*price.cents, price.label, title, price.condition));
        }
    }
    return listings;
}

std::vector<PriceListing> PricingRepositoryImpl::ebayListings(
    const domain::RecognizedGame& game, const std::string& query,
    const std::optional<std::string>& barcode, std::string_view currency) const {
    auto scope = util::TaskScope::structured(dispatcher_);
    util::Deferred<std::vector<PriceListing>> byCode;
    if (barcode) {
        byCode = scope.async([&] {
            // Failing barcode searches cost nothing but their listings.
            return util::orFallback(
                [&] {
                    return toPriceListings(ebay_.search(std::nullopt, barcode), game, true,
                                           currency);
                },
                std::vector<PriceListing>{});
        });
    }
    std::vector<PriceListing> byTitle =
        toPriceListings(ebay_.search(query, std::nullopt), game, false, currency);
    std::vector<PriceListing> merged = barcode ? byCode.await() : std::vector<PriceListing>{};
    const std::size_t fromCode = merged.size();
    for (PriceListing& listing : byTitle) {
        const bool duplicate =
            listing.url
            && std::any_of(merged.begin(), merged.begin() + static_cast<long>(fromCode),
                           [&](const PriceListing& known) { return known.url == listing.url; });
        if (!duplicate) merged.push_back(std::move(listing));
    }
    return merged;
}

}  // namespace cartavo::data

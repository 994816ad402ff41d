#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "data/network/HttpDefaults.h"
#include "data/pricing/PricingRepositoryImpl.h"
#include "data/pricing/ebay/EbayApi.h"
#include "data/pricing/ebay/EbayAuthRepository.h"
#include "data/pricing/pricecharting/PriceChartingApi.h"
#include "domain/model/ApiKeys.h"
#include "domain/model/Market.h"
#include "support/FakeApiKeyRepository.h"
#include "support/http/FakeHttpServer.h"
#include "support/http/MarketWire.h"
#include "util/time/Clock.h"

namespace cartavo::data {

// The pricing repository wired as the composition root wires it (key providers that ask the key
// repository on every use, a market function), against a fake eBay and a fake price guide.
struct MarketServices {
    MarketServices() {
        keys.setKeys(
            domain::ApiKeys{.ebayAppId = "app", .ebayCertId = "cert", .priceCharting = "PC-KEY"});
        ebayServer.answer("POST", std::string(testing::ebay::TOKEN_PATH),
                          testing::ebay::tokenReply("token", 7200));
    }

    [[nodiscard]] std::size_t guideKeyAsked() const { return guideKeyCalls.load(); }
    [[nodiscard]] std::size_t ebaySearches() const {
        return ebayServer.count(testing::ebay::SEARCH_PATH);
    }
    [[nodiscard]] std::size_t guideRequests() const {
        return guideServer.count(testing::pricecharting::PRODUCT_PATH);
    }

    testing::FakeHttpServer ebayServer;
    testing::FakeHttpServer guideServer;
    testing::FakeApiKeyRepository keys;
    std::atomic<domain::Market> market{domain::Market::US};
    /// The market the eBay client reads, when it differs from the repository's.
    std::atomic<domain::Market> ebayMarket{domain::Market::US};
    std::atomic<bool> ebayFollowsMarket{true};
    std::atomic<std::size_t> guideKeyCalls{0};
    util::ManualClock clock{util::Instant::fromEpochSeconds(1'700'000'000)};
    std::unique_ptr<HttpClient> http = defaultHttpClient(
        [](HttpClientConfig& config) { config.requestTimeout = std::chrono::seconds(10); });
    EbayAuthRepository auth{*http, [this] { return keys.keys().ebayAppId; },
                            [this] { return keys.keys().ebayCertId; }, clock, ebayServer.baseUrl()};
    EbayApi ebay{*http, auth,
                 [this] { return ebayFollowsMarket ? market.load() : ebayMarket.load(); }, clock,
                 ebayServer.baseUrl()};
    PriceChartingApi guide{*http,
                           [this] {
                               ++guideKeyCalls;
                               return keys.keys().priceCharting;
                           },
                           guideServer.baseUrl()};
    PricingRepositoryImpl pricing{guide, ebay, [this] {
                                      return market.load();
                                  }};
};

}  // namespace cartavo::data

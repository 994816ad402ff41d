/*
 * Points a data module's key, eBay and price-guide providers at loopback fakes. The constructor
 * sets the keys and the token reply; a test adds its own listings and guide prices, and `bind`
 * must run before the module's clients are used.
 */
#include "MarketFakes.h"

#include <memory>

#include "data/pricing/ebay/EbayApi.h"
#include "data/pricing/ebay/EbayAuthRepository.h"
#include "data/pricing/pricecharting/PriceChartingApi.h"
#include "domain/model/ApiKeys.h"
#include "support/http/MarketWire.h"
#include "util/time/Clock.h"

namespace cartavo::testing {

MarketFakes::MarketFakes() {
    keys.setKeys(
        domain::ApiKeys{.ebayAppId = "app", .ebayCertId = "cert", .priceCharting = "PC-KEY"});
    ebayServer.answer("POST", std::string(ebay::TOKEN_PATH), ebay::tokenReply("token", 7200));
}

void MarketFakes::bind(di::DataModule& data) {
    // The repository is a member, so the shared pointer gets an empty deleter and must not outlive
    // this object.
    data.apiKeys.bind(
        [this] { return std::shared_ptr<domain::ApiKeyRepository>(&keys, [](auto*) {}); });
    data.ebayAuth.bind([this, &data] {
        // Keys are read through a lambda on each call, so a test can change them after `bind`.
        return std::make_shared<data::EbayAuthRepository>(
            data.httpClient.get(), [this] { return keys.keys().ebayAppId; },
            [this] { return keys.keys().ebayCertId; }, util::SystemClock::instance(),
            ebayServer.baseUrl());
    });
    data.ebay.bind([this, &data] {
        return std::make_shared<data::EbayApi>(
            data.httpClient.get(), data.ebayAuth.get(),
            [&data] { return data.settings.get().currentMarket(); }, util::SystemClock::instance(),
            ebayServer.baseUrl());
    });
    data.priceCharting.bind([this, &data] {
        return std::make_shared<data::PriceChartingApi>(
            data.httpClient.get(), [this] { return keys.keys().priceCharting; },
            guideServer.baseUrl());
    });
}

}  // namespace cartavo::testing

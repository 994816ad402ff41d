#pragma once

#include <string>

#include "di/DataModule.h"
#include "support/FakeApiKeyRepository.h"
#include "support/http/FakeHttpServer.h"

namespace cartavo::testing {

/// The outside services a price page asks, on loopback: eBay (its token and its search) and the
/// price guide, with the keys of a session. What they answer is the test's; `bind` points the
/// data module's clients at them. Outlives the data module it is bound to.
struct MarketFakes {
    MarketFakes();

    /// The keys, the eBay clients and the price guide's client of `data` at the fakes.
    void bind(di::DataModule& data);

    FakeHttpServer ebayServer;
    FakeHttpServer guideServer;
    FakeApiKeyRepository keys;
};

}  // namespace cartavo::testing

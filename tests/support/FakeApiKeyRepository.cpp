#include "support/FakeApiKeyRepository.h"

#include <utility>

namespace cartavo::testing {

domain::ApiKeys FakeApiKeyRepository::keys() {
    calls_.enter("keys");
    std::lock_guard lock(mutex_);
    if (!keys_) throw UnexpectedCall("FakeApiKeyRepository: no keys set up");
    return *keys_;
}

void FakeApiKeyRepository::retryNow() {
    calls_.enter("retryNow");
}

void FakeApiKeyRepository::setKeys(domain::ApiKeys keys) {
    std::lock_guard lock(mutex_);
    keys_ = std::move(keys);
}

}  // namespace cartavo::testing

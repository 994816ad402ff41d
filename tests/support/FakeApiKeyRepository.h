#pragma once

#include <mutex>
#include <optional>

#include "domain/repository/ApiKeyRepository.h"
#include "support/CallLog.h"

namespace cartavo::testing {

/// ApiKeyRepository whose status the test sets (Ready at first) and whose keys it hands out as
/// set up; keys() refuses (UnexpectedCall) until then. retryNow only counts.
class FakeApiKeyRepository final : public domain::ApiKeyRepository {
public:
    explicit FakeApiKeyRepository(domain::ApiKeysStatus initial = domain::Ready{})
        : status_(std::move(initial)) {}

    const util::StateValue<domain::ApiKeysStatus>& status() override { return status_; }
    domain::ApiKeys keys() override;
    void retryNow() override;

    void setStatus(domain::ApiKeysStatus status) { status_.set(std::move(status)); }
    void setKeys(domain::ApiKeys keys);

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    util::StateValue<domain::ApiKeysStatus> status_;
    std::mutex mutex_;
    std::optional<domain::ApiKeys> keys_;
    CallLog calls_;
};

}  // namespace cartavo::testing

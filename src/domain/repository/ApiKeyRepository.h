#pragma once

#include "domain/model/ApiKeys.h"
#include "domain/model/ApiKeysStatus.h"
#include "util/concurrent/StateValue.h"

namespace cartavo::domain {

/// The service keys of the session.
class ApiKeyRepository {
public:
    virtual ~ApiKeyRepository() = default;

    /// Readable at any time from any thread, and observable: Loading while a fetch runs, Ready
    /// once keys are there, Unavailable with its problem and whether a retry is scheduled.
    [[nodiscard]] virtual const util::StateValue<ApiKeysStatus>& status() = 0;
    /// The keys of the session. When the status is not Ready and a new fetch may start, starts
    /// one and waits up to 4 seconds for it to end, then answers with the keys held at that
    /// moment (empty ones when none came). Blocks (never on the UI thread); a failed fetch is not
    /// thrown but shows in the status; throws util::Cancelled when the calling task is cancelled,
    /// which stops only the wait, not the fetch.
    [[nodiscard]] virtual ApiKeys keys() = 0;
    /// Starts a new fetch at once unless one is under way. Returns at once and does not fail.
    virtual void retryNow() = 0;
};

}  // namespace cartavo::domain

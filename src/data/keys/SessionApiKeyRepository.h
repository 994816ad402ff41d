#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "data/keys/ApiKeyFetcher.h"
#include "domain/model/ApiKeys.h"
#include "domain/model/ApiKeysStatus.h"
#include "domain/repository/ApiKeyRepository.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::data {

/// The session's service keys: the built-in keys of the build at once (if any), then the
/// backend's, fetched until one fetch succeeds with waits that climb RETRY_DELAYS_MS (the last
/// one repeating). A retry request, or the network coming back (true after false), ends the
/// current wait at once.
///
/// Threads: status, keys and retryNow may be called from any thread (keys blocks, so not from the
/// UI thread); start once, from the start-up code. The fetch loop and the network watch run as
/// two tasks of `scope` on Dispatchers::io() until the scope ends; a loop that never succeeds
/// runs that long. Only they and start write the status and the keys, the keys always before
/// the status that announces them. Failures of the loop are logged ("SessionApiKeys") and shown
/// through the status; none reaches a caller. Waits are measured on `time`.
class SessionApiKeyRepository final : public domain::ApiKeyRepository {
public:
    static constexpr std::string_view LOG_TAG = "SessionApiKeys";
    static constexpr std::array<int64_t, 5> RETRY_DELAYS_MS{2000, 5000, 15000, 30000, 60000};
    static constexpr int64_t KEYS_WAIT_MS = 4000;

    /// `fetcher` is null when the backend is not set up. `fetcher`, `scope` and `time` must
    /// outlive this object, and `scope` must end before it does. Throws std::invalid_argument
    /// when `retryDelaysMs` is empty.
    SessionApiKeyRepository(ApiKeyFetcher* fetcher, domain::ApiKeys builtInKeys,
                            util::TaskScope& scope, util::Flow<bool> network,
                            const util::TimeSource& time,
                            std::vector<int64_t> retryDelaysMs = {RETRY_DELAYS_MS.begin(),
                                                                  RETRY_DELAYS_MS.end()},
                            int64_t keysWaitMs = KEYS_WAIT_MS);

    [[nodiscard]] const util::StateValue<domain::ApiKeysStatus>& status() override {
        return status_;
    }
    /// Never fails; waits at most the keys wait for a running attempt when no keys are loaded
    /// and a fetch may still bring them, then answers with what is held (possibly NONE).
    /// Throws util::Cancelled.
    [[nodiscard]] domain::ApiKeys keys() override;
    /// Ends the loop's current wait, unless there is no backend or its keys are loaded.
    void retryNow() override;

    /// Puts the built-in keys in service and launches the fetch loop and the network watch;
    /// later calls do nothing. Returns at once.
    void start();

private:
    [[nodiscard]] bool canRetry() const;
    [[nodiscard]] domain::ApiKeys currentKeys() const;
    void setCurrentKeys(domain::ApiKeys keys);
    void fetchUntilLoaded();
    void networkWatch();

    ApiKeyFetcher* const fetcher_;
    const domain::ApiKeys builtInKeys_;
    util::TaskScope& scope_;
    const util::Flow<bool> network_;
    const util::TimeSource& time_;
    const std::vector<int64_t> retryDelaysMs_;
    const int64_t keysWaitMs_;

    util::StateValue<domain::ApiKeysStatus> status_{domain::Loading{}};
    mutable std::mutex keysMutex_;
    domain::ApiKeys currentKeys_;
    util::StateValue<int32_t> completedAttempts_{0};
    util::Signal retrySignal_;
    std::atomic<bool> started_{false};
};

}  // namespace cartavo::data

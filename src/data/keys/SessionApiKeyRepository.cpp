#include "data/keys/SessionApiKeyRepository.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>

#include "data/keys/ApiKeysFetchException.h"
#include "util/AppLog.h"
#include "util/TypeName.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::data {
namespace {

using domain::ApiKeys;
using domain::ApiKeySource;
using domain::ApiKeysProblem;
using domain::ApiKeysStatus;

bool isReady(const ApiKeysStatus& status) {
    return std::holds_alternative<domain::Ready>(status);
}

bool isReadyFromBackend(const ApiKeysStatus& status) {
    return status == ApiKeysStatus{domain::Ready{ApiKeySource::FIREBASE}};
}

}  // namespace

SessionApiKeyRepository::SessionApiKeyRepository(ApiKeyFetcher* fetcher, ApiKeys builtInKeys,
                                                 util::TaskScope& scope, util::Flow<bool> network,
                                                 const util::TimeSource& time,
                                                 std::vector<int64_t> retryDelaysMs,
                                                 int64_t keysWaitMs)
    : fetcher_(fetcher),
      builtInKeys_(std::move(builtInKeys)),
      scope_(scope),
      network_(std::move(network)),
      time_(time),
      retryDelaysMs_(std::move(retryDelaysMs)),
      keysWaitMs_(keysWaitMs) {
    if (retryDelaysMs_.empty()) {
        throw std::invalid_argument("the retry delays need at least one element");
    }
}

ApiKeys SessionApiKeyRepository::keys() {
    if (isReady(status_.value()) || !canRetry()) return currentKeys();
    const int32_t before = completedAttempts_.value();
    retryNow();
    // Every attempt ends by counting itself, success included, so the count alone wakes the
    // wait; the status is read too in case the loop succeeded just before `before` was read.
    (void)completedAttempts_.waitFor(
        [&](int32_t done) { return done > before || isReadyFromBackend(status_.value()); }, time_,
        std::chrono::milliseconds(keysWaitMs_));
    return currentKeys();
}

void SessionApiKeyRepository::retryNow() {
    if (canRetry()) retrySignal_.raise();
}

void SessionApiKeyRepository::start() {
    if (started_.exchange(true)) return;
    if (!builtInKeys_.isEmpty()) {
        setCurrentKeys(builtInKeys_);
        status_.set(domain::Ready{ApiKeySource::BUILT_IN});
    }
    if (fetcher_ != nullptr) {
        scope_.launch(util::Dispatchers::io(), [this] { fetchUntilLoaded(); });
        scope_.launch(util::Dispatchers::io(), [this] { networkWatch(); });
    } else if (builtInKeys_.isEmpty()) {
        status_.set(domain::Unavailable{ApiKeysProblem::NOT_SET_UP, false});
    }
}

bool SessionApiKeyRepository::canRetry() const {
    return fetcher_ != nullptr && !isReadyFromBackend(status_.value());
}

ApiKeys SessionApiKeyRepository::currentKeys() const {
    std::lock_guard lock(keysMutex_);
    return currentKeys_;
}

void SessionApiKeyRepository::setCurrentKeys(ApiKeys keys) {
    std::lock_guard lock(keysMutex_);
    currentKeys_ = std::move(keys);
}

void SessionApiKeyRepository::fetchUntilLoaded() {
    for (size_t attempt = 0;; ++attempt) {
        ApiKeysProblem problem = ApiKeysProblem::SERVER;
        try {
            const ApiKeys fetched = fetcher_->fetch();
            if (!fetched.isEmpty()) {
                setCurrentKeys(fetched.orElse(builtInKeys_));
                status_.set(domain::Ready{ApiKeySource::FIREBASE});
                util::AppLog::log(LOG_TAG, [&] {
                    return "keys loaded from Firebase: " + domain::toString(currentKeys());
                });
                completedAttempts_.update([](int32_t done) { return done + 1; });
                return;
            }
            problem = ApiKeysProblem::MISSING;
        } catch (const ApiKeysFetchException& failure) {
            problem = failure.problem();
            util::AppLog::log(LOG_TAG, [&] {
                return "fetch failed (" + domain::toString(problem) + "): " + failure.what();
            });
        } catch (const std::exception& failure) {
            util::AppLog::log(LOG_TAG,
                              [&] { return "fetch failed: " + util::simpleTypeName(failure); });
        }
        // Keys already in service (the built-in ones) stay announced through failures.
        status_.update([&](const ApiKeysStatus& now) -> ApiKeysStatus {
            if (isReady(now)) return now;
            return domain::Unavailable{problem, true};
        });
        completedAttempts_.update([](int32_t done) { return done + 1; });
        const int64_t wait = retryDelaysMs_[std::min(attempt, retryDelaysMs_.size() - 1)];
        (void)retrySignal_.waitFor(time_, std::chrono::milliseconds(wait));
    }
}

void SessionApiKeyRepository::networkWatch() {
    std::optional<bool> previous;
    network_.collect([&](bool online) {
        if (online && previous == false) retryNow();
        previous = online;
    });
}

}  // namespace cartavo::data

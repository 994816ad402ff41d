// The session keys in virtual time: the retry ladder, early retries, the keys wait, the network
// watch, built-in keys and the statuses in between.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/keys/ApiKeyFetcher.h"
#include "data/keys/ApiKeysFetchException.h"
#include "data/keys/SessionApiKeyRepository.h"
#include "util/AppLog.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using domain::ApiKeys;
using domain::ApiKeySource;
using domain::ApiKeysProblem;
using domain::ApiKeysStatus;

const ApiKeys BACKEND_KEYS{.gemini = "g-remote",
                           .openRouter = "o-remote",
                           .ebayAppId = "app-remote",
                           .ebayCertId = "cert-remote",
                           .priceCharting = "pc-remote"};

// Runs the attempts it is given in turn, the last one for every later attempt, and notes when
// (in virtual seconds) each attempt began.
class ScriptedFetcher final : public ApiKeyFetcher {
public:
    using Attempt = std::function<ApiKeys()>;

    ScriptedFetcher(const util::TimeSource& time, std::vector<Attempt> attempts)
        : time_(time), attempts_(std::move(attempts)) {}

    ApiKeys fetch() override {
        Attempt attempt;
        {
            std::lock_guard lock(mutex_);
            if (attempts_.empty()) throw std::logic_error("no attempt was scripted");
            startedAt_.push_back(time_.now().epochSeconds());
            attempt = attempts_[std::min(startedAt_.size(), attempts_.size()) - 1];
        }
        return attempt();
    }
    [[nodiscard]] std::vector<int64_t> startedAt() const {
        std::lock_guard lock(mutex_);
        return startedAt_;
    }

private:
    const util::TimeSource& time_;
    mutable std::mutex mutex_;
    std::vector<Attempt> attempts_;
    std::vector<int64_t> startedAt_;
};

ScriptedFetcher::Attempt failing(ApiKeysProblem problem) {
    return [problem]() -> ApiKeys {
        throw ApiKeysFetchException(problem, "scripted failure");
    };
}
ScriptedFetcher::Attempt returning(ApiKeys keys) {
    return [keys] {
        return keys;
    };
}

// The repository with its collaborators; the scope ends first, so no task outlives what it uses.
struct Session {
    explicit Session(std::vector<ScriptedFetcher::Attempt> attempts, ApiKeys builtIn = {},
                     bool withBackend = true)
        : fetcher(time, std::move(attempts)),
          keys(withBackend ? &fetcher : nullptr, std::move(builtIn), scope, online.flow(), time) {}
    ~Session() {
        scope.cancel();
        scope.join();
    }

    util::VirtualTime time;
    util::StateValue<bool> online{true};
    ScriptedFetcher fetcher;
    util::TaskScope scope = util::TaskScope::supervisor(util::Dispatchers::io());
    SessionApiKeyRepository keys;
};

const ApiKeysStatus LOADED = domain::Ready{ApiKeySource::FIREBASE};

TEST(SessionApiKeyRepositoryTest, FailedAttemptsWaitAlongTheLadderWhoseLastStepRepeats) {
    Session session({failing(ApiKeysProblem::OFFLINE)});
    EXPECT_EQ(session.keys.status().value(), ApiKeysStatus{domain::Loading{}});
    session.keys.start();
    session.time.runUntilIdle();
    EXPECT_EQ(session.keys.status().value(),
              (ApiKeysStatus{domain::Unavailable{ApiKeysProblem::OFFLINE, true}}));
    session.time.advanceBy(172s);
    EXPECT_EQ(session.fetcher.startedAt(), (std::vector<int64_t>{0, 2, 7, 22, 52, 112, 172}));
}

TEST(SessionApiKeyRepositoryTest, RetryNowDuringAWaitStartsTheNextAttemptAndTheLadderGoesOn) {
    Session session({failing(ApiKeysProblem::SERVER)});
    session.keys.start();
    session.time.advanceBy(32s);  // attempts at 0, 2, 7 and 22; 10 s into the 30 s wait
    session.keys.retryNow();
    session.time.advanceBy(60s);
    EXPECT_EQ(session.fetcher.startedAt(), (std::vector<int64_t>{0, 2, 7, 22, 32, 92}));
}

TEST(SessionApiKeyRepositoryTest, RetryNowDuringAnAttemptEndsTheWaitAfterIt) {
    SessionApiKeyRepository* repository = nullptr;
    Session session({[&]() -> ApiKeys {
                         repository->retryNow();
                         throw ApiKeysFetchException(ApiKeysProblem::OFFLINE, "offline");
                     },
                     failing(ApiKeysProblem::OFFLINE)});
    repository = &session.keys;
    session.keys.start();
    session.time.runUntilIdle();
    EXPECT_EQ(session.fetcher.startedAt(), (std::vector<int64_t>{0, 0}));
}

TEST(SessionApiKeyRepositoryTest, KeysWaitsForTheRunningAttemptAtMostFourSeconds) {
    util::VirtualTime* time = nullptr;
    // Offline: each attempt hangs until the connection gives up after 20 s.
    Session session({[&]() -> ApiKeys {
        util::delay(*time, 20s);
        throw ApiKeysFetchException(ApiKeysProblem::OFFLINE, "offline");
    }});
    time = &session.time;
    session.keys.start();
    auto caller = util::TaskScope::supervisor(util::Dispatchers::io());
    auto answer = caller.async([&] { return session.keys.keys(); });
    session.time.advanceBy(3999ms);
    EXPECT_FALSE(answer.isDone());
    session.time.advanceBy(1ms);
    ASSERT_TRUE(answer.isDone());
    EXPECT_EQ(answer.await(), ApiKeys::NONE);
}

TEST(SessionApiKeyRepositoryTest, KeysAnswersAsSoonAsTheAttemptEnds) {
    util::VirtualTime* time = nullptr;
    Session session({[&] {
        util::delay(*time, 1s);
        return BACKEND_KEYS;
    }});
    time = &session.time;
    session.keys.start();
    auto caller = util::TaskScope::supervisor(util::Dispatchers::io());
    auto answer = caller.async([&] { return session.keys.keys(); });
    session.time.advanceBy(1s);
    ASSERT_TRUE(answer.isDone());
    EXPECT_EQ(answer.await(), BACKEND_KEYS);
    EXPECT_EQ(session.keys.status().value(), LOADED);
}

TEST(SessionApiKeyRepositoryTest, KeysBeforeStartWaitsForTheFirstAttempt) {
    Session session({failing(ApiKeysProblem::OFFLINE)});
    auto caller = util::TaskScope::supervisor(util::Dispatchers::io());
    auto answer = caller.async([&] { return session.keys.keys(); });
    session.time.advanceBy(1s);
    EXPECT_FALSE(answer.isDone());
    session.keys.start();
    session.time.runUntilIdle();
    ASSERT_TRUE(answer.isDone());
    EXPECT_EQ(answer.await(), ApiKeys::NONE);
}

TEST(SessionApiKeyRepositoryTest, TheNetworkComingBackTriggersOneRetry) {
    Session session({failing(ApiKeysProblem::OFFLINE)});
    session.keys.start();
    session.time.advanceBy(1s);  // first attempt at 0, the 2 s wait runs; the first true counted
    session.online.set(true);    // true after true: nothing
    session.time.runUntilIdle();
    session.online.set(false);
    session.time.runUntilIdle();
    EXPECT_EQ(session.fetcher.startedAt(), (std::vector<int64_t>{0}));
    session.online.set(true);
    session.time.runUntilIdle();
    EXPECT_EQ(session.fetcher.startedAt(), (std::vector<int64_t>{0, 1}));
    session.time.advanceBy(5s);  // the ladder goes on from where it was
    EXPECT_EQ(session.fetcher.startedAt(), (std::vector<int64_t>{0, 1, 6}));
}

TEST(SessionApiKeyRepositoryTest, BuiltInKeysServeAtOnceAndAreMergedFieldByField) {
    const ApiKeys builtIn{.gemini = "g-built", .priceCharting = "pc-built"};
    ApiKeys withoutGemini = BACKEND_KEYS;
    withoutGemini.gemini = " ";
    Session session({failing(ApiKeysProblem::OFFLINE), returning(withoutGemini)}, builtIn);
    session.keys.start();
    EXPECT_EQ(session.keys.status().value(),
              (ApiKeysStatus{domain::Ready{ApiKeySource::BUILT_IN}}));
    EXPECT_EQ(session.keys.keys(), builtIn);  // no wait, before any attempt ended
    session.time.runUntilIdle();
    // A failure leaves the built-in keys announced.
    EXPECT_EQ(session.keys.status().value(),
              (ApiKeysStatus{domain::Ready{ApiKeySource::BUILT_IN}}));
    session.time.advanceBy(2s);
    EXPECT_EQ(session.keys.status().value(), LOADED);
    ApiKeys merged = BACKEND_KEYS;
    merged.gemini = "g-built";
    EXPECT_EQ(session.keys.keys(), merged);
}

TEST(SessionApiKeyRepositoryTest, TheDocumentsOwnKeysWinOverBuiltInOnes) {
    Session session({returning(BACKEND_KEYS)}, ApiKeys{.gemini = "g-built"});
    session.keys.start();
    session.time.runUntilIdle();
    EXPECT_EQ(session.keys.keys(), BACKEND_KEYS);
}

TEST(SessionApiKeyRepositoryTest, WithoutBackendOrBuiltInKeysNothingIsSetUp) {
    Session session({}, {}, false);
    session.keys.start();
    session.keys.start();
    EXPECT_EQ(session.keys.status().value(),
              (ApiKeysStatus{domain::Unavailable{ApiKeysProblem::NOT_SET_UP, false}}));
    session.keys.retryNow();
    EXPECT_EQ(session.keys.keys(), ApiKeys::NONE);
    session.time.advanceBy(120s);
    EXPECT_TRUE(session.fetcher.startedAt().empty());

    Session builtInOnly({}, ApiKeys{.ebayAppId = "a"}, false);
    builtInOnly.keys.start();
    EXPECT_EQ(builtInOnly.keys.status().value(),
              (ApiKeysStatus{domain::Ready{ApiKeySource::BUILT_IN}}));
}

TEST(SessionApiKeyRepositoryTest, ProblemsOfFailedAttemptsAreShownAndLogged) {
    util::AppLog::Capture log(true);
    Session session({failing(ApiKeysProblem::ACCESS_DENIED), returning(ApiKeys::NONE),
                     []() -> ApiKeys { throw std::out_of_range("vector"); },
                     returning(BACKEND_KEYS)});
    session.keys.start();
    session.time.runUntilIdle();
    EXPECT_EQ(session.keys.status().value(),
              (ApiKeysStatus{domain::Unavailable{ApiKeysProblem::ACCESS_DENIED, true}}));
    session.time.advanceBy(2s);  // an empty document
    EXPECT_EQ(session.keys.status().value(),
              (ApiKeysStatus{domain::Unavailable{ApiKeysProblem::MISSING, true}}));
    session.time.advanceBy(5s);  // a failure of another kind
    EXPECT_EQ(session.keys.status().value(),
              (ApiKeysStatus{domain::Unavailable{ApiKeysProblem::SERVER, true}}));
    session.time.advanceBy(15s);
    EXPECT_EQ(session.keys.status().value(), LOADED);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[SessionApiKeys] fetch failed (ACCESS_DENIED): scripted failure",
                               "[SessionApiKeys] fetch failed: out_of_range",
                               "[SessionApiKeys] keys loaded from Firebase: ApiKeys(gemini=set, "
                               "openRouter=set, ebayAppId=set, ebayCertId=set, priceCharting=set)",
                           }));
}

TEST(SessionApiKeyRepositoryTest, OnceLoadedTheLoopEndsAndNothingWaits) {
    Session session({returning(BACKEND_KEYS)});
    session.keys.start();
    session.time.runUntilIdle();
    session.keys.retryNow();
    session.online.set(false);
    session.online.set(true);
    session.time.advanceBy(600s);
    EXPECT_EQ(session.fetcher.startedAt(), (std::vector<int64_t>{0}));
    EXPECT_EQ(session.keys.keys(), BACKEND_KEYS);
}

TEST(SessionApiKeyRepositoryTest, EndingTheScopeStopsTheLoopAndKeepsTheStatus) {
    Session session({failing(ApiKeysProblem::OFFLINE)});
    session.keys.start();
    session.time.runUntilIdle();
    session.scope.cancel();
    session.scope.join();
    session.time.advanceBy(600s);
    EXPECT_EQ(session.fetcher.startedAt().size(), 1u);
    EXPECT_EQ(session.keys.status().value(),
              (ApiKeysStatus{domain::Unavailable{ApiKeysProblem::OFFLINE, true}}));
}

TEST(SessionApiKeyRepositoryTest, RetryDelaysMustNotBeEmpty) {
    util::VirtualTime time;
    util::StateValue<bool> online{true};
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    ScriptedFetcher fetcher(time, {});
    EXPECT_THROW(SessionApiKeyRepository(&fetcher, {}, scope, online.flow(), time, {}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace cartavo::data

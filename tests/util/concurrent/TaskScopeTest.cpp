#include "util/concurrent/TaskScope.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/concurrent/Deadlock.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Mutex.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/RunOn.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::expectEndsWithin;
using testing::messageOf;
using testing::Recorder;

// Records that a task was unwound by cancellation, and lets the cancellation go on.
template <class Work>
auto noteCancellation(Recorder<std::string>& log, std::string name, Work work) {
    return [&log, name = std::move(name), work = std::move(work)] {
        try {
            work();
        } catch (const Cancelled&) {
            log.add(name + " cancelled");
            throw;
        }
    };
}

class TaskScopeTest : public ::testing::Test {
protected:
    VirtualTime time;
    ElasticThreadPool pool;
    Recorder<std::string> log;
};

TEST_F(TaskScopeTest, AsyncGivesTheResultAndAwaitRethrowsTheFailure) {
    auto scope = TaskScope::supervisor(pool);
    auto answer = scope.async([] { return 42; });
    auto failing = scope.async([]() -> int { throw std::runtime_error("no network"); });
    auto nothing = scope.async([] {});
    EXPECT_EQ(answer.await(), 42);
    EXPECT_EQ(answer.await(), 42);  // any number of times
    try {
        (void)failing.await();
        FAIL() << "await did not rethrow";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no network");
    }
    nothing.await();
    EXPECT_TRUE(nothing.isDone());
    EXPECT_FALSE(failing.isCancelled());
}

TEST_F(TaskScopeTest, SupervisorLetsTheOthersRunWhenOneFails) {
    Recorder<std::string> failures;
    auto scope = TaskScope::supervisor(
        pool, [&](std::exception_ptr failure) { failures.add(messageOf(failure)); });
    Signal go;
    auto survivor = scope.async([&] {
        go.wait();
        return std::string("still here");
    });
    scope.launch([] { throw std::runtime_error("price source down"); });
    time.runUntilIdle();
    EXPECT_EQ(failures.values(), std::vector<std::string>{"price source down"});
    EXPECT_FALSE(scope.isCancelled());
    go.raise();
    EXPECT_EQ(survivor.await(), "still here");
}

TEST_F(TaskScopeTest, StructuredCancelsTheSiblingsAtTheFirstFailure) {
    auto scope = TaskScope::structured(pool);
    Signal never;
    auto sibling = scope.async(noteCancellation(log, "sibling", [&] { never.wait(); }));
    time.runUntilIdle();
    scope.launch([] { throw std::runtime_error("token refused"); });
    EXPECT_THROW(
        {
            try {
                scope.join();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "token refused");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(log.values(), std::vector<std::string>{"sibling cancelled"});
    // Awaiting the cancelled sibling tells why, instead of reporting a cancellation.
    EXPECT_THROW(sibling.await(), std::runtime_error);
    EXPECT_TRUE(scope.isCancelled());
}

TEST_F(TaskScopeTest, DestroyingTheScopeCancelsItsTasksAndWaitsForThem) {
    std::atomic<int> unwound{0};
    struct Unwinding {
        std::atomic<int>& count;
        ~Unwinding() { count.fetch_add(1); }
    };
    Signal never;
    Mutex held;
    StateValue<int> value(0);
    held.lock();
    {
        auto scope = TaskScope::supervisor(pool);
        scope.launch([&] {
            Unwinding u{unwound};
            delay(time, 1h);
        });
        scope.launch([&] {
            Unwinding u{unwound};
            never.wait();
        });
        scope.launch([&] {
            Unwinding u{unwound};
            std::lock_guard lock(held);
        });
        scope.launch([&] {
            Unwinding u{unwound};
            value.waitFor([](int v) { return v > 0; });
        });
        time.runUntilIdle();
        EXPECT_EQ(unwound.load(), 0);
    }
    EXPECT_EQ(unwound.load(), 4);
    held.unlock();
}

TEST_F(TaskScopeTest, ACancelledScopeRunsNothingMore) {
    auto scope = TaskScope::supervisor(pool);
    scope.cancel();
    std::atomic<bool> ran{false};
    auto job = scope.launch([&] { ran = true; });
    auto deferred = scope.async([&] { return 1; });
    EXPECT_TRUE(job.isCancelled());
    EXPECT_THROW((void)deferred.await(), CancelledElsewhere);  // this thread was not cancelled
    time.runUntilIdle();
    EXPECT_FALSE(ran.load());
}

// A scope's cancel ends its unstarted tasks on the cancelling thread while a pool thread may
// be taking the same task off its queue, holding its last reference: the task must outlive the
// cancel (a race that ThreadSanitizer and AddressSanitizer report here when it does not).
TEST_F(TaskScopeTest, ATaskTakenOffTheQueueWhileItsScopeCancelsItOutlivesTheCancel) {
    struct Capture {
        explicit Capture(std::atomic<int>& count) : destroyed(count) {}
        ~Capture() { ++destroyed; }
        std::atomic<int>& destroyed;
    };
    constexpr int ROUNDS = 300;
    constexpr int TASKS = 8;
    std::atomic<int> destroyed{0};
    for (int round = 0; round < ROUNDS; ++round) {
        auto scope = TaskScope::supervisor(pool);
        for (int task = 0; task < TASKS; ++task) {
            // No handle is kept: the queued job holds the task's last reference.
            (void)scope.launch([capture = std::make_shared<Capture>(destroyed)] {});
        }
        scope.cancel();
    }
    time.runUntilIdle();
    EXPECT_EQ(destroyed.load(), ROUNDS * TASKS) << "each task's work is destroyed once";
}

TEST_F(TaskScopeTest, CancellingAJobStopsThatTaskOnly) {
    auto scope = TaskScope::supervisor(pool);
    Signal never;
    auto first = scope.launch(noteCancellation(log, "first", [&] { never.wait(); }));
    auto second = scope.launch(noteCancellation(log, "second", [&] { never.wait(); }));
    time.runUntilIdle();
    first.cancel();
    first.join();
    EXPECT_TRUE(first.isCancelled());
    EXPECT_FALSE(second.isDone());
    EXPECT_EQ(log.values(), std::vector<std::string>{"first cancelled"});
}

TEST_F(TaskScopeTest, AScopeMadeInsideATaskFollowsItsCancellation) {
    auto outer = TaskScope::supervisor(pool);
    Signal never;
    auto job = outer.launch(noteCancellation(log, "outer", [&] {
        auto inner = TaskScope::structured(pool);
        inner.launch(noteCancellation(log, "inner", [&] { never.wait(); }));
        inner.join();  // ends in Cancelled: the caller must not go on as if the work had finished
        log.add("went on after join");
    }));
    time.runUntilIdle();
    job.cancel();
    job.join();
    EXPECT_EQ(log.values(), (std::vector<std::string>{"inner cancelled", "outer cancelled"}));
}

TEST_F(TaskScopeTest, ATaskThatDestroysItsOwnScopeWaitsForTheOthersOnly) {
    std::optional<TaskScope> scope(TaskScope::supervisor(pool));
    Signal never;
    Signal destroy;
    scope->launch(noteCancellation(log, "other", [&] { never.wait(); }));
    auto destroyer = scope->launch([&] {
        destroy.wait();
        scope.reset();
        log.add("destroyed");
    });
    time.runUntilIdle();
    destroy.raise();
    time.runUntilIdle();
    EXPECT_EQ(log.values(), (std::vector<std::string>{"other cancelled", "destroyed"}));
    EXPECT_TRUE(destroyer.isDone());
}

// An object that owns its scope and lives on through its own task once everyone else let go, as
// a view model or a repository with a loop of its own does.
class SelfOwned : public std::enable_shared_from_this<SelfOwned> {
public:
    SelfOwned(Dispatcher& pool, std::promise<void>& gone)
        : gone_{gone}, scope_(TaskScope::supervisor(pool)) {}
    void start(Signal& go) {
        scope_.launch([self = shared_from_this(), &go] { go.wait(); });
    }

private:
    struct Gone {
        std::promise<void>& gone;
        ~Gone() { gone.set_value(); }
    } gone_;  // declared first: it goes once the scope has ended
    TaskScope scope_;
};

TEST_F(TaskScopeTest, AnObjectReleasedByItsOwnTaskEndsWithoutWaitingForThatTask) {
    expectEndsWithin("the end of an object kept alive by its own task", [&] {
        std::promise<void> gone;
        auto ended = gone.get_future();
        Signal go;
        std::make_shared<SelfOwned>(pool, gone)->start(go);  // now only the task holds it
        go.raise();
        ended.wait();
    });
}

TEST_F(TaskScopeTest, AFailureHandlerMayEndTheScopeOfTheTaskThatFailed) {
    expectEndsWithin("a scope ended by its own failure handler", [&] {
        std::promise<void> handled;
        auto ended = handled.get_future();
        Signal go;
        std::optional<TaskScope> scope;
        scope.emplace(TaskScope::supervisor(pool, [&](const std::exception_ptr& failure) {
            log.add(messageOf(failure));
            scope.reset();
            handled.set_value();
        }));
        scope->launch([&] {
            go.wait();
            throw std::runtime_error("the screen went away");
        });
        go.raise();
        ended.wait();
        EXPECT_EQ(log.values(), std::vector<std::string>{"the screen went away"});
    });
}

TEST_F(TaskScopeTest, ACancelledTaskThatHasNotStartedEndsWithoutItsDispatcher) {
    ManualMainDispatcher main;
    struct Work {
        explicit Work(std::atomic<bool>& flag) : destroyed(flag) {}
        ~Work() { destroyed = true; }
        std::atomic<bool>& destroyed;
    };
    std::atomic<bool> ran{false};
    std::atomic<bool> destroyed{false};
    auto scope = TaskScope::supervisor(pool);
    auto job = scope.launch(main, [&ran, work = std::make_shared<Work>(destroyed)] { ran = true; });
    job.cancel();
    EXPECT_TRUE(job.isCancelled()) << "ended before the UI thread ran anything";
    EXPECT_TRUE(destroyed.load()) << "and its work is gone";
    EXPECT_EQ(main.drain(), 1U);
    EXPECT_FALSE(ran.load());
}

TEST_F(TaskScopeTest, OnTheUiThreadAScopeEndsAtOnceThoughItsUiTasksNeverRan) {
    expectEndsWithin("ending a scope on the UI thread", [&] {
        ManualMainDispatcher main;  // this thread is its UI thread
        std::atomic<int> ran{0};
        {
            auto scope = TaskScope::supervisor(pool);
            scope.launch(main, [&] { ++ran; });
            scope.launch([&] { runOn(main, [&] { ++ran; }); });
            time.runUntilIdle();  // the second task waits in runOn for the UI thread
            EXPECT_EQ(main.pending(), 2U);
        }
        EXPECT_EQ(main.drain(), 2U);  // the posts find their tasks ended
        EXPECT_EQ(ran.load(), 0);
    });
}

// A view model as the README writes one: its work runs in its scope on io, and the result comes
// back to the UI thread as a task of the same scope.
class PriceViewModel {
public:
    PriceViewModel(MainDispatcher& main, Dispatcher& io, std::atomic<int>& shown)
        : main_(main), shown_(shown), scope_(TaskScope::supervisor(io)) {}
    void load() {
        scope_.launch([this] {
            int cents = 1999;  // the price fetched
            scope_.launch(main_, [this, cents] {
                price_ = cents;
                ++shown_;
            });
        });
    }

private:
    MainDispatcher& main_;
    std::atomic<int>& shown_;
    int price_ = 0;
    TaskScope scope_;  // last: ends before what its tasks use goes
};

TEST_F(TaskScopeTest, AResultPostedToTheUiThreadNeverReachesAViewModelThatIsGone) {
    ManualMainDispatcher main;
    std::atomic<int> shown{0};
    auto kept = std::make_unique<PriceViewModel>(main, pool, shown);
    kept->load();
    time.runUntilIdle();
    main.drain();
    EXPECT_EQ(shown.load(), 1);

    auto closed = std::make_unique<PriceViewModel>(main, pool, shown);
    closed->load();
    time.runUntilIdle();
    ASSERT_EQ(main.pending(), 1U) << "the result waits for the UI thread";
    closed.reset();  // the screen closes first
    main.drain();    // with a plain post this would write into freed memory
    EXPECT_EQ(shown.load(), 1);
}

TEST_F(TaskScopeTest, ParallelGivesEveryResultInOrder) {
    auto [count, text, nothing] = parallel(
        pool, [] { return 3; }, [] { return std::string("three"); }, [] {});
    EXPECT_EQ(count, 3);
    EXPECT_EQ(text, "three");
    EXPECT_EQ(nothing, std::monostate{});
}

TEST_F(TaskScopeTest, ParallelRethrowsTheFirstFailureAfterCancellingTheRest) {
    Signal never;
    auto scope = TaskScope::supervisor(pool);
    auto outcome = scope.async([&] {
        return recoverFailure(
            [&] {
                parallel(pool, noteCancellation(log, "slow source", [&] { never.wait(); }),
                         [&]() -> int {
                             delay(time, 1s);
                             throw std::runtime_error("guide down");
                         });
                return std::string("both answered");
            },
            [](const std::exception& error) { return std::string(error.what()); });
    });
    time.advanceBy(1s);
    EXPECT_EQ(outcome.await(), "guide down");
    EXPECT_EQ(log.values(), std::vector<std::string>{"slow source cancelled"});
}

TEST_F(TaskScopeTest, ParallelEndsInCancelledWhenTheCallerIsCancelled) {
    Signal never;
    auto scope = TaskScope::supervisor(pool);
    auto job = scope.launch(noteCancellation(log, "caller", [&] {
        parallel(pool, noteCancellation(log, "a", [&] { never.wait(); }),
                 noteCancellation(log, "b", [&] { never.wait(); }));
    }));
    time.runUntilIdle();
    job.cancel();
    job.join();
    auto seen = log.values();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a cancelled", "b cancelled", "caller cancelled"}));
}

TEST_F(TaskScopeTest, RunOnGivesTheOutcomeAndEndsOnlyAfterTheWorkHasCleanedUp) {
    EXPECT_EQ(runOn(pool, [] { return 7; }), 7);
    EXPECT_THROW(runOn(pool, []() -> int { throw std::runtime_error("disk full"); }),
                 std::runtime_error);

    Signal never;
    auto scope = TaskScope::supervisor(pool);
    auto job = scope.launch(noteCancellation(log, "caller", [&] {
        runOn(pool, [&] {
            try {
                never.wait();
            } catch (const Cancelled&) {
                log.add("work cleaned up");
                throw;
            }
        });
        log.add("went on after runOn");
    }));
    time.runUntilIdle();
    job.cancel();
    job.join();
    EXPECT_EQ(log.values(), (std::vector<std::string>{"work cleaned up", "caller cancelled"}));
}

TEST_F(TaskScopeTest, AResultThatCannotBeCopiedIsMovedOutOnce) {
    auto opened = runOn(pool, [] { return std::make_unique<std::string>("catalog.sqlite"); });
    EXPECT_EQ(*opened, "catalog.sqlite");

    auto [cover, manual] = parallel(
        pool, [] { return std::make_unique<int>(1); }, [] { return std::make_unique<int>(2); });
    EXPECT_EQ(*cover + *manual, 3);

    auto scope = TaskScope::supervisor(pool);
    const auto file = scope.async([] { return std::make_unique<int>(7); });
    EXPECT_EQ(*file.await(), 7);
    EXPECT_THROW((void)file.await(), std::logic_error) << "handed out already";
}

// Waits on the UI thread for work that only the UI thread can run never end; debug builds stop
// the program there instead. (The alarm turns a hang into a different death, so a missing check
// fails the test instead of hanging it.)
TEST(UiThreadWaitDeathTest, AWaitThatCouldNeverEndAssertsInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is made in debug builds only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void(ManualMainDispatcher&, TaskScope&)> wait;
    };
    const Case cases[] = {
        {"joining a scope with a task on the UI thread",
         [](ManualMainDispatcher& main, TaskScope& scope) {
             scope.launch(main, [] {});
             scope.join();
         }},
        {"awaiting a task on the UI thread",
         [](ManualMainDispatcher& main, TaskScope& scope) {
             (void)scope.async(main, [] { return 1; }).await();
         }},
        {"running work on the UI thread from the UI thread",
         [](ManualMainDispatcher& main, TaskScope&) {
             runOn(main, [] {});
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                alarm(20);
                ElasticThreadPool pool;
                ManualMainDispatcher main;  // this thread is its UI thread
                auto scope = TaskScope::supervisor(pool);
                c.wait(main, scope);
            },
            ::testing::KilledBySignal(SIGABRT), "a wait on the UI thread")
            << c.name;
    }
#endif
}

}  // namespace
}  // namespace cartavo::util

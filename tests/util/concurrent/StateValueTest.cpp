#include "util/concurrent/StateValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::Recorder;

class StateValueTest : public ::testing::Test {
protected:
    VirtualTime time;
    ElasticThreadPool pool;
    Recorder<int> seen;
};

TEST_F(StateValueTest, SettingAnEqualValueNotifiesNoOne) {
    StateValue<int> value(0);
    auto subscription = value.subscribe([&](int v) { seen.add(v); });
    time.runUntilIdle();
    EXPECT_FALSE(value.set(0));
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), std::vector<int>{0});
    EXPECT_TRUE(value.set(5));
    time.runUntilIdle();
    EXPECT_FALSE(value.set(5));
    EXPECT_TRUE(value.compareAndSet(5, 5));  // it matched; still no change to tell
    EXPECT_EQ(value.update([](int v) { return v; }), 5);
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<int>{0, 5}));
}

TEST_F(StateValueTest, CompareAndSetReplacesOnlyTheExpectedValue) {
    StateValue<std::string> state("idle");
    EXPECT_TRUE(state.compareAndSet("idle", "paused"));
    EXPECT_FALSE(state.compareAndSet("idle", "refused"));
    EXPECT_EQ(state.value(), "paused");
}

TEST_F(StateValueTest, UpdatesFromManyTasksAreNotLost) {
    StateValue<int> attempts(0);
    {
        auto scope = TaskScope::structured(pool);
        for (int t = 0; t < 8; ++t) {
            scope.launch([&] {
                for (int i = 0; i < 1000; ++i) attempts.update([](int v) { return v + 1; });
            });
        }
        scope.join();
    }
    EXPECT_EQ(attempts.value(), 8000);
}

TEST_F(StateValueTest, WaitForAPredicateGivesUpAtItsLimit) {
    StateValue<int> completed(0);
    auto scope = TaskScope::supervisor(pool);
    auto met =
        scope.async([&] { return completed.waitFor([](int n) { return n >= 2; }, time, 4s); });
    auto missed =
        scope.async([&] { return completed.waitFor([](int n) { return n >= 5; }, time, 4s); });
    time.advanceBy(1s);
    completed.set(1);
    time.advanceBy(1s);
    completed.set(2);
    time.runUntilIdle();
    EXPECT_EQ(met.await(), 2);
    EXPECT_FALSE(missed.isDone());
    time.advanceBy(2s);
    EXPECT_EQ(missed.await(), std::nullopt);
    // A predicate that holds already needs no wait.
    EXPECT_EQ(completed.waitFor([](int n) { return n == 2; }), 2);
}

TEST_F(StateValueTest, ASlowCollectorSeesTheLatestValueNeverAnEqualOneTwice) {
    StateValue<int> value(0);
    Signal release;
    auto subscription = value.subscribe([&](int v) {
        seen.add(v);
        release.wait();
    });
    time.runUntilIdle();
    for (int v : {1, 2, 3, 2, 3}) value.set(v);
    release.raise();
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<int>{0, 3}));
    // Changes that end where the collector last was make no emission.
    value.set(4);
    value.set(3);
    release.raise();
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<int>{0, 3}));
    value.set(5);
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<int>{0, 3, 5}));
}

TEST_F(StateValueTest, SubscribersOnTheMainDispatcherGetValuesWhenItRuns) {
    ManualMainDispatcher main;
    StateValue<int> value(1);
    auto subscription = value.subscribe(main, [&](int v) {
        EXPECT_TRUE(main.isMainThread());
        seen.add(v);
    });
    time.runUntilIdle();
    value.set(2);
    time.runUntilIdle();
    EXPECT_TRUE(seen.values().empty());
    main.drain();
    EXPECT_EQ(seen.values(), (std::vector<int>{2}));  // the UI thread was busy: the latest only
    value.set(3);
    time.runUntilIdle();
    main.drain();
    EXPECT_EQ(seen.values(), (std::vector<int>{2, 3}));

    // A failure of the callback ends the subscription and reaches onError on the UI thread.
    Recorder<std::string> errors;
    auto failing = value.subscribe(
        main, [](int) { throw std::runtime_error("label gone"); },
        [&](const std::exception_ptr& failure) {
            EXPECT_TRUE(main.isMainThread());
            errors.add(testing::messageOf(failure));
        });
    time.runUntilIdle();
    main.drain();
    EXPECT_EQ(errors.values(), std::vector<std::string>{"label gone"});
    time.runUntilIdle();
    EXPECT_FALSE(failing.isActive());
}

}  // namespace
}  // namespace cartavo::util

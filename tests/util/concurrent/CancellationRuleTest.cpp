// Where a cancellation crosses from one piece of code into another (a task's end, an await, a
// stream's source, a subscriber), it stays a cancellation only for code that was cancelled
// itself. For any other code it is the failure CancelledElsewhere, reported like any failure.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/concurrent/Deadlock.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/RunOn.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"
#include "util/concurrent/WithTimeout.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::expectEndsWithin;
using testing::messageOf;
using testing::Recorder;

struct World {
    VirtualTime time;
    ElasticThreadPool pool;
    StateValue<int> value{0};
    Signal never;
    TaskScope elsewhere = TaskScope::supervisor(pool);
    Deferred<int> abandoned;

    World() {
        abandoned = elsewhere.async([this] {
            never.wait();
            return 1;
        });
        elsewhere.cancel();
    }
};

struct Case {
    const char* name;
    std::function<void(World&)> run;
};

const Case CASES[] = {
    {"awaiting a task cancelled elsewhere",
     [](World& w) {
         (void)w.abandoned.await();
     }},
    {"a bounded wait for it",
     [](World& w) {
         (void)w.abandoned.awaitFor(w.time, 1h);
     }},
    {"runOn of work that throws Cancelled",
     [](World& w) {
         runOn(w.pool, [] { throw Cancelled(); });
     }},
    {"parallel parts, one throwing Cancelled",
     [](World& w) {
         parallel(
             w.pool, [] { throw Cancelled(); }, [] {});
     }},
    {"withTimeout of work that throws Cancelled",
     [](World& w) {
         withTimeout(w.time, 1h, [] { throw Cancelled(); });
     }},
    {"the first value of a stream that throws Cancelled",
     [](World&) {
         (void)Flow<int>([](const Emitter<int>&) { throw Cancelled(); }).first();
     }},
    {"latest wins whose run throws Cancelled",
     [](World& w) {
         w.value.flow().collectLatest([](int) { throw Cancelled(); });
     }},
};

TEST(CancellationRuleTest, ACancellationThatIsNotTheCallersReachesItAsAFailure) {
    for (const auto& c : CASES) {
        World w;
        auto scope = TaskScope::supervisor(w.pool);
        auto outcome = scope.async([&] {
            try {
                c.run(w);
                return std::string("returned");
            } catch (const CancelledElsewhere& failure) {
                return std::string("failed: ") + failure.what();
            }
        });
        EXPECT_EQ(outcome.await(), "failed: cancelled elsewhere") << c.name;
    }
}

TEST(CancellationRuleTest, ATaskThatThrowsCancelledThoughNobodyCancelledItHasFailed) {
    World w;
    Recorder<std::string> failures;
    auto supervisor = TaskScope::supervisor(
        w.pool, [&](const std::exception_ptr& failure) { failures.add(messageOf(failure)); });
    auto job = supervisor.launch([] { throw Cancelled(); });
    job.join();
    EXPECT_FALSE(job.isCancelled());
    EXPECT_EQ(failures.values(), std::vector<std::string>{"cancelled elsewhere"});

    // In a structured scope the failure stops the siblings; taken for a cancellation, it would
    // leave them waiting forever.
    expectEndsWithin("a structured scope with a part that throws Cancelled", [&] {
        auto structured = TaskScope::structured(w.pool);
        auto sibling = structured.async([&] { w.never.wait(); });
        structured.launch([] { throw Cancelled(); });
        EXPECT_THROW(structured.join(), CancelledElsewhere);
        EXPECT_THROW(sibling.await(), CancelledElsewhere) << "the sibling tells why it stopped";
    });
}

TEST(CancellationRuleTest, ASubscriberThatThrowsCancelledHasFailed) {
    World w;
    ManualMainDispatcher main;
    Recorder<std::string> errors;
    const auto onError = [&](const std::exception_ptr& failure) {
        errors.add(messageOf(failure));
    };
    const auto throwing = [](int) {
        throw Cancelled();
    };
    auto onItsThread = w.value.subscribe(throwing, onError);
    auto onTheUiThread = w.value.subscribe(main, throwing, onError);
    w.time.runUntilIdle();
    main.drain();
    w.time.runUntilIdle();
    EXPECT_EQ(errors.values(),
              (std::vector<std::string>{"cancelled elsewhere", "cancelled elsewhere"}));
    EXPECT_FALSE(onItsThread.isActive());
    EXPECT_FALSE(onTheUiThread.isActive());
}

}  // namespace
}  // namespace cartavo::util

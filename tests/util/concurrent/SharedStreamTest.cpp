#include "util/concurrent/SharedStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/AppLog.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::Recorder;

class SharedStreamTest : public ::testing::Test {
protected:
    // The summary of a collection as its use case streams it, noting each start and stop of a
    // collection of it; while `held`, a collection waits before its first query.
    Flow<int> summaries() {
        return Flow<int>([this](const Emitter<int>& out) {
            log.add("upstream started");
            try {
                held.waitFor([](bool h) { return !h; });
                source.flow().collect([&](int v) { out.emit(v); });
            } catch (const Cancelled&) {
                log.add("upstream stopped");
                throw;
            }
        });
    }

    VirtualTime time;
    ElasticThreadPool pool;  // for scopes of the tests
    ManualMainDispatcher main;
    StateValue<int> source{10};
    StateValue<bool> held{false};
    Recorder<std::string> log;
    SharedStream<int> summary{summaries(), time, 0};
};

TEST_F(SharedStreamTest, OneUpstreamCollectionServesEverySubscriber) {
    EXPECT_FALSE(summary.isCollecting()) << "nothing before the first subscriber";
    Recorder<int> first;
    Recorder<int> second;
    held.set(true);
    auto a = summary.flow().subscribe(main, [&](int v) { first.add(v); });
    auto b = summary.flow().subscribe([&](int v) { second.add(v); });
    time.runUntilIdle();
    main.drain();
    held.set(false);
    time.runUntilIdle();
    main.drain();
    source.set(11);
    time.runUntilIdle();
    main.drain();
    EXPECT_EQ(log.values(), std::vector<std::string>{"upstream started"});
    EXPECT_EQ(first.values(), (std::vector<int>{0, 10, 11}));  // the initial value comes first
    EXPECT_EQ(second.values(), (std::vector<int>{0, 10, 11}));
    EXPECT_EQ(summary.value(), 11);
}

TEST_F(SharedStreamTest, TheUpstreamStopsFiveSecondsAfterTheLastSubscriberLeaves) {
    EXPECT_EQ(SHARE_GRACE, 5s);
    auto first = summary.flow().subscribe([](int) {});
    auto second = summary.flow().subscribe([](int) {});
    time.runUntilIdle();
    first.cancel();
    time.advanceBy(10s);
    EXPECT_TRUE(summary.isCollecting()) << "one subscriber is left";
    second.cancel();
    time.advanceBy(4999ms);
    EXPECT_TRUE(summary.isCollecting());
    time.advanceBy(1ms);
    EXPECT_FALSE(summary.isCollecting());
    EXPECT_EQ(log.values(), (std::vector<std::string>{"upstream started", "upstream stopped"}));
}

TEST_F(SharedStreamTest, ASubscriberBackWithinTheGraceTimeFindsItRunning) {
    auto leaving = summary.flow().subscribe([](int) {});
    time.runUntilIdle();
    leaving.cancel();
    time.advanceBy(3s);  // a screen rotated, say
    auto back = summary.flow().subscribe([](int) {});
    time.advanceBy(10s);
    EXPECT_TRUE(summary.isCollecting());
    EXPECT_EQ(log.values(), std::vector<std::string>{"upstream started"});
}

TEST_F(SharedStreamTest, TheLatestValueStaysAndReachesANewSubscriberAtOnce) {
    auto leaving = summary.flow().subscribe([](int) {});
    time.runUntilIdle();
    leaving.cancel();
    time.advanceBy(5s);
    ASSERT_FALSE(summary.isCollecting());
    source.set(12);  // changes while nothing collects
    EXPECT_EQ(summary.value(), 10) << "kept, never reset to the initial value";

    Recorder<int> seen;
    held.set(true);
    auto back = summary.flow().subscribe([&](int v) { seen.add(v); });
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), std::vector<int>{10}) << "before the upstream has answered";
    held.set(false);
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<int>{10, 12}));
    EXPECT_EQ(log.values(), (std::vector<std::string>{"upstream started", "upstream stopped",
                                                      "upstream started"}));
}

TEST_F(SharedStreamTest, TheFirstSubscriberGetsTheInitialValueBeforeTheUpstreamAnswers) {
    // A watcher started with the view model acts on the initial value at once, as the
    // automatic value refresh does on the first currency.
    StateValue<bool> answered(false);
    const Flow<int> slow([&](const Emitter<int>& out) {
        answered.waitFor([](bool a) { return a; });
        out.emit(99);
    });
    SharedStream<int> currency(slow, time, 7);
    Recorder<int> seen;
    auto watcher = currency.flow().subscribe([&](int v) { seen.add(v); });
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), std::vector<int>{7});
    answered.set(true);
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<int>{7, 99}));
}

TEST_F(SharedStreamTest, TheEndOfItsScopeOrOwnerStopsTheUpstreamForGood) {
    auto scope = TaskScope::supervisor(pool);
    SharedStream<int> tied(summaries(), time, 0, SHARE_GRACE, scope.stopToken());
    auto subscription = tied.flow().subscribe([](int) {});
    time.runUntilIdle();
    scope.cancel();
    EXPECT_EQ(log.values(), (std::vector<std::string>{"upstream started", "upstream stopped"}));
    source.set(13);
    Recorder<int> seen;
    auto later = tied.flow().subscribe([&](int v) { seen.add(v); });
    time.advanceBy(10s);
    EXPECT_FALSE(tied.isCollecting());
    EXPECT_EQ(seen.values(), std::vector<int>{10}) << "the latest value, never 13";

    {
        SharedStream<int> member(summaries(), time, 0);
        auto watcher = member.flow().subscribe([](int) {});
        time.runUntilIdle();
    }  // the view model that owns it goes, before the grace time has passed
    EXPECT_EQ(log.values(), (std::vector<std::string>{"upstream started", "upstream stopped",
                                                      "upstream started", "upstream stopped"}));
}

TEST_F(SharedStreamTest, AFailedUpstreamIsLoggedAndCollectedAgainOnlyAfterAStop) {
    AppLog::Capture capture(true);
    const Flow<int> failing([this](const Emitter<int>& out) {
        log.add("upstream started");
        out.emit(source.value());
        throw std::runtime_error("disk gone");
    });
    SharedStream<int> shared(failing, time, 0);
    auto subscription = shared.flow().subscribe([](int) {});
    time.runUntilIdle();
    EXPECT_EQ(shared.value(), 10);
    EXPECT_EQ(capture.lines(),
              std::vector<std::string>{"[SharedStream] the shared upstream failed: disk gone"});
    auto another = shared.flow().subscribe([](int) {});
    time.runUntilIdle();
    EXPECT_EQ(log.size(), 1U) << "not while it is still shared";
    subscription.cancel();
    another.cancel();
    time.advanceBy(5s);
    auto after = shared.flow().subscribe([](int) {});
    time.runUntilIdle();
    EXPECT_EQ(log.size(), 2U) << "again after the stop";
}

}  // namespace
}  // namespace cartavo::util

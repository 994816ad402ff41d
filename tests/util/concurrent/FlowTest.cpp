#include "util/concurrent/Flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/AppLog.h"
#include "util/concurrent/Combine.h"
#include "util/concurrent/Deadlock.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::expectEndsWithin;
using testing::messageOf;
using testing::Recorder;

template <class T>
Flow<T> flowOf(std::vector<T> values) {
    return Flow<T>([values = std::move(values)](const Emitter<T>& out) {
        for (const auto& v : values) out.emit(v);
    });
}

class FlowTest : public ::testing::Test {
protected:
    // Wraps `source` so that the log shows when its producer is stopped.
    template <class T>
    Flow<T> noted(std::string name, Flow<T> source) {
        return Flow<T>([this, name = std::move(name), source](const Emitter<T>& out) {
            try {
                source.collect([&](const T& v) { out.emit(v); });
            } catch (const Cancelled&) {
                log.add(name + " stopped");
                throw;
            }
        });
    }

    VirtualTime time;
    Recorder<std::string> log;
    Recorder<std::string> seen;
};

TEST_F(FlowTest, OperatorsTransformFilterAndDropRepeats) {
    std::vector<int> out;
    flowOf<int>({1, 1, 2, 2, 3, 1, 4, 4})
        .distinctUntilChanged()
        .filter([](int v) { return v != 3; })
        .map([](int v) { return v * 10; })
        .collect([&](int v) { out.push_back(v); });
    EXPECT_EQ(out, (std::vector<int>{10, 20, 10, 40}));
}

TEST_F(FlowTest, AFailureEndsTheStreamAndReachesTheCollector) {
    const Flow<int> failing([](const Emitter<int>& out) {
        out.emit(1);
        throw std::runtime_error("disk gone");
    });
    std::vector<int> out;
    EXPECT_THROW(failing.collect([&](int v) { out.push_back(v); }), std::runtime_error);
    EXPECT_EQ(out, std::vector<int>{1});

    Recorder<std::string> errors;
    auto subscription = failing.subscribe([&](int v) { seen.add(std::to_string(v)); },
                                          [&](std::exception_ptr e) { errors.add(messageOf(e)); });
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), std::vector<std::string>{"1"});
    EXPECT_EQ(errors.values(), std::vector<std::string>{"disk gone"});
    EXPECT_FALSE(subscription.isActive());
}

TEST_F(FlowTest, FirstTakesOneValueAndStopsTheProducer) {
    const Flow<int> counting([](const Emitter<int>& out) {
        for (int i = 1;; ++i) out.emit(i);
    });
    EXPECT_EQ(noted("counter", counting).filter([](int v) { return v > 2; }).first(), 3);
    EXPECT_EQ(log.values(), std::vector<std::string>{"counter stopped"});
    EXPECT_THROW((void)flowOf<int>({}).first(), std::runtime_error);
}

TEST_F(FlowTest, CombineEmitsOnceAllHaveAValueThenForEveryNewValue) {
    StateValue<int> count(1);
    StateValue<std::optional<std::string>> market(std::nullopt);
    StateValue<std::string> currency("USD");
    const auto chosenMarket =
        market.flow().filter([](const auto& m) { return m.has_value(); }).map([](const auto& m) {
            return *m;
        });
    const auto summary = combine(count.flow(), chosenMarket, currency.flow(),
                                 [](int n, const std::string& m, const std::string& c) {
                                     return std::to_string(n) + " " + m + " " + c;
                                 });
    auto subscription = summary.subscribe([&](const std::string& s) { seen.add(s); });
    time.runUntilIdle();
    EXPECT_TRUE(seen.values().empty());  // the market has no value yet
    count.set(2);
    time.runUntilIdle();
    market.set("US");
    time.runUntilIdle();
    currency.set("CAD");
    time.runUntilIdle();
    market.set("CANADA");
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<std::string>{"2 US USD", "2 US CAD", "2 CANADA CAD"}));
}

TEST_F(FlowTest, CombineTakesTwoToFourStreams) {
    StateValue<int> a(1);
    StateValue<int> b(2);
    StateValue<int> c(3);
    StateValue<int> d(4);
    auto sum2 = combine(a.flow(), b.flow(), [](int x, int y) { return x + y; });
    auto sum4 = combine(a.flow(), b.flow(), c.flow(), d.flow(),
                        [](int w, int x, int y, int z) { return w * 1000 + x * 100 + y * 10 + z; });
    EXPECT_EQ(sum2.first(), 3);
    EXPECT_EQ(sum4.first(), 1234);
}

TEST_F(FlowTest, ACombinedStreamEndsWithTheFailureOfASource) {
    StateValue<int> scans(0);
    StateValue<std::string> market("US");
    const auto failingScans = scans.flow().map([](int n) {
        if (n < 0) throw std::runtime_error("query failed");
        return n;
    });
    const auto combined =
        combine(failingScans, noted("market", market.flow()),
                [](int n, const std::string& m) { return std::to_string(n) + m; });
    Recorder<std::string> errors;
    auto subscription = combined.subscribe([&](const std::string& s) { seen.add(s); },
                                           [&](std::exception_ptr e) { errors.add(messageOf(e)); });
    time.runUntilIdle();
    scans.set(-1);
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), std::vector<std::string>{"0US"});
    EXPECT_EQ(errors.values(), std::vector<std::string>{"query failed"});
    EXPECT_EQ(log.values(), std::vector<std::string>{"market stopped"});
    EXPECT_FALSE(subscription.isActive());
    EXPECT_THROW(combined.collect([](const std::string&) {}), std::runtime_error);
}

TEST_F(FlowTest, ASourceCancelledElsewhereEndsTheStreamWithAFailureNeverAHang) {
    ElasticThreadPool pool;
    auto elsewhere = TaskScope::supervisor(pool);
    Signal never;
    const Deferred<int> abandoned = elsewhere.async([&] {
        never.wait();
        return 1;
    });
    elsewhere.cancel();
    struct Source {
        const char* name;
        Flow<int> flow;
    };
    const Source sources[] = {
        {"a source that throws Cancelled though nothing stopped it",
         Flow<int>([](const Emitter<int>& out) {
             out.emit(1);
             throw Cancelled();
         })},
        {"a source awaiting a value cancelled elsewhere",
         Flow<int>([&](const Emitter<int>& out) { out.emit(abandoned.await()); })},
    };
    StateValue<int> other(0);
    for (const auto& source : sources) {
        const struct {
            const char* name;
            std::function<void()> collect;
        } ways[] = {
            {"combine",
             [&] {
                 combine(source.flow, other.flow(), [](int a, int b) {
                     return a + b;
                 }).collect([](int) {});
             }},
            {"latest wins",
             [&] {
                 source.flow.collectLatest([](int) {});
             }},
        };
        for (const auto& way : ways) {
            expectEndsWithin(way.name, [&] {
                EXPECT_THROW(way.collect(), CancelledElsewhere) << source.name << ", " << way.name;
            });
        }
    }
}

TEST_F(FlowTest, LatestWinsCancelsTheWorkOfThePreviousValue) {
    StateValue<int> query(1);
    const auto results =
        query.flow().transformLatest<std::string>([&](int q, const Emitter<std::string>& out) {
            const auto name = "search " + std::to_string(q);
            log.add(name);
            try {
                delay(time, 10s);
            } catch (const Cancelled&) {
                log.add(name + " cancelled");
                throw;
            }
            out.emit("result " + std::to_string(q));
        });
    auto subscription = results.subscribe([&](const std::string& s) { seen.add(s); });
    time.advanceBy(5s);
    query.set(2);
    time.advanceBy(9s);
    EXPECT_EQ(log.values(),
              (std::vector<std::string>{"search 1", "search 1 cancelled", "search 2"}));
    EXPECT_TRUE(seen.values().empty());
    time.advanceBy(1s);
    EXPECT_EQ(seen.values(), std::vector<std::string>{"result 2"});
}

TEST_F(FlowTest, ALatestWinsStreamEndsWithTheFailureOfItsSourceAndStopsTheRun) {
    StateValue<int> query(1);
    const auto results = query.flow()
                             .map([](int q) {
                                 if (q < 0) throw std::runtime_error("query failed");
                                 return q;
                             })
                             .transformLatest<int>([&](int q, const Emitter<int>& out) {
                                 try {
                                     delay(time, 10s);
                                 } catch (const Cancelled&) {
                                     log.add("run " + std::to_string(q) + " stopped");
                                     throw;
                                 }
                                 out.emit(q);
                             });
    Recorder<std::string> errors;
    auto subscription = results.subscribe([&](int v) { seen.add(std::to_string(v)); },
                                          [&](std::exception_ptr e) { errors.add(messageOf(e)); });
    time.advanceBy(1s);
    query.set(-1);
    time.runUntilIdle();
    EXPECT_EQ(log.values(), std::vector<std::string>{"run 1 stopped"});
    EXPECT_EQ(errors.values(), std::vector<std::string>{"query failed"});
    EXPECT_TRUE(seen.values().empty());
    EXPECT_EQ(time.pendingTimers(), 0U);
}

TEST_F(FlowTest, FlatMapLatestFollowsTheStreamOfTheLatestValue) {
    StateValue<bool> useGuide(true);
    StateValue<int> guide(100);
    StateValue<int> listings(200);
    const auto prices = useGuide.flow().flatMapLatest(
        [&](bool g) { return g ? noted("guide", guide.flow()) : listings.flow(); });
    auto subscription = prices.subscribe([&](int v) { seen.add(std::to_string(v)); });
    time.runUntilIdle();
    guide.set(101);
    time.runUntilIdle();
    useGuide.set(false);
    time.runUntilIdle();
    guide.set(102);  // no longer followed
    listings.set(201);
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<std::string>{"100", "101", "200", "201"}));
    EXPECT_EQ(log.values(), std::vector<std::string>{"guide stopped"});
}

TEST_F(FlowTest, EndingASubscriptionStopsTheProducerBeforeItReturns) {
    StateValue<int> value(0);
    auto subscription =
        noted("value", value.flow()).subscribe([&](int v) { seen.add(std::to_string(v)); });
    time.runUntilIdle();
    value.set(1);
    time.runUntilIdle();
    subscription.cancel();
    EXPECT_EQ(log.values(), std::vector<std::string>{"value stopped"});
    value.set(2);
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<std::string>{"0", "1"}));
}

TEST_F(FlowTest, ASubscriptionMayEndItselfFromItsCallback) {
    StateValue<int> value(0);
    Subscription subscription;
    subscription = value.subscribe([&](int v) {
        seen.add(std::to_string(v));
        if (v == 2) subscription.cancel();
    });
    time.runUntilIdle();
    value.set(2);
    time.runUntilIdle();
    value.set(3);
    time.runUntilIdle();
    EXPECT_EQ(seen.values(), (std::vector<std::string>{"0", "2"}));
    EXPECT_FALSE(subscription.isActive());
}

TEST_F(FlowTest, DeliveriesToTheMainDispatcherStopWithTheHandle) {
    ManualMainDispatcher main;
    StateValue<int> value(0);
    Recorder<std::string> errors;
    auto subscription = value.flow().subscribe(
        main, [&](int v) { seen.add(std::to_string(v)); },
        [&](std::exception_ptr e) { errors.add(messageOf(e)); });
    time.runUntilIdle();
    EXPECT_EQ(main.drain(), 1U);
    value.set(1);
    time.runUntilIdle();
    EXPECT_EQ(main.drain(), 1U);
    value.set(2);
    time.runUntilIdle();
    subscription.cancel();  // the delivery of 2 is still queued
    main.drain();
    EXPECT_EQ(seen.values(), (std::vector<std::string>{"0", "1"}));

    // A failure of the callback on the main thread ends the subscription and reaches onError.
    auto failing = value.flow().subscribe(
        main, [](int) { throw std::runtime_error("view gone"); },
        [&](std::exception_ptr e) { errors.add(messageOf(e)); });
    time.runUntilIdle();
    main.drain();
    time.runUntilIdle();
    EXPECT_EQ(errors.values(), std::vector<std::string>{"view gone"});
    EXPECT_FALSE(failing.isActive());
}

TEST_F(FlowTest, ABusyUiThreadGetsTheLatestValueWithOneDeliveryWaiting) {
    ManualMainDispatcher main;
    StateValue<int> value(0);
    auto subscription = value.subscribe(main, [&](int v) { seen.add(std::to_string(v)); });
    time.runUntilIdle();
    for (int v = 1; v <= 1000; ++v) {
        value.set(v);
        time.runUntilIdle();  // each value reaches the subscription before the next is set
    }
    EXPECT_EQ(main.pending(), 1U);
    main.drain();
    EXPECT_EQ(seen.values(), std::vector<std::string>{"1000"});
    value.set(1001);  // a value after the delivery gets a delivery of its own
    time.runUntilIdle();
    EXPECT_EQ(main.drain(), 1U);
    EXPECT_EQ(seen.values(), (std::vector<std::string>{"1000", "1001"}));
}

TEST_F(FlowTest, ASubscriberThatFailsWithoutOnErrorIsLogged) {
    AppLog::Capture capture(true);
    ManualMainDispatcher main;
    StateValue<int> value(0);
    const auto failing = [](const char* why) {
        return [why](int) {
            throw std::runtime_error(why);
        };
    };
    struct Case {
        const char* name;
        std::function<Subscription()> subscribe;
    };
    const Case cases[] = {
        {"a stream's subscriber on the UI thread",
         [&] {
             return value.flow().subscribe(main, failing("view gone"));
         }},
        {"a value's subscriber on the UI thread",
         [&] {
             return value.subscribe(main, failing("label gone"));
         }},
        {"a value's subscriber on the stream's thread",
         [&] {
             return value.subscribe(failing("cache gone"));
         }},
    };
    for (const auto& c : cases) {
        auto subscription = c.subscribe();
        time.runUntilIdle();
        main.drain();
        time.runUntilIdle();
        EXPECT_FALSE(subscription.isActive()) << c.name;
    }
    auto lines = capture.lines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"[Flow] a subscription failed: cache gone",
                                               "[Flow] a subscription failed: label gone",
                                               "[Flow] a subscription failed: view gone"}));
}

}  // namespace
}  // namespace cartavo::util

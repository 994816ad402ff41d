// Streams read through cursors hold no thread while nothing changes: a change stream with many
// subscribers and a screen's state built from nested combines cost io threads only while they
// compute a value.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "util/concurrent/Combine.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::util {
namespace {

using testing::Recorder;

class IdleStreamsTest : public ::testing::Test {
protected:
    // The io threads that jobs hold once everything has settled.
    std::size_t heldIoThreads() {
        time.runUntilIdle();
        return dynamic_cast<ElasticThreadPool&>(Dispatchers::io()).busyThreadCount();
    }

    VirtualTime time;
};

TEST_F(IdleStreamsTest, AHundredSubscribersToAChangeStreamHoldNoThread) {
    StateValue<uint64_t> changes(0);  // a table's change counter, bumped by each commit
    std::atomic<int> queries{0};
    const auto rows = changes.flow().map([&](uint64_t count) {
        ++queries;
        return std::vector<uint64_t>{count};
    });
    const std::size_t before = heldIoThreads();
    std::atomic<int> delivered{0};
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 100; ++i) {
        subscriptions.push_back(rows.subscribe([&](const std::vector<uint64_t>&) { ++delivered; }));
    }
    EXPECT_EQ(heldIoThreads(), before);
    EXPECT_EQ(delivered.load(), 100);
    changes.set(1);
    EXPECT_EQ(heldIoThreads(), before);
    EXPECT_EQ(delivered.load(), 200) << "every subscriber sees the commit";
    EXPECT_EQ(queries.load(), 200) << "and queries once for it";
}

TEST_F(IdleStreamsTest, AScreenOfNestedCombinesHoldsNoThread) {
    struct Stored {
        std::string market = "US";
        std::string theme = "system";
        std::string language = "en";
        bool crashReports = false;
        std::string provider = "gemini";
        std::string gemini = "flash";
        std::string openVlm = "qwen";
        bool operator==(const Stored&) const = default;
    };
    StateValue<Stored> store{Stored{}};
    const auto key = [&](auto read) {
        return store.flow().map(read).distinctUntilChanged();
    };
    // The availability of the on-device model is asked once; its stream then ends.
    const Flow<std::string> onDevice([](const Emitter<std::string>& out) {
        out.emit("none");
        out.emit("ready");
    });
    const auto market =
        combine(key([](const Stored& s) { return s.market; }), onDevice,
                [](const std::string& m, const std::string& d) { return m + "/" + d; });
    const auto appearance = combine(key([](const Stored& s) { return s.theme; }),
                                    key([](const Stored& s) { return s.language; }),
                                    key([](const Stored& s) { return s.crashReports; }),
                                    [](const std::string& t, const std::string& l, bool c) {
                                        return t + "/" + l + (c ? "/reports" : "");
                                    });
    const auto models = combine(key([](const Stored& s) { return s.provider; }),
                                key([](const Stored& s) { return s.gemini; }),
                                key([](const Stored& s) { return s.openVlm; }),
                                [](const std::string& p, const std::string& g,
                                   const std::string& o) { return p + "/" + g + "/" + o; });
    const auto screen = combine(market, appearance, models,
                                [](const std::string& m, const std::string& a,
                                   const std::string& o) { return m + " " + a + " " + o; });

    ManualMainDispatcher main;
    const std::size_t before = heldIoThreads();
    Recorder<std::string> shown;
    auto subscription = screen.subscribe(main, [&](const std::string& s) { shown.add(s); });
    EXPECT_EQ(heldIoThreads(), before);
    main.drain();
    EXPECT_EQ(shown.values(), std::vector<std::string>{"US/ready system/en gemini/flash/qwen"});
    store.update([](Stored s) {
        s.theme = "dark";
        return s;
    });
    EXPECT_EQ(heldIoThreads(), before);
    main.drain();
    EXPECT_EQ(shown.values().back(), "US/ready dark/en gemini/flash/qwen");
}

TEST_F(IdleStreamsTest, EndingASubscriptionWaitsForTheQueryInProgress) {
    StateValue<int> changes(0);
    Signal slowDisk;
    Recorder<std::string> log;
    const auto rows = changes.flow().map([&](int count) {
        if (count > 0) {
            try {
                slowDisk.wait();
            } catch (const Cancelled&) {
                log.add("query stopped");
                throw;
            }
        }
        return count;
    });
    auto subscription = rows.subscribe([&](int count) { log.add(std::to_string(count)); });
    time.runUntilIdle();
    changes.set(1);  // the query now waits for the disk
    time.runUntilIdle();
    subscription.cancel();
    EXPECT_EQ(log.values(), (std::vector<std::string>{"0", "query stopped"}));
    changes.set(2);
    time.runUntilIdle();
    EXPECT_EQ(log.size(), 2U) << "nothing after the end";
}

}  // namespace
}  // namespace cartavo::util

#include "presentation/components/WhileSubscribed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;

// Stored data as a stream: it emits the stored value and every change, and counts how often it
// was started.
struct Stored {
    util::Flow<int> flow() {
        return util::Flow<int>([this](const util::Emitter<int>& out) {
            ++starts;
            value.flow().collect([&](int v) { out.emit(v); });
        });
    }
    util::StateValue<int> value{1};
    std::atomic<int> starts{0};
};

struct Fixture {
    Fixture() : shared(scope, time, stored.flow(), 0) {}

    std::vector<int> seen;
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    Stored stored;
    WhileSubscribed<int> shared;
    // Last: its jobs end before the rest goes.
    util::TaskScope scope = util::TaskScope::supervisor(util::Dispatchers::io());

    WhileSubscribed<int>::Observation observe() {
        return shared.observe(main, [this](int v) { seen.push_back(v); });
    }
    void settle(std::chrono::milliseconds by = 0ms) {
        time.advanceBy(by);
        main.drain();
    }
};

TEST(WhileSubscribedTest, StartsWithTheFirstObserver) {
    Fixture f;
    f.settle();
    EXPECT_EQ(f.stored.starts, 0);
    EXPECT_FALSE(f.shared.isCollecting());
    EXPECT_EQ(f.shared.value(), 0);

    auto observation = f.observe();
    f.settle();
    EXPECT_EQ(f.stored.starts, 1);
    EXPECT_EQ(f.shared.value(), 1);
    f.stored.value.set(2);
    f.settle();
    EXPECT_EQ(f.seen.back(), 2);
    auto second = f.observe();
    f.settle();
    EXPECT_EQ(f.stored.starts, 1);
}

TEST(WhileSubscribedTest, AnObserverBackWithinTheDelayFindsItRunning) {
    Fixture f;
    auto observation = f.observe();
    f.settle();
    observation.reset();
    f.settle(3s);
    EXPECT_TRUE(f.shared.isCollecting());
    observation = f.observe();
    f.settle(10s);
    EXPECT_TRUE(f.shared.isCollecting());
    EXPECT_EQ(f.stored.starts, 1);
}

TEST(WhileSubscribedTest, StopsAfterTheDelayAndKeepsTheLastValue) {
    Fixture f;
    auto observation = f.observe();
    f.settle();
    f.stored.value.set(5);
    f.settle();
    observation.reset();
    f.settle(4999ms);
    EXPECT_TRUE(f.shared.isCollecting());
    f.settle(1ms);
    EXPECT_FALSE(f.shared.isCollecting());

    // Changes while stopped are not seen until the upstream runs again.
    f.stored.value.set(7);
    f.settle(10s);
    EXPECT_EQ(f.shared.value(), 5);
    f.seen.clear();
    observation = f.observe();
    f.main.runUntil([&] { return !f.seen.empty(); });
    // At once the last known value (or already the fresh one: values are conflated), never the
    // initial 0.
    EXPECT_TRUE(f.seen.front() == 5 || f.seen.front() == 7) << f.seen.front();
    f.settle();
    EXPECT_EQ(f.seen.back(), 7);
    EXPECT_EQ(f.stored.starts, 2);
}

}  // namespace
}  // namespace cartavo::presentation

// The store's rules, shared by every backend: value kinds, atomic edits, and streams that give the
// current value and then each change once.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/settings/InMemoryKeyValueStore.h"
#include "support/FlowRecorder.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data {
namespace {

using testing::FlowRecorder;

class KeyValueStoreTest : public ::testing::Test {
protected:
    util::VirtualTime time;
    InMemoryKeyValueStore store;
};

TEST_F(KeyValueStoreTest, EachKindReadsBackAndAMissingKeyGivesItsDefault) {
    EXPECT_EQ(store.getString("t"), std::nullopt);
    EXPECT_EQ(store.getString("t", "fallback"), "fallback");
    EXPECT_EQ(store.getLong("n"), std::nullopt);
    EXPECT_TRUE(store.getBool("b", true));
    EXPECT_FALSE(store.has("t"));

    store.putString("t", "");
    store.putLong("n", INT64_MIN);
    store.putBool("b", false);
    EXPECT_EQ(store.getString("t", "fallback"), "") << "an empty text is a value";
    EXPECT_TRUE(store.has("t"));
    EXPECT_EQ(store.getLong("n"), INT64_MIN);
    EXPECT_FALSE(store.getBool("b", true));

    store.remove("n");
    store.remove("never-written");
    EXPECT_FALSE(store.has("n"));
}

TEST_F(KeyValueStoreTest, AValueOfAnotherKindReadsAsMissing) {
    const struct Case {
        const char* stored;
        std::optional<int64_t> asLong;
        bool asBoolDefaultTrue;
    } cases[] = {
        {"42", 42, true},
        {"-7", -7, true},
        {"", std::nullopt, true},
        {" 42", std::nullopt, true},
        {"42x", std::nullopt, true},
        {"9223372036854775808", std::nullopt, true},  // one past the largest integer
        {"false", std::nullopt, false},
        {"TRUE", std::nullopt, true},
    };
    for (const Case& c : cases) {
        store.putString("k", c.stored);
        EXPECT_EQ(store.getLong("k"), c.asLong) << c.stored;
        EXPECT_EQ(store.getBool("k", true), c.asBoolDefaultTrue) << c.stored;
    }
    store.putLong("k", 5);
    EXPECT_EQ(store.getString("k"), "5") << "integers are kept in decimal";
}

TEST_F(KeyValueStoreTest, AStreamGivesTheCurrentValueThenEachChangeOnce) {
    store.putString("market", "UK");
    FlowRecorder<std::string> markets(store.observeString("market", "US"));
    FlowRecorder<std::optional<int64_t>> starts(store.observeLong("start"));
    time.runUntilIdle();

    store.putString("market", "UK");
    store.putString("other", "x");
    time.runUntilIdle();
    store.putString("market", "GERMANY");
    time.runUntilIdle();
    store.remove("market");
    time.runUntilIdle();
    store.putLong("start", 9);
    time.runUntilIdle();

    EXPECT_EQ(markets.values(), (std::vector<std::string>{"UK", "GERMANY", "US"}));
    EXPECT_EQ(starts.values(), (std::vector<std::optional<int64_t>>{std::nullopt, 9}));
}

TEST_F(KeyValueStoreTest, AnEditIsSeenWholeOrNotAtAll) {
    store.edit([](KeyValueStore::Edit& e) {
        e.putLong("cents", 0);
        e.putString("currency", "C0");
    });
    std::atomic<int> mixed{0};
    std::atomic<int> seen{0};
    auto pairs = store.observe([](const KeyValueStore::Reader& r) {
        return std::pair(r.getLong("cents"), r.getString("currency"));
    });
    auto subscription = pairs.subscribe([&](const auto& pair) {
        ++seen;
        if (!pair.first || "C" + std::to_string(*pair.first) != pair.second) ++mixed;
    });
    std::thread writer([&] {
        for (int i = 1; i <= 2000; ++i) {
            store.edit([&](KeyValueStore::Edit& e) {
                e.putString("currency", "C" + std::to_string(i));
                e.putLong("cents", i);
            });
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const auto [cents, currency] = store.read([](const KeyValueStore::Reader& r) {
            return std::pair(r.getLong("cents"), r.getString("currency"));
        });
        if ("C" + std::to_string(cents.value_or(-1)) != currency) ++mixed;
    }
    writer.join();
    time.runUntilIdle();
    EXPECT_EQ(mixed, 0);
    EXPECT_GE(seen, 1);
    EXPECT_EQ(store.getString("currency"), "C2000");
}

TEST_F(KeyValueStoreTest, UpdatesReadAndWriteAsOneStep) {
    constexpr int THREADS = 8;
    constexpr int EACH = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < EACH; ++i) {
                store.update([](const KeyValueStore::Reader& r, KeyValueStore::Edit& e) {
                    e.putLong("count", r.getLong("count").value_or(0) + 1);
                });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(store.getLong("count"), THREADS * EACH);

    const auto saves = store.saveCount();
    store.update([](const KeyValueStore::Reader&, KeyValueStore::Edit&) {});
    EXPECT_EQ(store.saveCount(), saves) << "an update that changes nothing saves nothing";
}

}  // namespace
}  // namespace cartavo::data

// The examples of the kit's README, compiled and run. Each stretch between "[readme NAME]" and
// "[/readme]" is quoted there word for word (KitReadmeTest checks it); the stand-ins around them
// are as small as the examples allow.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Combine.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"
#include "util/text/Unicode.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::Recorder;

// One price source: the price of a game in cents, or a failure.
using PriceSource = std::function<int64_t(const std::string& game)>;
// A source's answer: its price, or why it has none.
using SourceOutcome = std::variant<int64_t, std::string>;

struct Prices {
    SourceOutcome guide;
    SourceOutcome listings;
};

// [readme parallel]
Prices pricesFor(const PriceSource& guide, const PriceSource& listings, const std::string& game) {
    auto outcome = [&game](const PriceSource& source) {
        return recoverFailure(
            [&] { return SourceOutcome{source(game)}; },
            [](const std::exception& error) { return SourceOutcome{std::string(error.what())}; });
    };
    auto [fromGuide, fromListings] = parallel(
        Dispatchers::io(), [&] { return outcome(guide); }, [&] { return outcome(listings); });
    return Prices{std::move(fromGuide), std::move(fromListings)};
}
// [/readme]

TEST(KitExamplesTest, BothSourcesAreAskedAndAFailingOneIsAnEntryOfTheAnswer) {
    const PriceSource guide = [](const std::string&) -> int64_t {
        return 1999;
    };
    const PriceSource listings = [](const std::string&) -> int64_t {
        throw std::runtime_error("HTTP 503");
    };
    const Prices prices = pricesFor(guide, listings, "Tetris");
    EXPECT_EQ(prices.guide, SourceOutcome{1999});
    EXPECT_EQ(prices.listings, SourceOutcome{std::string("HTTP 503")});
}

// A table of scanned titles with its change counter, bumped by every commit that touches it.
class ScanTable {
public:
    // [readme changeStream]
    Flow<std::vector<std::string>> observeAll() const {
        return changes_.flow().map([this](uint64_t) { return queryAll(); });
    }
    // [/readme]

    void insert(std::string title) {
        {
            std::lock_guard lock(mutex_);
            rows_.push_back(std::move(title));
        }
        changes_.update([](uint64_t n) { return n + 1; });
    }

private:
    std::vector<std::string> queryAll() const {
        std::lock_guard lock(mutex_);
        return rows_;
    }

    mutable std::mutex mutex_;
    std::vector<std::string> rows_;
    StateValue<uint64_t> changes_{0};
};

TEST(KitExamplesTest, AChangeStreamRunsItsQueryAgainAfterACommit) {
    VirtualTime time;
    ScanTable table;
    Recorder<std::vector<std::string>> seen;
    auto watch = table.observeAll().subscribe([&](const auto& rows) { seen.add(rows); });
    time.runUntilIdle();
    table.insert("Tetris");
    time.runUntilIdle();
    using Rows = std::vector<std::string>;
    EXPECT_EQ(seen.values(), (std::vector<Rows>{{}, {"Tetris"}}));
}

// [readme combine]
Flow<std::string> lotLine(const Flow<int>& games, const Flow<std::string>& currency) {
    return combine(games, currency,
                   [](int count, const std::string& code) {
                       return std::to_string(count) + " games in " + code;
                   })
        .distinctUntilChanged();
}
// [/readme]

TEST(KitExamplesTest, ACombinedStreamFollowsEachSource) {
    VirtualTime time;
    StateValue<int> games(0);
    StateValue<std::string> currency("USD");
    Recorder<std::string> lines;
    auto watch =
        lotLine(games.flow(), currency.flow()).subscribe([&](const auto& l) { lines.add(l); });
    time.runUntilIdle();
    games.set(2);
    time.runUntilIdle();
    currency.set("EUR");
    time.runUntilIdle();
    EXPECT_EQ(lines.values(),
              (std::vector<std::string>{"0 games in USD", "2 games in USD", "2 games in EUR"}));
}

using Search = std::function<Flow<std::vector<std::string>>(const std::string& query)>;

// [readme debounce]
Flow<std::vector<std::string>> searchAsTyped(const StateValue<std::string>& query,
                                             const TimeSource& time, const Search& search) {
    return query.flow()
        .debounce(time, [](const std::string& q) { return isBlank(q) ? 0ms : 200ms; })
        .distinctUntilChanged()
        .flatMapLatest(search);  // a new query cancels the search of the one before
}
// [/readme]

TEST(KitExamplesTest, ATypedQueryIsSearchedOnceItHasStood) {
    VirtualTime time;
    StateValue<std::string> query("");
    Recorder<std::string> searched;
    const Search search = [&](const std::string& q) {
        searched.add(q);
        return Flow<std::vector<std::string>>::of({q});
    };
    auto results = searchAsTyped(query, time, search).subscribe([](const auto&) {});
    time.runUntilIdle();
    ASSERT_EQ(searched.values(), std::vector<std::string>{""}) << "a blank query passes at once";
    // [readme virtualTime]
    query.set("mar");
    time.advanceBy(199ms);
    EXPECT_EQ(searched.size(), 1U);  // nothing has passed yet
    time.advanceBy(1ms);
    EXPECT_EQ(searched.values().back(), "mar");  // "mar" has passed, and its search has run
    // [/readme]
}

}  // namespace
}  // namespace cartavo::util

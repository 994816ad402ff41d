#include "domain/model/AskingShares.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "domain/model/LotSummary.h"

namespace cartavo::domain {
namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();

ScannedGame game(int64_t id, std::optional<int64_t> cents, const char* currency = "USD") {
    ScannedGame g{.id = id, .recognizedGame = {.title = "Game", .platform = "NES"}};
    if (cents) g.priceSnapshot = PriceSnapshot{.cents = *cents, .currency = currency};
    return g;
}

using Shares = std::vector<std::pair<int64_t, int64_t>>;

TEST(AskingSharesTest, LargestRemainderSplits) {
    struct Case {
        const char* name;
        int64_t asking;
        std::vector<ScannedGame> games;
        Shares expected;
    };
    const Case cases[] = {
        {"proportional, the cent to the largest remainder",
         1000,
         {game(1, 100), game(2, 200), game(3, 300)},
         {{1, 167}, {2, 333}, {3, 500}}},
        {"all unpriced: even split, the cent to the first",
         1000,
         {game(1, {}), game(2, {}), game(3, {})},
         {{1, 334}, {2, 333}, {3, 333}}},
        {"priced in another currency counts as unpriced",
         1000,
         {game(1, 100, "EUR"), game(2, 200, "EUR"), game(3, 300, "EUR")},
         {{1, 334}, {2, 333}, {3, 333}}},
        {"an unpriced game between priced ones gets nothing",
         1000,
         {game(1, 500), game(2, {}), game(3, 500)},
         {{1, 500}, {3, 500}}},
        {"asking 0 gives every weighted game 0", 0, {game(1, 100), game(2, 300)}, {{1, 0}, {2, 0}}},
        {"prices of 0 do not count as priced",
         10,
         {game(1, 0), game(2, 0), game(3, {})},
         {{1, 4}, {2, 3}, {3, 3}}},
        {"a negative price takes no part",
         90,
         {game(1, -500), game(2, 100), game(3, 200)},
         {{2, 30}, {3, 60}}},
        {"a repeated scan keeps its first place and takes the later price",
         400,
         {game(7, 100), game(8, 100), game(7, 300)},
         {{7, 300}, {8, 100}}},
        {"equal remainders: earlier games first",
         2,
         {game(1, 1), game(2, 1), game(3, 1)},
         {{1, 1}, {2, 1}, {3, 0}}},
    };
    for (const auto& c : cases) {
        const AskingShares shares = shareOfAsking(c.asking, c.games, "USD");
        EXPECT_EQ(shares.entries, c.expected) << c.name;
        int64_t sum = 0;
        for (const auto& e : shares.entries) sum += e.second;
        EXPECT_EQ(sum, c.asking) << c.name;
    }
}

TEST(AskingSharesTest, NoSharesWithoutGamesOrForANegativeAsking) {
    EXPECT_TRUE(shareOfAsking(-1, {game(1, 100)}, "USD").empty());
    EXPECT_TRUE(shareOfAsking(1000, {}, "USD").empty());
}

TEST(AskingSharesTest, LookupByScan) {
    const AskingShares shares =
        shareOfAsking(1000, {game(1, 500), game(2, {}), game(3, 500)}, "USD");
    EXPECT_EQ(shares.get(3), 500);
    EXPECT_EQ(shares.get(2), std::nullopt);
}

TEST(AskingSharesTest, ExtremeAmountsDoNotOverflow) {
    // weight x asking is far beyond 64 bits here; the split must still be exact.
    const AskingShares shares = shareOfAsking(MAX, {game(1, MAX), game(2, MAX), game(3, 1)}, "USD");
    ASSERT_EQ(shares.size(), 3u);
    // Floors MAX/2, MAX/2 and 0; the one cent left goes to the tiny game, whose remainder is
    // the largest.
    EXPECT_EQ(shares.get(1), MAX / 2);
    EXPECT_EQ(shares.get(2), MAX / 2);
    EXPECT_EQ(shares.get(3), 1);

    // A total weight beyond 64 bits.
    std::vector<ScannedGame> many;
    for (int64_t id = 0; id < 5; ++id) many.push_back(game(id, MAX));
    const AskingShares even = shareOfAsking(1001, many, "USD");
    EXPECT_EQ(even.entries, (Shares{{0, 201}, {1, 200}, {2, 200}, {3, 200}, {4, 200}}));
}

TEST(LotSummaryTest, Margin) {
    LotSummary lot{.payoutCents = 5000, .currency = "USD", .askingCents = 4500};
    EXPECT_EQ(lot.marginCents(), 500);
    lot.payoutCents = 4000;
    EXPECT_EQ(lot.marginCents(), -500);
    lot.askingCents.reset();
    EXPECT_EQ(lot.marginCents(), std::nullopt);
    lot.payoutCents = std::numeric_limits<int64_t>::min();
    lot.askingCents = 1;
    EXPECT_EQ(lot.marginCents(), std::numeric_limits<int64_t>::min());
}

}  // namespace
}  // namespace cartavo::domain

#include "domain/repository/OwnedMerge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace cartavo::domain {
namespace {

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();

TEST(OwnedMergeTest, MergedCopiesKeepTheTotalPaid) {
    struct Case {
        const char* name;
        PricePaid held;
        int64_t heldQuantity;
        PricePaid added;
        int64_t addedCopies;
        PricePaid merged;
    };
    const Case cases[] = {
        {"two shares of one lot", {100, "USD"}, 1, {300, "USD"}, 1, {200, "USD"}},
        {"weighted by the copies", {1000, "EUR"}, 3, {2000, "EUR"}, 1, {1250, "EUR"}},
        {"half a cent rounds up", {100, "USD"}, 1, {301, "USD"}, 1, {201, "USD"}},
        {"below half a cent rounds down", {100, "USD"}, 2, {101, "USD"}, 1, {100, "USD"}},
        {"only the held price is known", {500, "USD"}, 1, {std::nullopt, "EUR"}, 1, {500, "USD"}},
        {"only the added price is known", {std::nullopt, "USD"}, 2, {300, "EUR"}, 1, {300, "EUR"}},
        {"no price on either side",
         {std::nullopt, "USD"},
         1,
         {std::nullopt, "EUR"},
         1,
         {std::nullopt, "EUR"}},
        {"two currencies are never mixed", {500, "USD"}, 1, {300, "EUR"}, 1, {500, "USD"}},
        {"currencies compare exactly", {500, "USD"}, 1, {300, "usd"}, 1, {500, "USD"}},
        {"held copies of quantity 0 weigh nothing", {500, "USD"}, 0, {300, "USD"}, 2, {300, "USD"}},
        {"a negative quantity weighs nothing", {500, "USD"}, -4, {300, "USD"}, 1, {300, "USD"}},
        {"nothing to weigh keeps the held price", {500, "USD"}, 0, {300, "USD"}, 0, {500, "USD"}},
        {"a free copy lowers the mean", {999, "USD"}, 1, {0, "USD"}, 2, {333, "USD"}},
        {"near the limit nothing overflows",
         {MAX - 1, "USD"},
         2'000'000'000,
         {MAX, "USD"},
         1,
         {MAX - 1, "USD"}},
        {"at the limit", {MAX, "USD"}, 2'000'000'000, {MAX, "USD"}, 2'000'000'000, {MAX, "USD"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mergePricePaid(c.held, c.heldQuantity, c.added, c.addedCopies), c.merged)
            << c.name;
    }
}

}  // namespace
}  // namespace cartavo::domain

// The stored form of id sets: forgiving when read, clean when written.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "data/settings/IdList.h"

namespace cartavo::data {
namespace {

TEST(IdListTest, ReadingKeepsEveryValidNumberAndSkipsTheRest) {
    const struct Case {
        const char* name;
        const char* text;
        std::set<int64_t> ids;
    } cases[] = {
        {"clean", "12,15,40", {12, 15, 40}},
        {"empty", "", {}},
        {"stray-blanks-empty-piece-letter-repeat", " 7,,a,9,7", {7, 9}},
        {"white-space-around", "\t3 , 4\n", {3, 4}},
        {"signs", "+5,-6,+,-", {5, -6}},
        {"too-large-for-64-bits", "9223372036854775807,9223372036854775808", {INT64_MAX}},
        {"number-with-tail", "12a,1.5,0x10,8", {8}},
        {"only-commas", ",,,", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(IdList::parse(c.text), c.ids) << c.name;
}

TEST(IdListTest, WritingGivesEachIdOnceWithoutSpaces) {
    EXPECT_EQ(IdList::format({40, 12, 15}), "12,15,40");
    EXPECT_EQ(IdList::format({}), "");
    EXPECT_EQ(IdList::format({-1, INT64_MAX}), "-1,9223372036854775807");
    EXPECT_EQ(IdList::parse(IdList::format({1, 2, 3})), (std::set<int64_t>{1, 2, 3}));
}

}  // namespace
}  // namespace cartavo::data

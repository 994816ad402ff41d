#include "util/json/detail/ChildCounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cartavo::util::json::detail {
namespace {

std::vector<uint32_t> countsOf(const std::string& text, int maxDepth = 256) {
    return childCounts(text.data(), text.data() + text.size(), maxDepth);
}

TEST(ChildCountsTest, CountsTheChildrenOfEachContainerInOpeningOrder) {
    struct Case {
        const char* name;
        std::string json;
        std::vector<uint32_t> counts;
    };
    const Case cases[] = {
        {"a scalar", "42", {}},
        {"empty containers", "[[],{},[ ]]", {3, 0, 0, 0}},
        {"nested", R"({"a":[1,[2,3]],"b":{"c":4}})", {2, 2, 2, 1}},
        {"commas and brackets in texts", R"(["a,[b", "\",]", "\\"])", {3}},
        {"a long run of numbers in words",
         "[10,200,3000,40000,500000,6,70,800,9000,1,22,333]",
         {12}},
        {"signs, fractions and exponents",
         "[1e5,-2.5E-3,+4,0.5,1e+10,-0,99999999999,1,2,3,/]",
         {11}},
        {"bare words", "[Y,_,y,null,true]", {5}},
        {"white space", "[ 1 ,\n2\t, 3 ]", {3}},
    };
    for (const auto& c : cases) EXPECT_EQ(countsOf(c.json), c.counts) << c.name;
}

TEST(ChildCountsTest, CommasWithoutValuesReserveNothing) {
    // A hostile text of commas must not make the reader reserve room for values it never holds.
    const std::string commas = "[" + std::string(100'000, ',') + "]";
    EXPECT_EQ(countsOf(commas), std::vector<uint32_t>{0});
    EXPECT_EQ(countsOf("[1,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,2]"), std::vector<uint32_t>{2});
    EXPECT_EQ(countsOf("[:,:,:,:,:,:,:,:,:,:,:,:]"), std::vector<uint32_t>{0});
}

TEST(ChildCountsTest, StopsWhereTheReaderWouldFail) {
    EXPECT_EQ(countsOf("[[[[1]]]]", 2), (std::vector<uint32_t>{0, 0}));  // too deep
    EXPECT_EQ(countsOf("[1]]]][2]"), std::vector<uint32_t>{1});  // closes more than it opened
    EXPECT_EQ(countsOf("1,[2]"), std::vector<uint32_t>{});       // a comma outside any container
    EXPECT_EQ(countsOf("[\"unterminated, [1]"), std::vector<uint32_t>{0});
}

}  // namespace
}  // namespace cartavo::util::json::detail

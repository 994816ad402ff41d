#include "data/igdb/IgdbImageUrl.h"

#include <gtest/gtest.h>

namespace cartavo::data {
namespace {

TEST(IgdbImageUrlTest, AddressesOfTheThreeSizes) {
    EXPECT_EQ(IgdbImageUrl::coverBig("co1abc"),
              "https://images.igdb.com/igdb/image/upload/t_cover_big/co1abc.jpg");
    EXPECT_EQ(IgdbImageUrl::coverSmall("co1abc"),
              "https://images.igdb.com/igdb/image/upload/t_cover_small/co1abc.jpg");
    EXPECT_EQ(IgdbImageUrl::screenshot("sc9"),
              "https://images.igdb.com/igdb/image/upload/t_screenshot_med/sc9.jpg");
}

TEST(IgdbImageUrlTest, NoAddressWithoutAnIdentifierAndTheIdentifierAsItIs) {
    EXPECT_EQ(IgdbImageUrl::coverSmall(std::nullopt), std::nullopt);
    EXPECT_EQ(IgdbImageUrl::coverSmall(""), std::nullopt);
    EXPECT_EQ(IgdbImageUrl::coverSmall(" \t "), std::nullopt);
    EXPECT_EQ(IgdbImageUrl::coverSmall("co1 "),
              "https://images.igdb.com/igdb/image/upload/t_cover_small/co1 .jpg");
}

}  // namespace
}  // namespace cartavo::data

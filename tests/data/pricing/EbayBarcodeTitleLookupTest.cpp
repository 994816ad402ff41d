// Marketplace titles of a barcode as recognition hints, against a fake eBay.

#include "data/pricing/ebay/EbayBarcodeTitleLookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/pricing/MarketServices.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using Titles = std::vector<std::string>;
namespace ebay = testing::ebay;

const std::string SEARCH{ebay::SEARCH_PATH};

std::vector<ebay::Item> titled(const std::vector<std::string>& titles) {
    std::vector<ebay::Item> items;
    for (const std::string& t : titles) items.push_back({.title = t, .price = "5.00"});
    return items;
}

class EbayBarcodeTitleLookupTest : public ::testing::Test {
protected:
    MarketServices s;
    EbayBarcodeTitleLookup lookup{s.ebay};
};

TEST_F(EbayBarcodeTitleLookupTest, NotConfiguredSendsNothing) {
    s.keys.setKeys(domain::ApiKeys{.ebayCertId = "cert"});
    EXPECT_EQ(lookup.titlesFor("045496630119"), Titles{});
    EXPECT_TRUE(s.ebayServer.requests().empty());
}

TEST_F(EbayBarcodeTitleLookupTest, FiveDistinctTitlesOfTheFirstTenListings) {
    s.ebayServer.answer(
        "GET", SEARCH,
        ebay::searchReply(titled({" Tetris  ", "TETRIS", "   ", "Tetris (Game Boy)", "Tetris GB",
                                  "tetris gb ", "Tetris DX", "Tetris Nintendo", "Tetris boxed",
                                  "Tetris PAL", "Tetris 11th", "Tetris 12th"})));

    EXPECT_EQ(lookup.titlesFor("045496630119"),
              (Titles{"Tetris", "Tetris (Game Boy)", "Tetris GB", "Tetris DX", "Tetris Nintendo"}));
    const auto sent = s.ebayServer.requestsTo(SEARCH).at(0);
    EXPECT_EQ(sent.parameter("gtin"), "045496630119");
    EXPECT_EQ(sent.parameter("q"), std::nullopt);
    EXPECT_EQ(sent.parameter("limit"), "50");
}

TEST_F(EbayBarcodeTitleLookupTest, TheEleventhListingIsNeverLookedAt) {
    s.ebayServer.answer("GET", SEARCH,
                        ebay::searchReply(titled({"a", "A", "a ", "b", "B", "b", "c", "c", "c", "c",
                                                  "new 11", "new 12"})));
    EXPECT_EQ(lookup.titlesFor("1"), (Titles{"a", "b", "c"}));
}

TEST_F(EbayBarcodeTitleLookupTest, DuringAPauseOnlyTheMemoGivesTitles) {
    s.ebayServer.answer("GET", SEARCH, ebay::searchReply(titled({"Tetris"})));
    EXPECT_EQ(lookup.titlesFor("remembered"), Titles{"Tetris"});
    s.ebayServer.rateLimited("GET", SEARCH, "600");
    EXPECT_EQ(lookup.titlesFor("refused"), Titles{});
    const std::size_t sent = s.ebaySearches();

    EXPECT_EQ(lookup.titlesFor("another"), Titles{});
    EXPECT_EQ(lookup.titlesFor("remembered"), Titles{"Tetris"});
    EXPECT_EQ(s.ebaySearches(), sent);
}

}  // namespace
}  // namespace cartavo::data

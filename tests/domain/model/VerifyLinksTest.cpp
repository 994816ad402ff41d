#include "domain/model/VerifyLinks.h"

#include <gtest/gtest.h>

namespace cartavo::domain {
namespace {

TEST(VerifyLinksTest, EncodesTheQuery) {
    struct Case {
        const char* query;
        const char* encoded;
    };
    const Case cases[] = {
        {"  Super Mario World SNES ", "Super+Mario+World+SNES"},
        {"a&b+c/d*e%f~g", "a%26b%2Bc%2Fd%2Ae%25f~g"},
        {"Pok\u00e9mon", "Pok%C3%A9mon"},
        {"A-z_0.9", "A-z_0.9"},
        {"\xF0\x9F\x8E\xAE", "%F0%9F%8E%AE"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            VerifyLinks::priceCharting(c.query),
            std::string("https://www.pricecharting.com/search-products?type=prices&q=") + c.encoded)
            << c.query;
    }
}

TEST(VerifyLinksTest, EbaySoldUsesTheMarketHost) {
    EXPECT_EQ(
        VerifyLinks::ebaySold("Zelda NES", Market::US),
        "https://www.ebay.com/sch/i.html?_nkw=Zelda+NES&_sacat=139973&LH_Sold=1&LH_Complete=1");
    EXPECT_EQ(VerifyLinks::ebaySold(" ", Market::UK),
              "https://www.ebay.co.uk/sch/i.html?_nkw=&_sacat=139973&LH_Sold=1&LH_Complete=1");
    EXPECT_EQ(
        VerifyLinks::ebaySold("caf\u00e9", Market::FRANCE),
        "https://www.ebay.fr/sch/i.html?_nkw=caf%C3%A9&_sacat=139973&LH_Sold=1&LH_Complete=1");
}

}  // namespace
}  // namespace cartavo::domain

#include "data/recognition/barcode/Gtin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/recognition/barcode/BarcodeSymbol.h"
#include "data/recognition/barcode/BarcodeTitleLookup.h"

namespace cartavo::data {
namespace {

struct Case {
    const char* name;
    std::optional<std::string> raw;
    bool isUpcE;
    std::optional<std::string> expected;
};

TEST(GtinTest, NormalizeRaw) {
    const Case cases[] = {
        // UPC-E: one payload per row of the zero-suppression table.
        {"UPC-E, sixth digit 0", "01234505", true, "012000003455"},
        {"UPC-E, sixth digit 1", "01234514", true, "012100003454"},
        {"UPC-E, sixth digit 2", "01234523", true, "012200003453"},
        {"UPC-E, sixth digit 3", "01234531", true, "012300000451"},
        {"UPC-E, sixth digit 4", "01234543", true, "012340000053"},
        {"UPC-E, sixth digit 7", "01234572", true, "012345000072"},
        {"UPC-E, number system 1", "19876597", true, "198765000097"},
        {"UPC-E, wrong check digit", "01234506", true, std::nullopt},
        {"UPC-E, number system 2", "21234572", true, std::nullopt},
        {"UPC-E, number system 9 though a valid EAN-8", "96385074", true, std::nullopt},
        {"UPC-E digits as EAN-8, checks coincide", "01234572", false, "01234572"},
        {"UPC-E digits as EAN-8, checks differ", "04252614", false, std::nullopt},
        {"UPC-E flag with 13 digits", "4006381333931", true, "4006381333931"},
        {"EAN-8", "96385074", false, "96385074"},
        {"EAN-13", "4006381333931", false, "4006381333931"},
        {"EAN-13 with wrong check digit", "4006381333932", false, std::nullopt},
        {"13 digits from 0: the UPC-A", "0036000291452", false, "036000291452"},
        {"13 digits from 0 with wrong check digit", "0036000291453", false, std::nullopt},
        {"UPC-A", "036000291452", false, "036000291452"},
        {"GTIN-14 keeps its zeros", "00012345678905", false, "00012345678905"},
        {"separators", "4 006381-333931", false, "4006381333931"},
        {"letters and control characters",
         "EAN\t4006381\x01"
         "333931\n",
         false, "4006381333931"},
        {"9 digits", "123456789", false, std::nullopt},
        {"10 digits", "1234567890", false, std::nullopt},
        {"11 digits", "12345678901", false, std::nullopt},
        {"7 digits", "1234567", false, std::nullopt},
        {"15 digits", "000012345678905", false, std::nullopt},
        {"no digits", "ABC", false, std::nullopt},
        {"empty", "", false, std::nullopt},
        {"absent", std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gtin::normalizeRaw(c.raw, c.isUpcE), c.expected);
    }
}

TEST(GtinTest, CheckDigit) {
    const struct {
        const char* code;
        bool valid;
    } cases[] = {
        {"96385074", true},      {"96385075", false},      {"036000291452", true},
        {"4006381333931", true}, {"00012345678905", true}, {"00000000", true},
        {"9638507", false},  // seven characters
        {"9638 5074", false},    {"96385O74", false},      {"", false},
        {"-96385074", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Gtin::hasValidCheckDigit(c.code), c.valid);
    }
}

TEST(GtinTest, FirstSymbolThatNormalisesWins) {
    const std::vector<BarcodeSymbol> symbols{
        {std::nullopt, false},     // no payload
        {"4006381333932", false},  // wrong check digit
        {"01234572", true},        // UPC-E
        {"4006381333931", false},  // valid, but after the one above
    };
    EXPECT_EQ(firstGtin(symbols), "012345000072");
    EXPECT_EQ(firstGtin(std::span(symbols).first(2)), std::nullopt);
    EXPECT_EQ(firstGtin({}), std::nullopt);
}

TEST(GtinTest, NoTitleLookupKnowsNothing) {
    EXPECT_TRUE(BarcodeTitleLookup::none().titlesFor("4006381333931").empty());
    EXPECT_TRUE(BarcodeTitleLookup::none().titlesFor("").empty());
}

}  // namespace
}  // namespace cartavo::data

#include "data/backup/BackupJsonCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "util/json/JsonException.h"

namespace cartavo::data {
namespace {

// The worked example: one scan with a photo, an owned item made from it, one value row.
BackupJson example() {
    return BackupJson{
        .format = BackupJson::FORMAT,
        .app = std::string(BackupJson::APP),
        .createdAt = 1741341600000,
        .scans = {{.id = 3,
                   .title = "Zelda",
                   .platform = "NES",
                   .confidence = 0.9f,
                   .photo = "scan_3.jpg",
                   .scannedAt = 1741000000000,
                   .priceCents = 899,
                   .priceCondition = "CIB",
                   .pricedAt = 1741000100000}},
        .owned = {{.id = 5,
                   .title = "Zelda",
                   .platform = "NES",
                   .condition = "CIB",
                   .quantity = 2,
                   .scanId = 3,
                   .photo = "scan_3.jpg",
                   .valueCents = 899,
                   .valuedAt = 1741000100000,
                   .addedAt = 1741000200000}},
        .valueHistory =
            {{.ownedId = 5, .day = 20152, .valueCents = 899, .valuedAt = 1741000100000}},
    };
}

TEST(BackupJsonTest, WritesEveryKeyThatHoldsAValueInTableOrder) {
    EXPECT_EQ(
        BackupJsonCodec::encode(BackupJson{.format = 1, .app = "Cartavo", .createdAt = 7}),
        R"({"format":1,"app":"Cartavo","createdAt":7,"scans":[],"owned":[],"valueHistory":[]})");
    // Defaults are written ("USD", false, quantity 2 as any other), none is left out.
    EXPECT_EQ(BackupJsonCodec::encode(example()),
              R"({"format":1,"app":"Cartavo","createdAt":1741341600000,"scans":[{"id":3,)"
              R"("title":"Zelda","platform":"NES","confidence":0.9,"photo":"scan_3.jpg",)"
              R"("scannedAt":1741000000000,"priceCents":899,"priceCondition":"CIB",)"
              R"("priceCurrency":"USD","pricedAt":1741000100000,"verifiedByUser":false}],)"
              R"("owned":[{"id":5,"title":"Zelda","platform":"NES","condition":"CIB",)"
              R"("quantity":2,"pricePaidCurrency":"USD","scanId":3,"photo":"scan_3.jpg",)"
              R"("valueCents":899,"valueCurrency":"USD","valuedAt":1741000100000,)"
              R"("addedAt":1741000200000}],"valueHistory":[{"ownedId":5,"day":20152,)"
              R"("valueCents":899,"currency":"USD","valuedAt":1741000100000}]})");
}

TEST(BackupJsonTest, EveryValueReadsBackTheSame) {
    BackupJson full = example();
    ScanJson& scan = full.scans[0];
    scan.title = "Pokémon \"Red\"\n\\ ポケモン";
    scan.region = "PAL";
    scan.releaseYear = std::numeric_limits<int32_t>::min();
    scan.confidence = 0.1f;  // a float that decimal text must carry exactly
    scan.priceCents = std::numeric_limits<int64_t>::max();
    scan.priceCurrency = "EUR";
    scan.alternativesJson = R"([{"title":"Zelda II","platform":"NES"}])";
    scan.detectedCondition = "NEW";
    scan.barcode = "0045496630232";
    scan.verifiedByUser = true;
    full.scans.push_back({.id = 4, .title = "", .platform = "", .confidence = 1.0e-7f});
    OwnedJson& owned = full.owned[0];
    owned.platformKey = "nes";
    owned.region = "NTSC-U";
    owned.pricePaidCents = 0;
    owned.pricePaidCurrency = "GBP";
    owned.notes = "line one\r\nline two, \"quoted\"";
    owned.igdbId = 1022;
    owned.coverImageId = "co1uii";
    owned.barcode = "123";
    owned.valueCents = std::numeric_limits<int64_t>::min();
    owned.valueCurrency = "CAD";
    full.valueHistory.push_back(
        {.ownedId = 5, .day = -3, .valueCents = 0, .currency = "JPY", .valuedAt = -1});

    const std::string text = BackupJsonCodec::encode(full);
    EXPECT_EQ(BackupJsonCodec::decode(text), full) << text;
}

TEST(BackupJsonTest, MissingKeysTakeTheirDefaults) {
    EXPECT_EQ(BackupJsonCodec::decode(R"({"createdAt":5,"app":"Cartavo","format":1})"),
              (BackupJson{.format = 1, .app = "Cartavo", .createdAt = 5}));

    const BackupJson read = BackupJsonCodec::decode(
        R"({"format":1,"app":"Cartavo","createdAt":5,)"
        R"("scans":[{"id":1,"title":"T","platform":"P","scannedAt":2,"region":null}],)"
        R"("owned":[{"id":2,"title":"T","platform":"P","condition":"LOOSE","addedAt":3}],)"
        R"("valueHistory":[{"ownedId":2,"day":1,"valueCents":4,"valuedAt":6}]})");
    EXPECT_EQ(read.scans,
              (std::vector<ScanJson>{{.id = 1, .title = "T", .platform = "P", .scannedAt = 2}}));
    EXPECT_EQ(read.scans[0].confidence, 0.0f);
    EXPECT_EQ(read.scans[0].priceCurrency, "USD");
    EXPECT_FALSE(read.scans[0].verifiedByUser);
    EXPECT_EQ(read.owned[0].quantity, 1);
    EXPECT_EQ(read.owned[0].valueCurrency, "USD");
    EXPECT_EQ(read.valueHistory[0].currency, "USD");
}

TEST(BackupJsonTest, KeysThisFormatDoesNotDeclareAreSkipped) {
    const BackupJson read = BackupJsonCodec::decode(
        R"({"future":{"nested":[1,true,null,"x"]},"format":1,"app":"Cartavo","createdAt":5,)"
        R"("owned":[{"id":2,"title":"T","platform":"P","condition":"NEW","addedAt":3,)"
        R"("grade":9.5,"tags":["a"]}]})");
    EXPECT_EQ(read.owned.size(), 1u);
    EXPECT_EQ(read.owned[0].condition, "NEW");
}

TEST(BackupJsonTest, AnythingElseMakesTheDocumentUnreadable) {
    const std::string head = R"({"format":1,"app":"Cartavo","createdAt":5,)";
    const std::string scan = R"("scans":[{"id":1,"title":"T","platform":"P","scannedAt":2,)";
    const std::string owned = R"("owned":[{"id":2,"title":"T","platform":"P","addedAt":3,)";
    const std::string value =
        R"("valueHistory":[{"ownedId":2,"day":1,"valueCents":4,"valuedAt":6,)";
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases{
        // Currencies are never replaced by "USD" when null.
        {"null scan currency", head + scan + R"("priceCurrency":null}]})"},
        {"null paid currency", head + owned + R"("condition":"CIB","pricePaidCurrency":null}]})"},
        {"null value currency", head + owned + R"("condition":"CIB","valueCurrency":null}]})"},
        {"null history currency", head + value + R"("currency":null}]})"},
        {"null list", head + R"("scans":null})"},
        {"null confidence", head + scan + R"("confidence":null}]})"},
        {"null quantity", head + owned + R"("condition":"CIB","quantity":null}]})"},
        {"release year beyond 32 bits", head + scan + R"("releaseYear":2147483648}]})"},
        {"quantity beyond 32 bits",
         head + owned + R"("condition":"CIB","quantity":-2147483649}]})"},
        {"id beyond 64 bits", head + scan + R"("pricedAt":9223372036854775808}]})"},
        {"number in quotes", head + scan + R"("releaseYear":"1986"}]})"},
        {"Boolean in quotes", head + scan + R"("verifiedByUser":"true"}]})"},
        {"Boolean as a number", head + scan + R"("verifiedByUser":1}]})"},
        {"text without quotes", head + scan + R"("region":PAL}]})"},
        {"number where a text belongs", head + scan + R"("barcode":123}]})"},
        {"fraction in an integer", head + scan + R"("pricedAt":1.5}]})"},
        {"float beyond its range", head + scan + R"("confidence":1e39}]})"},
        {"NaN", head + scan + R"("confidence":NaN}]})"},
        {"missing title",
         R"({"format":1,"app":"Cartavo","createdAt":5,"scans":[{"id":1,"platform":"P","scannedAt":2}]})"},
        {"missing createdAt", R"({"format":1,"app":"Cartavo"})"},
        {"missing condition", head + owned + R"("notes":"x"}]})"},
        {"missing valuedAt", head + R"("valueHistory":[{"ownedId":2,"day":1,"valueCents":4}]})"},
        // Conditions are checked like any other input: the tables never get a name they
        // cannot read.
        {"unknown condition", head + owned + R"("condition":"MINT"}]})"},
        {"condition in small letters", head + owned + R"("condition":"cib"}]})"},
        {"unknown snapshot condition", head + scan + R"("priceCondition":"GRADED"}]})"},
        {"unknown detected condition", head + scan + R"("detectedCondition":""}]})"},
        {"bare word in an undeclared key", head + R"("extra":whatever})"},
        {"trailing comma", head + R"("scans":[],})"},
        {"a key without quotes", R"({format:1,"app":"Cartavo","createdAt":5})"},
        {"an undeclared key without quotes", head + R"(extra:1})"},
        {"a raw tab in a text", head + scan + "\"region\":\"P\tAL\"}]})"},
        {"a raw control character in a key", head + "\"ex\x1ftra\":1}"},
        {"not an object", "[1]"},
        {"two documents", head + R"("scans":[]} {})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW((void)BackupJsonCodec::decode(c.text), util::JsonException) << c.text;
    }
}

TEST(BackupJsonTest, TheMessageSaysWhatAndWhere) {
    try {
        (void)BackupJsonCodec::decode(
            R"({"format":1,"app":"Cartavo","createdAt":5,"owned":[{"id":2,"title":"T",)"
            R"("platform":"P","condition":"MINT","addedAt":3}]})");
        FAIL() << "no failure";
    } catch (const util::JsonException& e) {
        EXPECT_STREQ(e.what(), "unknown condition 'MINT' at $.owned[0].condition");
    }
    try {
        (void)BackupJsonCodec::decode(R"({"format":1,"app":"Cartavo","createdAt":5,)"
                                      R"("valueHistory":[{"ownedId":2,"day":1,"valueCents":4,)"
                                      R"("valuedAt":6,"currency":null}]})");
        FAIL() << "no failure";
    } catch (const util::JsonException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("$.valueHistory[0].currency"));
    }
}

TEST(BackupJsonTest, AConfidenceJsonCannotCarryFailsTheWrite) {
    for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        BackupJson document = example();
        document.scans[0].confidence = bad;
        EXPECT_THROW((void)BackupJsonCodec::encode(document), util::JsonException);
    }
}

// A first look at two keys of a whole document, by the same rules.
struct Header {
    int32_t format = 0;
    std::string app;
};
constexpr auto jsonFields(util::JsonTag<Header> /*unused*/) {
    return util::json::fields(util::json::required("format", &Header::format),
                              util::json::required("app", &Header::app));
}

TEST(BackupJsonTest, AFirstLookReadsFormatAndAppAlone) {
    const Header header = BackupJsonCodec::decodeAs<Header>(BackupJsonCodec::encode(example()));
    EXPECT_EQ(header.format, 1);
    EXPECT_EQ(header.app, "Cartavo");
    EXPECT_EQ(BackupJsonCodec::decodeAs<Header>(R"({"app":"Other","format":2,"rest":[{}]})").format,
              2);
    for (const char* text :
         {R"({"app":"Cartavo"})", R"({"format":1})", R"({"format":"1","app":"Cartavo"})",
          R"({"format":1,"app":7})", R"({"format":1,"app":null})", "not json"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)BackupJsonCodec::decodeAs<Header>(text), util::JsonException);
    }
}

}  // namespace
}  // namespace cartavo::data

// eBay's answers read into their records, and the reasons taken from its error bodies.

#include <gtest/gtest.h>

#include <string>

#include "data/pricing/ebay/EbayErrorReason.h"
#include "data/pricing/ebay/dto/EbayBrowseResponse.h"
#include "data/pricing/ebay/dto/EbayErrorResponse.h"
#include "data/pricing/ebay/dto/EbayTokenResponse.h"
#include "i18n/Strings.h"
#include "util/json/AppJson.h"

namespace cartavo::data {
namespace {

EbayBrowseResponse browse(std::string_view json) {
    return decodeBrowseResponse(util::AppJson::parse(json));
}

TEST(EbayWireTest, SearchAnswersWithoutListings) {
    EXPECT_EQ(browse("{}"), EbayBrowseResponse{});
    EXPECT_EQ(browse(R"({"itemSummaries":null,"total":null,"warnings":[1]})"),
              EbayBrowseResponse{});
    EXPECT_THROW((void)browse("[]"), util::JsonException);
    EXPECT_THROW((void)browse(R"({"itemSummaries":{"a":1}})"), util::JsonException);
}

TEST(EbayWireTest, AListingReadsWithItsNestedRecords) {
    const auto response = browse(R"({"total":"2","itemSummaries":[{
        "itemId":"v1|1|0","title":"Tetris","price":{"value":"9.99","currency":"USD"},
        "itemWebUrl":"https://www.ebay.com/itm/1","condition":"Used","conditionId":"3000",
        "image":{"imageUrl":"https://i.ebayimg.com/1.jpg"},"seller":{"username":"x"},
        "shippingOptions":[{"shippingCostType":"FIXED","shippingCost":{"value":"4.00","currency":"USD"}}]},
        {"title":"No price","shippingOptions":null,"image":null}]})");
    ASSERT_EQ(response.itemSummaries.size(), 2u);
    EXPECT_EQ(response.total, 2);
    const EbayItemSummary& first = response.itemSummaries[0];
    EXPECT_EQ(first.price, (EbayMoney{"9.99", "USD"}));
    EXPECT_EQ(first.conditionId, "3000");
    EXPECT_EQ(first.image->imageUrl, "https://i.ebayimg.com/1.jpg");
    ASSERT_EQ(first.shippingOptions.size(), 1u);
    EXPECT_EQ(first.shippingOptions[0].shippingCost, (EbayMoney{"4.00", "USD"}));
    EXPECT_EQ(response.itemSummaries[1].price, std::nullopt);
    EXPECT_TRUE(response.itemSummaries[1].shippingOptions.empty());
}

TEST(EbayWireTest, ABrokenListingIsLeftOutAndTheOthersKept) {
    const auto response = browse(R"({"itemSummaries":[
        {"title":"a","price":{"value":"1.00"}},
        null,
        {"title":"b","price":{"value":"2.00","currency":"USD"},
         "shippingOptions":[{"shippingCost":{"value":"1.00"}}]},
        {"title":"c","shippingOptions":[null]},
        {"title":{"nested":true}},
        7,
        {"title":"kept","price":{"value":"3.00","currency":"USD"}}]})");
    ASSERT_EQ(response.itemSummaries.size(), 1u);
    EXPECT_EQ(response.itemSummaries[0].title, "kept");
}

TEST(EbayWireTest, TokenAnswersNeedAllThreeMembers) {
    EXPECT_EQ(util::AppJson::decode<EbayTokenResponse>(
                  R"({"access_token":"t","expires_in":7200,"token_type":"A","refresh":1})"),
              (EbayTokenResponse{"t", 7200, "A"}));
    for (const char* json : {R"({"access_token":"t","token_type":"A"})",
                             R"({"access_token":"t","expires_in":null,"token_type":"A"})",
                             R"({"expires_in":1,"token_type":"A"})"}) {
        EXPECT_THROW((void)util::AppJson::decode<EbayTokenResponse>(json), util::JsonException)
            << json;
    }
}

TEST(EbayWireTest, ErrorReasonsTakeTheFirstPresentMember) {
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    struct Case {
        const char* name;
        std::string body;
        std::string reason;
    };
    const Case cases[] = {
        {"oauth",
         R"({"error":"invalid_client","error_description":"client authentication failed"})",
         "client authentication failed"},
        {"only-error", R"({"error":"invalid_client"})", "invalid_client"},
        {"empty-description-wins", R"({"error":"e","error_description":""})", "Unknown error"},
        {"long-message", R"({"errors":[{"message":"short","longMessage":"  the long one "}]})",
         "the long one"},
        {"message", R"({"errors":[{"message":"short"},{"message":"second"}]})", "short"},
        {"neither", R"({"errors":[{}]})", R"({"errors":[{}]})"},
        {"not-json", "Service Unavailable", "Service Unavailable"},
        {"empty", "", "Unknown error"},
        {"blank", "  \n", "Unknown error"},
        {"cut", std::string(500, 'x'), std::string(300, 'x')},
        {"cut-between-characters", std::string(299, 'x') + "é!", std::string(299, 'x') + "é"},
    };
    for (const Case& c : cases) EXPECT_EQ(ebayErrorReason(c.body), c.reason) << c.name;

    i18n::Strings::instance().useLanguage(domain::AppLanguage::GERMAN);
    EXPECT_EQ(ebayErrorReason(""), i18n::germanMessageStrings().unknownError());
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
}

}  // namespace
}  // namespace cartavo::data

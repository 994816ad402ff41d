#include "domain/model/ApiKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/model/ApiKeysStatus.h"

namespace cartavo::domain {
namespace {

const ApiKeys ALL{.gemini = "g-secret",
                  .openRouter = "or-secret",
                  .ebayAppId = "app-secret",
                  .ebayCertId = "cert-secret",
                  .priceCharting = "pc-secret"};

TEST(ApiKeysTest, BlankKeysAreNotSet) {
    EXPECT_TRUE(ApiKeys::NONE.isEmpty());
    EXPECT_FALSE(ApiKeys{.priceCharting = "token"}.isEmpty());
    EXPECT_TRUE((ApiKeys{" ", "\t", "  ", "\n", " \u00a0"}).isEmpty());
    EXPECT_FALSE(ALL.isEmpty());
}

TEST(ApiKeysTest, OrElseCompletesBlankKeys) {
    const ApiKeys mine{.gemini = "mine", .openRouter = "   "};
    const ApiKeys merged = mine.orElse(ALL);
    EXPECT_EQ(merged.gemini, "mine");
    EXPECT_EQ(merged.openRouter, "or-secret");  // white space only counts as not set
    EXPECT_EQ(merged.ebayAppId, "app-secret");
    EXPECT_EQ(merged.ebayCertId, "cert-secret");
    EXPECT_EQ(merged.priceCharting, "pc-secret");
    EXPECT_EQ(ApiKeys::NONE.orElse(ApiKeys::NONE), ApiKeys::NONE);
}

TEST(ApiKeysTest, TextFormNeverShowsAKey) {
    const ApiKeys ebayOnly{.ebayAppId = "app-secret", .ebayCertId = "cert-secret"};
    EXPECT_EQ(toString(ebayOnly),
              "ApiKeys(gemini=none, openRouter=none, ebayAppId=set, ebayCertId=set, "
              "priceCharting=none)");
    const std::string all = toString(ALL);
    EXPECT_EQ(all.find("secret"), std::string::npos) << all;
    EXPECT_EQ(toString(ApiKeys{.gemini = "  "}).find("gemini=none"), 8u);
}

TEST(ApiKeysStatusTest, EqualityAndTextForms) {
    const ApiKeysStatus offline = Unavailable{ApiKeysProblem::OFFLINE, true};
    EXPECT_EQ(offline, (ApiKeysStatus{Unavailable{ApiKeysProblem::OFFLINE, true}}));
    EXPECT_NE(offline, (ApiKeysStatus{Unavailable{ApiKeysProblem::OFFLINE, false}}));
    EXPECT_EQ(ApiKeysStatus{Loading{}}, ApiKeysStatus{Loading{}});

    EXPECT_EQ(toString(ApiKeysStatus{Loading{}}), "Loading");
    EXPECT_EQ(toString(ApiKeysStatus{Ready{ApiKeySource::BUILT_IN}}), "Ready(source=BUILT_IN)");
    EXPECT_EQ(toString(offline), "Unavailable(problem=OFFLINE, retrying=true)");
    EXPECT_EQ(toString(Unavailable{ApiKeysProblem::NOT_SET_UP, false}),
              "Unavailable(problem=NOT_SET_UP, retrying=false)");
}

}  // namespace
}  // namespace cartavo::domain

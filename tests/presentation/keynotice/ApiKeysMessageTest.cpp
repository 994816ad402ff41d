#include "presentation/keynotice/ApiKeysMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

using domain::ApiKeysProblem;
using domain::Unavailable;

TEST(ApiKeysMessageTest, OnlyUnavailableKeysHaveAMessage) {
    const i18n::AppStrings& strings =
        i18n::Strings::forLanguage(domain::AppLanguage::ENGLISH, std::nullopt);
    const i18n::ScreenStrings& s = strings.screens();
    const struct Case {
        const char* name;
        domain::ApiKeysStatus status;
        std::optional<std::string> message;
    } cases[] = {
        {"loading", domain::Loading{}, std::nullopt},
        {"ready", domain::Ready{domain::ApiKeySource::BUILT_IN}, std::nullopt},
        // Its own sentence, not wrapped in the unavailable one, retrying or not.
        {"not set up", Unavailable{ApiKeysProblem::NOT_SET_UP, false},
         std::string(s.keysNotSetUp())},
        {"not set up, retrying", Unavailable{ApiKeysProblem::NOT_SET_UP, true},
         std::string(s.keysNotSetUp())},
        {"offline", Unavailable{ApiKeysProblem::OFFLINE, true}, s.keysUnavailable(s.keysOffline())},
        {"refused", Unavailable{ApiKeysProblem::ACCESS_DENIED, false},
         s.keysUnavailable(s.keysAccessDenied(), false)},
        {"missing", Unavailable{ApiKeysProblem::MISSING, true}, s.keysUnavailable(s.keysMissing())},
        {"server", Unavailable{ApiKeysProblem::SERVER, true},
         s.keysUnavailable(s.keysServerError())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(apiKeysMessage(c.status, strings), c.message) << c.name;
    }
    // It promises a retry only while one is pending.
    EXPECT_EQ(apiKeysMessage(Unavailable{ApiKeysProblem::OFFLINE, true}, strings),
              "AI recognition and prices are unavailable (no connection). Scans read the label on "
              "the device meanwhile; retrying\u2026");
    EXPECT_EQ(apiKeysMessage(Unavailable{ApiKeysProblem::OFFLINE, false}, strings),
              "AI recognition and prices are unavailable (no connection). Scans read the label on "
              "the device meanwhile.");
    const i18n::AppStrings& german =
        i18n::Strings::forLanguage(domain::AppLanguage::GERMAN, std::nullopt);
    EXPECT_EQ(apiKeysMessage(Unavailable{ApiKeysProblem::OFFLINE, false}, german)->find("Versuch"),
              std::string::npos);
}

}  // namespace
}  // namespace cartavo::presentation

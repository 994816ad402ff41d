// The desktop build's device actions: its build code and the links it hands to the browser.

#include "platform/apps/DesktopAppActions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cartavo::platform {
namespace {

TEST(DesktopAppActionsTest, ParseBuildCodeTakesOnlyAWholeInteger) {
    struct Case {
        std::string text;
        std::optional<int32_t> code;
    };
    const Case cases[] = {
        {"27", 27},          {"+5", 5},   {"-3", -3},         {"2147483647", 2147483647},
        {"1.0.3", {}},       {"", {}},    {"2147483648", {}}, {"+", {}},
        {"-", {}},           {"+-1", {}}, {" 27", {}},        {"27 ", {}},
        {"12a", {}},         {"--1", {}}, {"0x1F", {}},       {"-2147483648", INT32_MIN},
        {"-2147483649", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopAppActions::parseBuildCode(c.text), c.code) << '"' << c.text << '"';
    }
}

TEST(DesktopAppActionsTest, WithoutABuildCodeNoUpdateIsOffered) {
    const DesktopAppActions known(41);
    EXPECT_EQ(known.ownVersionCode(), 41);
    EXPECT_EQ(known.updatedBy(), domain::AppRelease::IOS);

    // An unreadable build number would read as 0, below every minimum: it takes no offers.
    const DesktopAppActions unknown(DesktopAppActions::parseBuildCode("1.0.3"));
    EXPECT_EQ(unknown.updatedBy(), std::nullopt);
}

TEST(DesktopAppActionsTest, NothingIsInstalledLaunchedOrDownloaded) {
    DesktopAppActions actions(1, [](const QUrl&) { return true; });
    EXPECT_FALSE(actions.canDownload());
    EXPECT_EQ(actions.ownId(), "com.halvex.cartavo");
    for (const char* id : {"com.halvex.cartavo", "com.halvex.other", ""}) {
        EXPECT_FALSE(actions.isInstalled(id)) << id;
        EXPECT_FALSE(actions.open(id)) << id;
    }
}

TEST(DesktopAppActionsTest, OpenLinkHandsOnlyHttpsAddressesOverAndReportsARefusal) {
    std::vector<QString> opened;
    bool browserTakes = true;
    DesktopAppActions actions(1, [&](const QUrl& url) {
        opened.push_back(url.toString());
        return browserTakes;
    });

    for (const char* refused : {"http://halvex.com/", "file:///etc/passwd", "javascript:alert(1)",
                                "mailto:a@b.c", "https://", "https:///path", "not a link", ""}) {
        EXPECT_FALSE(actions.openLink(refused)) << refused;
    }
    EXPECT_TRUE(opened.empty());

    EXPECT_TRUE(actions.openLink("https://halvex.com/app?x=1"));
    browserTakes = false;
    EXPECT_FALSE(actions.openLink("https://example.org/"));
    EXPECT_EQ(opened, (std::vector<QString>{"https://halvex.com/app?x=1", "https://example.org/"}));
}

}  // namespace
}  // namespace cartavo::platform

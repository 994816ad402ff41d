#include <gtest/gtest.h>

#include "di/HostOptions.h"

#include <map>
#include <string>
#include <vector>

namespace cartavo::di {
namespace {

TEST(HostOptionsTest, FoldOption) {
    struct Case {
        const char* text;
        std::optional<FoldOption> fold;
    };
    const Case cases[] = {
        {"1000,0,1040,1800", FoldOption{1000, 0, 1040, 1800, true, true}},
        {"1000,0,1040,1800,flat", FoldOption{1000, 0, 1040, 1800, true, false}},
        {"0,900,2000,940", FoldOption{0, 900, 2000, 940, false, true}},
        {"10.5,0,12.25,4", FoldOption{10.5, 0, 12.25, 4, true, true}},
        {"0,0,0,0", FoldOption{0, 0, 0, 0, true, true}},  // no width: runs top to bottom
        {"1000,0,1040", std::nullopt},
        {"1000,0,1040,1800,folded", std::nullopt},
        {"1040,0,1000,1800", std::nullopt},  // edges out of order
        {"1000,0,1040,x", std::nullopt},
        {"1000,0,1040,inf", std::nullopt},
        {"1000,,1040,1800", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseFoldOption(c.text), c.fold) << c.text;
}

TEST(HostOptionsTest, GalleryPages) {
    EXPECT_EQ(galleryPage("all"), "");
    for (const char* page : {"choiceDialog", "entryDialog", "recentStrip", "requiredUpdate"}) {
        EXPECT_EQ(galleryPage(page), page);
        EXPECT_NE(galleryPageList().find(page), std::string::npos) << page;
    }
    for (const char* unknown : {"", "All", "choicedialog", "settings", "all,entryDialog"}) {
        EXPECT_EQ(galleryPage(unknown), std::nullopt) << unknown;
    }
}

TEST(HostOptionsTest, StartDestinations) {
    presentation::Navigator navigator(true);
    EXPECT_TRUE(goToDestination(navigator, "Own"));
    EXPECT_TRUE(goToDestination(navigator, "RecentScans"));
    EXPECT_TRUE(goToDestination(navigator, "ScannedGameDetail(scannedGameId=7)"));
    EXPECT_FALSE(goToDestination(navigator, "Garage"));
    EXPECT_EQ(navigator.currentTab(), presentation::Tab::Own);
    EXPECT_EQ(navigator.backStack().size(), 3u);
    // A tab root's screen selects its tab rather than stacking a second root.
    EXPECT_TRUE(goToDestination(navigator, "Scanner"));
    EXPECT_EQ(navigator.currentTab(), presentation::Tab::Scan);
    EXPECT_EQ(navigator.backStack().size(), 1u);
}

TEST(HostOptionsTest, AGraphicalSessionIsNeededOnlyByTheDesktopPlatforms) {
    struct Case {
        const char* name;
        std::vector<const char*> argv;
        std::map<std::string, std::string> env;
        bool opens;
    };
    const std::vector<Case> cases{
        {"a bare console", {"cartavo"}, {}, false},
        {"an empty DISPLAY is none", {"cartavo"}, {{"DISPLAY", ""}}, false},
        {"an X session", {"cartavo"}, {{"DISPLAY", ":0"}}, true},
        {"a Wayland session", {"cartavo"}, {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {"offscreen from the environment", {"cartavo"}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {"xcb asked for without X",
         {"cartavo"},
         {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}},
         false},
        {"a list falls through to a platform that works",
         {"cartavo"},
         {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}},
         true},
        {"the command line wins",
         {"cartavo", "-platform", "offscreen"},
         {{"QT_QPA_PLATFORM", "xcb"}},
         true},
        {"the command line's other forms",
         {"cartavo", "--platform=xcb:nomitshm"},
         {{"QT_QPA_PLATFORM", "offscreen"}},
         false},
    };
    for (const Case& c : cases) {
        const auto env = [&c](const char* name) -> const char* {
            const auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        const std::string platform =
            chosenPlatform(static_cast<int>(c.argv.size()), c.argv.data(), env);
        EXPECT_EQ(hasGraphicalSession(platform, env), c.opens) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::di

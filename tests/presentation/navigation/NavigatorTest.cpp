#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "presentation/navigation/Navigator.h"
#include "util/text/TextForm.h"

namespace cartavo::presentation {
namespace {

using S = Screen;

struct Back {};
using Step = std::variant<Screen, Tab, Back>;  // goTo, selectTab, goBack

// Runs the steps and returns what the last goBack answered (none when no step went back).
std::optional<bool> run(Navigator& navigator, const std::vector<Step>& steps) {
    std::optional<bool> answered;
    for (const Step& step : steps) {
        if (const auto* screen = std::get_if<Screen>(&step)) navigator.goTo(*screen);
        if (const auto* tab = std::get_if<Tab>(&step)) navigator.selectTab(*tab);
        if (std::holds_alternative<Back>(step)) answered = navigator.goBack();
    }
    return answered;
}

struct Case {
    const char* name;
    bool hasCamera;
    std::vector<Step> steps;
    std::vector<Screen> backStack;
    Tab currentTab;
    std::optional<bool> lastBack;
    bool canGoBack;
    bool pageOpen;
    std::set<int64_t> openPrices;
};

TEST(NavigatorTest, BackStackRules) {
    const S::ScannedGameDetail detail7{7};
    const S::ScannedGameDetail detail9{9};
    const Case cases[] = {
        {"camera starts at the scanner", true, {}, {S::Scanner{}}, Tab::Scan, {}, false, false, {}},
        {"root of the start tab has nothing to undo",
         true,
         {Back{}},
         {S::Scanner{}},
         Tab::Scan,
         false,
         false,
         false,
         {}},
        {"back from another tab's root returns to the start tab",
         true,
         {Tab::Own, Back{}},
         {S::Scanner{}},
         Tab::Scan,
         true,
         false,
         false,
         {}},
        {"no camera starts at the title search",
         false,
         {},
         {S::LookUp{}},
         Tab::LookUp,
         {},
         false,
         false,
         {}},
        {"no camera: back at the title search's root does nothing",
         false,
         {Back{}},
         {S::LookUp{}},
         Tab::LookUp,
         false,
         false,
         false,
         {}},
        {"no camera: back from Own goes to the title search",
         false,
         {Tab::Own, Back{}},
         {S::LookUp{}},
         Tab::LookUp,
         true,
         false,
         false,
         {}},
        {"no camera: the missing Scan tab leaves an open overlay open",
         false,
         {S::Settings{}, Tab::Scan},
         {S::LookUp{}, S::Settings{}},
         Tab::LookUp,
         {},
         true,
         true,
         {}},
        {"a price page over a price page replaces it",
         true,
         {detail7, detail9},
         {S::Scanner{}, detail9},
         Tab::Scan,
         {},
         true,
         false,
         {9}},
        {"a price page under the lot summary stays",
         true,
         {detail7, S::LotSummary{}, detail9},
         {S::Scanner{}, detail7, S::LotSummary{}, detail9},
         Tab::Scan,
         {},
         true,
         true,
         {7, 9}},
        {"three steps back empty the overlay",
         true,
         {detail7, S::LotSummary{}, detail9, Back{}, Back{}, Back{}},
         {S::Scanner{}},
         Tab::Scan,
         true,
         false,
         false,
         {}},
        {"a screen that is not modal goes beneath the overlay",
         true,
         {S::Settings{}, S::RecentScans{}},
         {S::Scanner{}, S::RecentScans{}, S::Settings{}},
         Tab::Scan,
         {},
         true,
         true,
         {}},
        {"closing the overlay shows what went beneath it",
         true,
         {S::Settings{}, S::RecentScans{}, Back{}},
         {S::Scanner{}, S::RecentScans{}},
         Tab::Scan,
         true,
         true,
         false,
         {}},
        {"settings twice is two pages",
         true,
         {S::Settings{}, S::Settings{}},
         {S::Scanner{}, S::Settings{}, S::Settings{}},
         Tab::Scan,
         {},
         true,
         true,
         {}},
        {"the current tab again closes the overlay and returns to the root",
         true,
         {S::RecentScans{}, S::Settings{}, Tab::Scan},
         {S::Scanner{}},
         Tab::Scan,
         {},
         false,
         false,
         {}},
        {"each tab keeps its history",
         true,
         {S::RecentScans{}, Tab::Own, Tab::Scan},
         {S::Scanner{}, S::RecentScans{}},
         Tab::Scan,
         {},
         true,
         false,
         {}},
        {"another tab closes the overlay",
         true,
         {detail7, Tab::LookUp},
         {S::LookUp{}},
         Tab::LookUp,
         {},
         true,
         false,
         {}},
        {"the tab left by going back keeps its root alone",
         true,
         {Tab::Own, S::RecentScans{}, Back{}, Back{}, Tab::Own},
         {S::Own{}},
         Tab::Own,
         true,
         true,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Navigator navigator(c.hasCamera);
        const std::optional<bool> back = run(navigator, c.steps);
        EXPECT_EQ(util::textOf(navigator.backStack()), util::textOf(c.backStack));
        EXPECT_EQ(navigator.currentTab(), c.currentTab);
        EXPECT_EQ(back, c.lastBack);
        EXPECT_EQ(navigator.canGoBack(), c.canGoBack);
        EXPECT_EQ(navigator.isPageOpen(), c.pageOpen);
        EXPECT_EQ(navigator.openPrices(), c.openPrices);
        EXPECT_EQ(navigator.current(), c.backStack.back());
        EXPECT_EQ(navigator.isModalActive(), c.backStack.back().isModal());
        // canGoBack promises exactly what goBack then does.
        EXPECT_EQ(navigator.goBack(), c.canGoBack);
    }
}

TEST(NavigatorTest, TabsOfTheDevice) {
    const Navigator camera(true);
    EXPECT_EQ(camera.tabs(), (std::vector<Tab>{Tab::Scan, Tab::LookUp, Tab::Own}));
    EXPECT_TRUE(camera.hasScanTab());
    const Navigator none(false);
    EXPECT_EQ(none.tabs(), (std::vector<Tab>{Tab::LookUp, Tab::Own}));
    EXPECT_FALSE(none.hasScanTab());
    EXPECT_EQ(none.startTab(), Tab::LookUp);
}

// Each push is a page of its own: equal screens do not share one page (and its state).
TEST(NavigatorTest, EveryPushIsAPageWithAKeyOfItsOwn) {
    Navigator navigator(true);
    navigator.goTo(S::Settings{});
    navigator.goTo(S::Settings{});
    const auto entries = navigator.backStackEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].screen, entries[2].screen);
    EXPECT_NE(entries[1].key, entries[2].key);

    // Closing and opening again is a new page too.
    navigator.goBack();
    navigator.goBack();
    navigator.goTo(S::Settings{});
    const uint64_t reopened = navigator.backStackEntries().back().key;
    EXPECT_NE(reopened, entries[1].key);
    EXPECT_NE(reopened, entries[2].key);

    // A price page replaced by another scan's is a new page; by the same scan's, the same one.
    navigator.goTo(S::ScannedGameDetail{5});
    const uint64_t first = navigator.backStackEntries().back().key;
    navigator.goTo(S::ScannedGameDetail{5});
    EXPECT_EQ(navigator.backStackEntries().back().key, first);
    navigator.goTo(S::ScannedGameDetail{6});
    EXPECT_NE(navigator.backStackEntries().back().key, first);
    EXPECT_EQ(navigator.backStackEntries().size(), 3u);

    // Keys never repeat across the stacks.
    navigator.selectTab(Tab::Own);
    navigator.goTo(S::RecentScans{});
    std::set<uint64_t> keys;
    for (const BackStackEntry& entry : navigator.allEntries()) keys.insert(entry.key);
    EXPECT_EQ(keys.size(), navigator.allEntries().size());
}

// The lot page ends itself: wherever it stands, it goes and every other page stays.
TEST(NavigatorTest, ClosingAPageLeavesTheOthersWhereverItStands) {
    const S::ScannedGameDetail detail7{7};
    const S::ScannedGameDetail detail9{9};
    struct CloseCase {
        const char* name;
        std::vector<Screen> opened;  // over the scanner's root
        std::vector<Screen> left;
    };
    const CloseCase cases[] = {
        {"the lot page on top", {S::LotSummary{}}, {S::Scanner{}}},
        // Two panes: the lot page beneath, a price page beside it on top.
        {"a price page above it stays", {S::LotSummary{}, detail9}, {S::Scanner{}, detail9}},
        {"a price page below it stays", {detail7, S::LotSummary{}}, {S::Scanner{}, detail7}},
        {"between two price pages the newer replaces the older",
         {detail7, S::LotSummary{}, detail9},
         {S::Scanner{}, detail9}},
        {"pages above it keep their order",
         {S::LotSummary{}, S::Settings{}, S::About{}},
         {S::Scanner{}, S::Settings{}, S::About{}}},
    };
    for (const CloseCase& c : cases) {
        Navigator navigator(true);
        for (const Screen& screen : c.opened) navigator.goTo(screen);
        uint64_t lotKey = 0;
        for (const BackStackEntry& entry : navigator.backStackEntries()) {
            if (entry.screen.is<S::LotSummary>()) lotKey = entry.key;
        }
        int changes = 0;
        auto observation = navigator.observe([&] { ++changes; });
        EXPECT_TRUE(navigator.close(lotKey)) << c.name;
        EXPECT_EQ(navigator.backStack(), c.left) << c.name;
        EXPECT_EQ(changes, 1) << c.name;
    }

    // A tab's stack: a page in the middle goes, the root stays.
    Navigator navigator(true);
    navigator.selectTab(Tab::Own);
    navigator.goTo(S::RecentScans{});
    const auto entries = navigator.backStackEntries();
    EXPECT_FALSE(navigator.close(entries[0].key)) << "a tab's root stays";
    EXPECT_FALSE(navigator.close(9999)) << "no such page";
    EXPECT_TRUE(navigator.close(entries[1].key));
    EXPECT_EQ(navigator.backStack(), std::vector<Screen>{S::Own{}});
    EXPECT_FALSE(navigator.close(entries[1].key)) << "already gone";
}

TEST(NavigatorTest, ObserversHearEachChangeOnly) {
    Navigator navigator(true);
    int changes = 0;
    auto observation = navigator.observe([&] { ++changes; });
    navigator.goBack();              // nothing to undo
    navigator.selectTab(Tab::Scan);  // already at the root
    navigator.goTo(S::ScannedGameDetail{3});
    navigator.goTo(S::ScannedGameDetail{3});  // the same page
    EXPECT_EQ(changes, 1);
    navigator.selectTab(Tab::Own);
    navigator.goBack();
    EXPECT_EQ(changes, 3);
    observation.reset();
    navigator.goTo(S::About{});
    EXPECT_EQ(changes, 3);
}

TEST(ScreenTest, TextFormsEqualityAndHashes) {
    EXPECT_EQ(toString(S::Settings{}), "Settings");
    EXPECT_EQ(toString(S::ScannedGameDetail{42}), "ScannedGameDetail(scannedGameId=42)");
    EXPECT_EQ(Screen(S::ScannedGameDetail{5}), Screen(S::ScannedGameDetail{5}));
    EXPECT_EQ(Screen(S::ScannedGameDetail{5}).hash(), Screen(S::ScannedGameDetail{5}).hash());
    EXPECT_NE(Screen(S::ScannedGameDetail{5}), Screen(S::ScannedGameDetail{6}));
    EXPECT_NE(Screen(S::Settings{}), Screen(S::About{}));
    // The id's high word folded onto the low word.
    EXPECT_EQ(Screen(S::ScannedGameDetail{(int64_t{1} << 32) | 3}).hash(), 2);
    EXPECT_EQ(Screen(S::ScannedGameDetail{-1}).hash(), 0);
    EXPECT_EQ(Screen(S::Settings{}).hash(), Screen(S::Settings{}).hash());
    EXPECT_NE(Screen(S::Settings{}).hash(), Screen(S::About{}).hash());

    for (const Screen screen : {Screen(S::Scanner{}), Screen(S::LotSummary{}),
                                Screen(S::ScannedGameDetail{-12}), Screen(S::RecentScans{})}) {
        EXPECT_EQ(screenFromString(toString(screen)), screen);
    }
    for (const char* text : {"", "settings", "ScannedGameDetail(scannedGameId=)",
                             "ScannedGameDetail(scannedGameId=4x)", "ScannedGameDetail(4)"}) {
        EXPECT_EQ(screenFromString(text), std::nullopt) << text;
    }
}

TEST(ScreenTest, ModalAndListingMembers) {
    struct Row {
        Screen screen;
        bool modal;
        bool lists;
    };
    const Row rows[] = {
        {S::Scanner{}, false, false},
        {S::LookUp{}, false, true},
        {S::Own{}, false, true},
        {S::RecentScans{}, false, true},
        {S::Settings{}, true, false},
        {S::Apps{}, true, false},
        {S::About{}, true, false},
        {S::LotSummary{}, true, true},
        {S::ScannedGameDetail{1}, true, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.screen.isModal(), row.modal) << toString(row.screen);
        EXPECT_EQ(row.screen.listsGames(), row.lists) << toString(row.screen);
    }
}

}  // namespace
}  // namespace cartavo::presentation

#include "presentation/search/LookUpViewModel.h"

#include "LookUpSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "domain/model/ScannedGame.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeStorage.h"
#include "support/InVirtualTime.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;
using domain::LookupResult;

TEST(LookUpViewModelTest, TypingSearchesOnceAfterTheQuietTime) {
    Search s;
    s.start();
    s.viewModel->onTextChanged("m");
    s.pass(100ms);
    EXPECT_TRUE(s.viewModel->searchingNow()) << "busy from the first keystroke";
    s.viewModel->onTextChanged("ma");
    s.pass(150ms);
    s.viewModel->onTextChanged("mar");
    s.pass(199ms);
    EXPECT_TRUE(s.searched().empty());
    EXPECT_TRUE(s.viewModel->searchingNow());
    s.pass(1ms);
    ASSERT_EQ(s.searched().size(), 1U);
    EXPECT_EQ(s.searched()[0].text, "mar");
    EXPECT_FALSE(s.viewModel->searchingNow());
    EXPECT_EQ(s.found().query.text, "mar");
    EXPECT_EQ(s.found().results.size(), 3U);

    // Erasing the last letter and typing it again within the quiet time searches nothing new.
    s.viewModel->onTextChanged("ma");
    s.pass(100ms);
    s.viewModel->onTextChanged("mar");
    s.pass(500ms);
    EXPECT_EQ(s.searched().size(), 1U);
    EXPECT_FALSE(s.viewModel->searchingNow());
}

TEST(LookUpViewModelTest, BlankTextIsIdleAtOnceAndAConsoleAloneNeverSearches) {
    Search s;
    s.start();
    s.viewModel->onTextChanged("mario");
    s.pass(200ms);
    ASSERT_FALSE(s.viewModel->idle());
    s.viewModel->onTextChanged("   ");
    s.pass(0ms);
    EXPECT_TRUE(s.viewModel->idle()) << "clearing takes effect without the quiet time";
    EXPECT_FALSE(s.viewModel->searchingNow());
    s.viewModel->onConsoleSelected("snes");
    s.pass(1s);
    EXPECT_TRUE(s.viewModel->idle());
    EXPECT_FALSE(s.viewModel->searchingNow());
    EXPECT_EQ(s.searched().size(), 1U);
}

TEST(LookUpViewModelTest, ASupersededSlowAnswerIsNeverShown) {
    Search s;
    s.slowQuery = "mario";
    s.start();
    std::vector<std::string> shown;
    QObject::connect(s.viewModel.get(), &LookUpViewModel::resultsChanged, [&] {
        if (const auto* f = std::get_if<LookUpFound>(&s.viewModel->shownResults()))
            shown.push_back(f->query.text);
    });
    s.viewModel->onTextChanged("mario");
    s.pass(500ms);  // the search for "mario" is under way, its answer a second off
    s.viewModel->onTextChanged("mario p");
    s.pass(2s);
    EXPECT_EQ(shown, std::vector<std::string>{"mario p"});
    EXPECT_EQ(s.found().results, std::vector<LookupResult>{hit("mario paint")});
}

TEST(LookUpViewModelTest, AFailedSearchIsFoundWithNoHitsAndEndsTheBusyFlag) {
    Search s;
    s.catalog.calls().fail("lookUp", "catalog damaged");
    s.start();
    s.viewModel->onTextChanged("mario");
    s.pass(200ms);
    EXPECT_TRUE(s.found().results.empty());
    EXPECT_EQ(s.found().query.text, "mario");
    EXPECT_FALSE(s.viewModel->searchingNow());
}

TEST(LookUpViewModelTest, DuplicateHitsAreListedOnce) {
    Search s;
    s.catalogHits = {hit("mario kart"), hit("mario kart"), hit("mario paint")};
    s.start();
    s.viewModel->onTextChanged("mario");
    s.pass(200ms);
    EXPECT_EQ(s.found().results,
              (std::vector<LookupResult>{hit("mario kart"), hit("mario paint")}));
    EXPECT_EQ(s.viewModel->resultCount(), 2);
}

TEST(LookUpViewModelTest, SelectingAConsoleSwitchesOrClearsTheFilter) {
    const struct Case {
        const char* name;
        std::optional<std::string> before;
        std::optional<std::string> picked;
        std::optional<std::string> after;
    } cases[] = {
        {"a console", std::nullopt, "snes", "snes"},
        {"another console", "snes", "nes", "nes"},
        {"the selected console again", "snes", "snes", std::nullopt},
        {"none", "snes", std::nullopt, std::nullopt},
        {"none without a filter", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Search s;
        s.start();
        s.viewModel->onTextChanged("mario");
        if (c.before) s.viewModel->onConsoleSelected(c.before);
        s.pass(200ms);
        s.viewModel->onConsoleSelected(c.picked);
        EXPECT_EQ(s.viewModel->query().console, c.after) << c.name;
        EXPECT_EQ(s.viewModel->query().text, "mario") << c.name;
        s.pass(200ms);
        EXPECT_EQ(s.searched().back(), (LookUpQuery{"mario", c.after})) << c.name;
        EXPECT_EQ(s.found().query.console, c.after) << c.name;
    }
}

TEST(LookUpViewModelTest, OwnedHitsAreMarkedByConsoleAndTitleKeyWithoutANewSearch) {
    Search s;
    s.owned.put(domain::OwnedItem{
        .title = "Mario Kart!", .platform = "Super Nintendo", .platformKey = "snes"});
    s.start();
    s.viewModel->onTextChanged("mario");
    s.pass(200ms);
    EXPECT_EQ(s.found().owned, std::set<std::size_t>{0}) << "not the same title on the NES";

    s.owned.put(domain::OwnedItem{
        .title = "Mario Paint", .platform = "Super Nintendo", .platformKey = "snes"});
    s.pass(0ms);
    EXPECT_EQ(s.found().owned, (std::set<std::size_t>{0, 1}));
    EXPECT_EQ(s.searched().size(), 1U);
}

TEST(LookUpViewModelTest, ChipsPutTheUsersConsolesFirstAndKeepTheSelectedOneVisible) {
    std::vector<Console> all;
    for (int i = 1; i <= 10; ++i)
        all.emplace_back("c" + std::to_string(i), "C" + std::to_string(i));
    auto keys = [](const std::vector<Console>& consoles) {
        std::vector<std::string> k;
        for (const Console& c : consoles) k.push_back(c.first);
        return k;
    };
    using Keys = std::vector<std::string>;
    const struct Case {
        const char* name;
        Keys yours;
        std::optional<std::string> selected;
        Keys shown;
    } cases[] = {
        {"nothing owned", {}, std::nullopt, {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}},
        {"owned first, by use",
         {"c9", "c3"},
         std::nullopt,
         {"c9", "c3", "c1", "c2", "c4", "c5", "c6", "c7"}},
        {"an unknown key is skipped",
         {"gone", "c9"},
         std::nullopt,
         {"c9", "c1", "c2", "c3", "c4", "c5", "c6", "c7"}},
        {"the selected console as a ninth chip",
         {"c9", "c3"},
         "c10",
         {"c9", "c3", "c1", "c2", "c4", "c5", "c6", "c7", "c10"}},
        {"a shown selected console is not repeated",
         {},
         "c2",
         {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}},
        {"an unknown selected key adds nothing",
         {},
         "gone",
         {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys(LookUpViewModel::consoleChips(all, c.yours, c.selected)), c.shown) << c.name;
    }
}

TEST(LookUpViewModelTest, ChipsFollowTheCollectionAndTheFilter) {
    Search s;
    s.owned.put(domain::OwnedItem{
        .title = "Zelda", .platform = "NES", .platformKey = "nes", .quantity = 3});
    s.start();
    const QList<Choice> chips = s.viewModel->shownConsoles();
    ASSERT_EQ(chips.size(), 8);
    EXPECT_EQ(chips[0].key, QStringLiteral("nes"));
    EXPECT_EQ(s.viewModel->allConsoles().size(), 12);
    s.viewModel->onConsoleSelected("snes");
    s.pass(0ms);
    EXPECT_EQ(s.viewModel->shownConsoles().size(), 9);
}

TEST(LookUpViewModelTest, PriceOpensTheOwnedItemsScanOrSavesTheHit) {
    Search s;
    const int64_t ownedScan = s.history.put(domain::ScannedGame{
        .recognizedGame = {.title = "Mario Kart", .platform = "Super Nintendo"}});
    s.owned.put(domain::OwnedItem{.title = "Mario Kart",
                                  .platform = "Super Nintendo",
                                  .platformKey = "snes",
                                  .scannedGameId = ownedScan});
    s.start();
    EXPECT_EQ(s.viewModel->price(hit("mario kart")), ownedScan);
    const std::optional<int64_t> saved = s.viewModel->price(hit("mario paint"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(*saved, ownedScan);
    ASSERT_TRUE(s.history.getById(*saved));
    EXPECT_EQ(s.history.getById(*saved)->recognizedGame.title, "mario paint");

    s.history.calls().fail("saveTyped", "disk full");
    EXPECT_EQ(s.viewModel->price(hit("mario world")), std::nullopt);
    EXPECT_EQ(s.viewModel->priceAsTyped("Mario World", "SNES"), std::nullopt);
    s.catalog.calls().fail("lookUp", "catalog damaged");
    EXPECT_TRUE(s.viewModel->suggestions("mario").empty());
}

TEST(LookUpViewModelTest, TwoTapsOnAHitSaveItOnce) {
    Search s;
    s.start();
    s.viewModel->onTextChanged("mario p");
    s.pass(200ms);
    std::vector<qint64> opened;
    QObject::connect(s.viewModel.get(), &LookUpViewModel::scanReady,
                     [&](qint64 id) { opened.push_back(id); });
    s.viewModel->open(0);
    s.viewModel->open(0);
    s.main.runUntil([&] { return !opened.empty(); });
    s.pass(0ms);
    EXPECT_EQ(opened.size(), 1U);
}

TEST(LookUpViewModelTest, AFailedTypedEntryIsHandedBackForAnotherTry) {
    Search s;
    s.start();
    s.history.calls().fail("saveTyped", "disk full");
    std::vector<QString> kept;
    QObject::connect(s.viewModel.get(), &LookUpViewModel::typedFailed,
                     [&](const QString& title, const QString&) { kept.push_back(title); });
    s.viewModel->openTyped(QStringLiteral("Mario World"), QStringLiteral("SNES"));
    s.main.runUntil([&] { return !kept.empty(); });
    EXPECT_EQ(kept, std::vector<QString>{QStringLiteral("Mario World")});
}

}  // namespace
}  // namespace cartavo::presentation

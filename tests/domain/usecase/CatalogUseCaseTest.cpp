#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/usecase/CrashReportingUseCase.h"
#include "domain/usecase/FindCoverImageUseCase.h"
#include "domain/usecase/LookUpGamesUseCase.h"
#include "domain/usecase/ObserveYourGamesUseCase.h"
#include "domain/usecase/PriceLookupResultUseCase.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/FakeCrashReporter.h"
#include "support/FlowRecorder.h"

namespace cartavo::domain {
namespace {

class CatalogUseCaseTest : public UseCaseTest {
protected:
    CatalogUseCaseTest() {
        catalog.addPlatform("nes", "Nintendo Entertainment System", {"NES"});
        catalog.addPlatform("snes", "Super Nintendo", {"SNES"});
        catalog.addPlatform("gb", "Game Boy");
    }

    // The catalog finds a cover for every title but "Unknown", counting its answers.
    void coversByTitle() {
        catalog.answerFindBestMatch(
            [this](const RecognizedGame& game) -> std::optional<CatalogGame> {
                ++lookUps;
                if (game.title.find("Unknown") != std::string::npos) return std::nullopt;
                return CatalogGame{.title = game.title, .igdbCoverImageId = "co-" + game.title};
            });
    }

    std::atomic<int> lookUps{0};
    FindCoverImageUseCase covers{catalog};
};

TEST_F(CatalogUseCaseTest, CoversAreRememberedUnderTheTrimmedLowerCasedGame) {
    coversByTitle();
    const RecognizedGame zelda{.title = "Zelda", .platform = "NES"};
    EXPECT_EQ(covers.remembered(zelda), std::nullopt);

    EXPECT_EQ(covers.invoke(zelda), "co-Zelda");
    EXPECT_EQ(covers.invoke({.title = "  ZELDA ", .platform = "nes\t"}), "co-Zelda");
    EXPECT_EQ(covers.remembered({.title = "zelda", .platform = " Nes"}), "co-Zelda");
    EXPECT_EQ(covers.invoke({.title = "Zelda", .platform = "SNES"}), "co-Zelda");
    EXPECT_EQ(lookUps, 2) << "one per game and platform";
}

TEST_F(CatalogUseCaseTest, AMissIsRememberedButAFailureIsAskedAgain) {
    coversByTitle();
    const RecognizedGame unknown{.title = "Unknown Game", .platform = "NES"};
    EXPECT_EQ(covers.invoke(unknown), std::nullopt);
    EXPECT_EQ(covers.invoke(unknown), std::nullopt);
    EXPECT_EQ(lookUps, 1);

    const RecognizedGame mario{.title = "Mario", .platform = "NES"};
    catalog.calls().fail("findBestMatch", "catalog busy");
    EXPECT_EQ(covers.invoke(mario), std::nullopt);
    catalog.calls().clearHooks();
    EXPECT_EQ(covers.invoke(mario), "co-Mario");
    EXPECT_EQ(lookUps, 2);
}

TEST_F(CatalogUseCaseTest, ACancelledCoverLookUpIsNeitherAMissNorRemembered) {
    coversByTitle();
    catalog.calls().before("findBestMatch", &parkUntilCancelled);
    const RecognizedGame mario{.title = "Mario", .platform = "NES"};

    EXPECT_TRUE(endsCancelledWhenParked([&] { (void)covers.invoke(mario); }));

    catalog.calls().clearHooks();
    EXPECT_EQ(covers.invoke(mario), "co-Mario");
}

TEST_F(CatalogUseCaseTest, TheCoverMemoryMayBeUsedFromManyThreads) {
    coversByTitle();
    auto scope = util::TaskScope::structured(util::Dispatchers::io());
    for (int task = 0; task < 8; ++task) {
        scope.launch([&, task] {
            for (int i = 0; i < 50; ++i) {
                const RecognizedGame game{.title = "G" + std::to_string((task + i) % 10),
                                          .platform = "NES"};
                EXPECT_EQ(covers.invoke(game), "co-" + game.title);
                (void)covers.remembered(game);
            }
        });
    }
    scope.join();
    EXPECT_EQ(covers.remembered({.title = "G3", .platform = "NES"}), "co-G3");
}

TEST_F(CatalogUseCaseTest, ABlankQueryAsksNothingAndOthersAreTrimmed) {
    std::vector<std::string> queries;
    catalog.answerLookUp([&](const std::string& query, const auto& platform, int32_t limit) {
        queries.push_back(query + "|" + platform.value_or("-") + "|" + std::to_string(limit));
        return std::vector<LookupResult>{};
    });
    const LookUpGamesUseCase lookUp(catalog);

    EXPECT_TRUE(lookUp.invoke(" \t ", std::nullopt, 40).empty());
    EXPECT_TRUE(lookUp.invoke("", "nes", 40).empty());
    (void)lookUp.invoke("  super mario ", "nes", 5);

    EXPECT_EQ(queries, std::vector<std::string>{"super mario|nes|5"});
}

TEST_F(CatalogUseCaseTest, ASearchHitBecomesAScanOfItsPlatformNameAtFullConfidence) {
    const LookupResult hit{.title = "Super Metroid",
                           .platformKey = "snes",
                           .platformName = "Super Nintendo",
                           .releaseYear = 1994,
                           .region = "PAL",
                           .igdbId = 1103,
                           .coverImageId = "co1"};

    const int64_t id = PriceLookupResultUseCase(history).invoke(hit);

    const auto scan = history.getById(id);
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->recognizedGame, (RecognizedGame{.title = "Super Metroid",
                                                    .platform = "Super Nintendo",
                                                    .region = "PAL",
                                                    .releaseYear = 1994,
                                                    .confidence = 1.0f}));
    EXPECT_TRUE(scan->verifiedByUser);
    EXPECT_EQ(history.calls().count("saveTyped"), 1U);
}

TEST_F(CatalogUseCaseTest, YourGamesCountConsolesAndKeepOneOwnedItemPerGame) {
    const ObserveYourGamesUseCase yours(owned, history, catalog);
    // Owned items are delivered newest first: put them in with rising times.
    const auto item = [&](int64_t id, std::string title, std::string platform,
                          std::optional<std::string> key, int32_t quantity,
                          std::optional<int64_t> scan) {
        owned.put(OwnedItem{.id = id,
                            .title = std::move(title),
                            .platform = std::move(platform),
                            .platformKey = std::move(key),
                            .quantity = quantity,
                            .scannedGameId = scan,
                            .addedAt = time.now() + std::chrono::seconds(100 - id)});
    };
    item(1, "Zelda", "NES", std::nullopt, 1, std::nullopt);  // key through the catalog
    item(2, "ZELDA!", "whatever", "nes", 1, 42);             // same identity, linked: replaces 1
    item(3, "Zelda", "NES", std::nullopt, 1, 43);            // linked too, but 2 stays
    item(4, "Tetris", "Game Boy", std::nullopt, 3, std::nullopt);  // three copies
    item(5, "Pong", "Odyssey", std::nullopt, 5, std::nullopt);     // no key: left out entirely
    history.put(ScannedGame{.recognizedGame = {.title = "Mario", .platform = "SNES"}});
    history.put(ScannedGame{.recognizedGame = {.title = "Kirby", .platform = "Super Nintendo"}});
    history.put(ScannedGame{.recognizedGame = {.title = "Pong", .platform = "Odyssey"}});

    const YourGames games = yours.invoke().first();

    // nes 3 and gb 3 tie and keep the order first met; snes 2 from scans.
    EXPECT_EQ(games.consoles, (std::vector<std::string>{"nes", "gb", "snes"}));
    ASSERT_EQ(games.owned.size(), 2U);
    EXPECT_EQ(games.owned.at("nes/zelda").id, 2);
    EXPECT_EQ(games.owned.at("gb/tetris").id, 4);
    EXPECT_EQ(yours.gameId({.title = "The Legend of: Zelda?", .platformKey = "nes"}),
              "nes/thelegendofzelda");
    EXPECT_TRUE(games.owned.contains(yours.gameId({.title = "zelda", .platformKey = "nes"})));
}

TEST_F(CatalogUseCaseTest, AnUnlinkedItemGivesWayToALaterLinkedOneOnly) {
    const auto put = [&](int64_t id, std::optional<int64_t> scan, int seconds) {
        owned.put(OwnedItem{.id = id,
                            .title = "Zelda",
                            .platform = "NES",
                            .scannedGameId = scan,
                            .addedAt = time.now() + std::chrono::seconds(seconds)});
    };
    put(1, 9, 2);             // delivered first, linked
    put(2, std::nullopt, 1);  // later, unlinked
    testing::FlowRecorder games(ObserveYourGamesUseCase(owned, history, catalog).invoke());
    time.runUntilIdle();
    EXPECT_EQ(games.last().owned.at("nes/zelda").id, 1);

    owned.remove(1);
    time.runUntilIdle();
    EXPECT_EQ(games.last().owned.at("nes/zelda").id, 2);
}

TEST_F(CatalogUseCaseTest, TheCrashReportingChoiceIsSavedThenApplied) {
    testing::FakeCrashReporter reporter;
    const CrashReportingUseCase crashReporting(settings, reporter);

    crashReporting.applySaved();  // default on
    crashReporting.invoke(false);
    crashReporting.applySaved();

    EXPECT_EQ(reporter.switches(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(settings.currentCrashReporting());
}

}  // namespace
}  // namespace cartavo::domain

// Corroboration of uncertain answers and the text-only fallback, over a small catalog of real
// releases.

#include "data/recognition/evidence/CatalogCorroboration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "EvidenceCatalog.h"
#include "support/FakeGameCatalogRepository.h"
#include "util/AppLog.h"

namespace cartavo::data {
namespace {

using domain::Failed;
using domain::Identified;
using domain::LabelCode;
using domain::RecognitionResult;
using domain::RecognizedGame;

Identified uncertain(const char* title, const char* platform, float confidence = 0.55f,
                     std::vector<float> alternatives = {}) {
    Identified answer{.game = RecognizedGame{.title = title,
                                             .platform = platform,
                                             .region = "PAL",
                                             .releaseYear = 1991,
                                             .confidence = confidence},
                      .labelCode = "SNS-XX",
                      .barcode = "0045496830052",
                      .needsProof = true};
    for (const float c : alternatives) {
        answer.alternatives.push_back(
            RecognizedGame{.title = "Other", .platform = platform, .confidence = c});
    }
    return answer;
}

// A label text, its code, and what the text-only fallback names for them.
struct FallbackCase {
    const char* name;
    const char* text;
    std::optional<LabelCode> code;
    const char* expected;
};

class CatalogCorroborationTest : public ::testing::Test {
protected:
    template <std::size_t N>
    void expectNamed(const FallbackCase (&cases)[N]) {
        for (const FallbackCase& c : cases) {
            EXPECT_EQ(named(c.text, c.code), c.expected) << c.name;
        }
    }

    std::string named(const char* text, std::optional<LabelCode> code = std::nullopt) {
        const RecognitionResult result = corroboration.ocrFallback(text, code, Failed{"down"});
        if (const auto* failed = std::get_if<Failed>(&result)) return "failed: " + failed->message;
        const auto& game = std::get<Identified>(result).game;
        return game.title + " / " + game.platform;
    }

    testing::EvidenceCatalog catalog;
    TitleProof proof{catalog.repository()};
    CatalogCorroboration corroboration{catalog.repository(), proof};
};

TEST_F(CatalogCorroborationTest, RaisesWhenCatalogAndEvidenceAgree) {
    struct Case {
        const char* name;
        Identified answer;
        const char* label;
        std::optional<LabelCode> code;
        std::vector<std::string> listings;
        float expected;
    };
    const LabelCode gbcCode{"CGB-AW8A-USA", "Game Boy Color", "NTSC-U"};
    const Case cases[] = {
        {"an alternative at 0.40 comes within 0.15 of 0.55 in single precision",
         uncertain("Super Mario World", "SNES", 0.55f, {0.40f}),
         "SUPER MARIO WORLD",
         {},
         {},
         0.55f},
        {"one at 0.39 does not",
         uncertain("Super Mario World", "SNES", 0.55f, {0.39f}),
         "SUPER MARIO WORLD",
         {},
         {},
         0.8f},
        {"the number 2 must be on the label",
         uncertain("Sonic the Hedgehog 2", "Genesis"),
         "SONIC THE HEDGEHOG",
         {},
         {},
         0.55f},
        {"four words, two on the label",
         uncertain("Star Wars Shadows of the Empire", "N64"),
         "STAR WARS",
         {},
         {},
         0.8f},
        {"four words, one on the label",
         uncertain("Star Wars Shadows of the Empire", "N64"),
         "STAR",
         {},
         {},
         0.55f},
        {"a Game Boy Color code agrees with a Game Boy answer",
         uncertain("Wario Land 3", "Game Boy"),
         "",
         gbcCode,
         {},
         0.8f},
        {"a code of another platform does not",
         uncertain("Wario Land 3", "Game Boy"),
         "",
         LabelCode{"SNS-XX-USA", "SNES", "NTSC-U"},
         {},
         0.55f},
        {"a listing with every title word agrees",
         uncertain("Kirby's Dream Land", "Game Boy"),
         "",
         {},
         {"Nintendo Game Boy Kirby's Dream Land 1992"},
         0.8f},
        {"a listing missing one does not",
         uncertain("Kirby's Dream Land", "Game Boy"),
         "",
         {},
         {"Kirby Land"},
         0.55f},
        {"a game the catalog does not know",
         uncertain("Super Mario World 3", "SNES"),
         "SUPER MARIO WORLD 3",
         {},
         {},
         0.55f},
    };
    for (const Case& c : cases) {
        const Identified result = corroboration.corroborate(c.answer, c.label, c.code, c.listings);
        EXPECT_EQ(result.game.confidence, c.expected) << c.name;
        Identified unchangedApartFromConfidence = result;
        unchangedApartFromConfidence.game.confidence = c.answer.game.confidence;
        EXPECT_EQ(unchangedApartFromConfidence, c.answer) << c.name;
    }
}

TEST_F(CatalogCorroborationTest, LogsWhatAgreed) {
    util::AppLog::Capture log;
    (void)corroboration.corroborate(uncertain("Super Mario World", "SNES"), "SUPER MARIO WORLD",
                                    LabelCode{"SNS-MW-USA", "SNES", "NTSC-U"}, {});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[OcrAssistedRecognition] confidence 0.55 -> 0.8 (catalog + "
                               "text=true code=true barcode=false)"}));
}

TEST(CatalogCorroborationFailingTest, AFailingCatalogLeavesTheAnswerAsItIs) {
    testing::FakeGameCatalogRepository failing;
    failing.answerFindBestMatch([](const RecognizedGame&) -> std::optional<domain::CatalogGame> {
        throw std::runtime_error("catalog unreadable");
    });
    TitleProof proof(failing);
    CatalogCorroboration corroboration(failing, proof);
    const Identified answer = uncertain("Super Mario World", "SNES");
    EXPECT_EQ(corroboration.corroborate(answer, "SUPER MARIO WORLD", std::nullopt, {}), answer);
}

TEST_F(CatalogCorroborationTest, TheFallbackNamesTheGameTheTextNamesBest) {
    const LabelCode n64Code{"NUS-XXXX-USA", "Nintendo 64", "NTSC-U"};
    const FallbackCase cases[] = {
        {"a whole title",
         "FINAL FANTASY III\nSQUARESOFT",
         {},
         "Final Fantasy III / Super Nintendo Entertainment System"},
        {"the number decides",
         "FINAL FANTASY II",
         {},
         "Final Fantasy II / Super Nintendo Entertainment System"},
        {"four words missing one",
         "STAR WARS SHADOWS",
         {},
         "Star Wars: Shadows of the Empire / Nintendo 64"},
        {"four words missing two", "STAR WARS", {}, "failed: down"},
        {"three words must all be there", "SUPER MARIO", {}, "failed: down"},
        {"only label noise and short words",
         "NINTENDO ENTERTAINMENT SYSTEM LICENSED BY",
         {},
         "failed: down"},
        {"a one-word title of three letters is skipped", "QIX", {}, "failed: down"},
        {"numbers alone carry no match", "1942 CAPCOM", {}, "failed: down"},
        {"the code's platform first", "TETRIS DX", LabelCode{"DMG-XXXX-USA", "Game Boy", "NTSC-U"},
         "Tetris DX / Nintendo Game Boy Color"},
        {"a platform without rows falls back to every platform", "TETRIS", n64Code,
         "Tetris / Nintendo Game Boy"},
        {"a brand in the text picks the family",
         "SEGA SONIC THE HEDGEHOG 2",
         {},
         "Sonic the Hedgehog 2 / Sega Genesis"},
    };
    expectNamed(cases);
}

// Each text named the wrong game in brackets: platform names, label noise, numbers or one common
// word made a match, a player count ate a title's number, or the code's platform filtered.
TEST_F(CatalogCorroborationTest, TheFallbackNamesNoWrongGame) {
    const LabelCode ps1Code{"SLUS-21001", "PlayStation", "NTSC-U"};
    const FallbackCase cases[] = {
        {"a platform name is no title word (Super C)",
         "LICENSED BY NINTENDO\nC 1992 SUPER NINTENDO",
         {},
         "failed: down"},
        {"a title's platform name must be printed but counts nothing (Daisenryaku for GBA)",
         "GAME BOY ADVANCE\nFAMILY FEUD",
         {},
         "Family Feud / Nintendo Game Boy Advance"},
        {"numbers alone carry no match (1 on 1)", "1 PLAYER\n1 ON 1\nSONY", {}, "failed: down"},
        {"a title's platform name must be printed (would be Wii Sports)",
         "NINTENDO 64\n(C) 1998 EA SPORTS\nMADE IN JAPAN",
         {},
         "failed: down"},
        {"a one-word title needs a line of its own (Legend)",
         "THE LEGEND OF JESSE JAMES\nRECEIPT TOTAL 12.99",
         {},
         "failed: down"},
        {"the label's platform rules out other makers (Tom and the Ghost)",
         "TOM CLANCYGS\nGHOST\nPLAYSTATION 2",
         {},
         "failed: down"},
        {"the number over a player count is kept (Mortal Kombat)",
         "MORTAL KOMBAT 3\n1-2 PLAYERS",
         {},
         "Mortal Kombat 3 / Super Nintendo Entertainment System"},
        {"the named platform before a whole title elsewhere (Ready 2 Rumble Boxing, N64)",
         "READY 2 RUMBLE BOXING\nROUN\nGAME BOY ADVANCE",
         {},
         "Ready 2 Rumble Boxing: Round 2 / Nintendo Game Boy Advance"},
        {"the code's platform is a preference (Gran Turismo, PlayStation)",
         "GRAN TURISMO 4\nSLUS-21001", ps1Code, "Gran Turismo 4 / Sony PlayStation 2"},
        {"but still decides between equals", "GRAN TURISMO\nSLUS-21001", ps1Code,
         "Gran Turismo / Sony PlayStation"},
        {"a misread letter still shows a word, next to one read exactly",
         "SONIC THE HEDGEHOQ 2\nSEGA",
         {},
         "Sonic the Hedgehog 2 / Sega Genesis"},
        {"but misread words alone carry nothing", "SONLC THE HEDGEHOQ 2\nSEGA", {}, "failed: down"},
        {"a one-word title's line holds its platform name too (Return to Genesis)",
         "RETURN\nOF THE NINJA MASTER\nGENESIS",
         {},
         "failed: down"},
        {"without a word of the platform, a title on two platforms names none (Donkey Kong)",
         "DONKEY KONG",
         {},
         "failed: down"},
        {"a brand both platforms share does not (Donkey Kong, NES)",
         "NINTENDO\nDONKEY KONG",
         {},
         "failed: down"},
        {"without a word of the platform, a title word read nearly names nothing (Road Toad)",
         "The Lantern\nRoad\noad\nSe 4\n4 novel",
         {},
         "failed: down"},
        {"but beside two long words read exactly it does",
         "STAR WARS\nSHAD0WS",
         {},
         "Star Wars: Shadows of the Empire / Nintendo 64"},
        {"a one-word title with no word of the platform names nothing (Legend)",
         "LEGEND",
         {},
         "failed: down"},
        {"with one, it does",
         "LEGEND\nSUPER NINTENDO",
         {},
         "Legend / Super Nintendo Entertainment System"},
        {"a platform name run together with its number still names it",
         "READY 2 RUMBLE BOXING\nNINTENDO64",
         {},
         "Ready 2 Rumble Boxing / Nintendo 64"},
        {"a long brand word with a misread letter still counts",
         "3D LEMMINGS\nPlayStatio",
         {},
         "3D Lemmings / Sony PlayStation"},
        {"a title printed with wide spacing",
         "GAME BOY COLOR\nQUEST FOR\nCA M E LOT",
         {},
         "Quest for Camelot / Nintendo Game Boy Color"},
        {"a box's blurb does not push a title of short words out of the search",
         "GAME BOY\nHours of action packed fun\nStunning graphics and sound\nBattery backup "
         "savegame\nExplore enormous levels\nPassword continue feature\nThe Lion King\nVirgin "
         "Interactive",
         {},
         "The Lion King / Nintendo Game Boy"},
        {"a word of the platform chooses",
         "DONKEY KONG\nGAME BOY",
         {},
         "Donkey Kong / Nintendo Game Boy"},
        {"a short title inside a longer one that shows more words (Ninja Master for Shinobi III)",
         "Shinobi 17.\nOf the Ninja Master\nRECEIPT TOTAL 12.99",
         {},
         "failed: down"},
        {"but alone it is named",
         "NINJA MASTER\nGAME BOY COLOR",
         {},
         "Ninja Master / Nintendo Game Boy Color"},
        {"a publisher's line is no title read in part (Global Star: Sudoku Fever)",
         "GAME BOY ADVANCE\niEE\nGLOBAL STAR SOFTWARE\nVERYONE",
         {},
         "failed: down"},
        {"a numeral read plainly beats one only read as one (Phantasy Star II for IV)",
         "SEGA GENESIS\nil\nPhantasy Star\nIv tar",
         {},
         "Phantasy Star IV / Sega Genesis"},
        {"two titles the label shows alike name neither (Phantasy Star II)",
         "SEGA GENESIS\nPhantasy Star II\nPhantasy Star IV",
         {},
         "failed: down"},
        {"a title shown in part off the code's platform loses to the code's (Taito Memorial)",
         "BUBB\nBOBBLE\nUBBLE\nNES-B2\n(C) 1988 Taito\nENTERTAINMENT",
         LabelCode{"NES-B2", "NES", std::nullopt}, "Bubble Bobble / Nintendo Entertainment System"},
        {"a number read apart from the title names no game off the label's platform (Mega Man 7)",
         "GAMEBOY gs\nMega Man\n\u201c7\niw\n7\nfficial Nintendo",
         {},
         "failed: down"},
        {"nor one shown whole off the label's platform, which has a longer one (Mega Man)",
         "GAMEBOY gs\nMega Man\nfficial Nintendo",
         {},
         "failed: down"},
        {"nor under it one read above the title (Bubble Bobble Part 2)",
         "on 2,\nBUBBLE\nBOBBLE\nNES-B2\nENTERTAINMENT", LabelCode{"NES-B2", "NES", std::nullopt},
         "Bubble Bobble / Nintendo Entertainment System"},
        {"or one that goes on with other text (Cars 2)",
         "Disney-Pixar Cars\nPlayStation Portable\nULES-00319\n1 PLAYER\n2 Meestestageisy",
         LabelCode{"ULES-00319", "PSP", "PAL"}, "Disney-Pixar Cars / Sony PlayStation Portable"},
        {"nor one under a line of other text (Ghost Recon 2)",
         "Tom) Clancyrsi\nGhost\nRecon\nPlayStation\nSLPM-65954\nCard 1 block\n2",
         LabelCode{"SLPM-65954", "PlayStation 2", "NTSC-J"},
         "Tom Clancy's Ghost Recon / Sony PlayStation 2"},
        {"a title's words read only inside other text name nothing (Fun House)",
         "NES\nHours of action packed fun!\n418 Tonkin House",
         {},
         "failed: down"},
        {"a word cut in two at a wide gap is one (Perfect Bowling)",
         "Family Computer\nPer fect\nBowling\n418 Tonkin House",
         {},
         "Perfect Bowling / Nintendo Entertainment System"},
        {"but under the label's platform a number on a line of its own is the title's",
         "GAME BOY\nMEGA MAN\nIII",
         {},
         "Mega Man III / Nintendo Game Boy"},
        {"with misread bits between the two too (Phantasy Star IV)",
         "SEGA GENESIS\nPhantasy Star\n1a\n1\nIv tar",
         {},
         "Phantasy Star IV / Sega Genesis"},
        {"and under the code's platform too (Donkey Kong)",
         "GAME BOY\nDONKEY KONG COUNTRY\n2\nAGB-B2DP-EUR",
         LabelCode{"AGB-B2DP-EUR", "Game Boy Advance", "PAL"},
         "Donkey Kong Country 2 / Nintendo Game Boy Advance"},
        {"more title words beat the platform named (Donkey Kong)",
         "GAME BOY\nDONKEY KONG COUNTRY 2\nAGB-B2DP-EUR",
         LabelCode{"AGB-B2DP-EUR", "Game Boy Advance", "PAL"},
         "Donkey Kong Country 2 / Nintendo Game Boy Advance"},
    };
    expectNamed(cases);
}

// Titles a reader gets only part of: a platform printed as a short logo, a title word lost to
// the art. Each used to name nothing.
TEST_F(CatalogCorroborationTest, TheFallbackNamesAPartlyReadTitleUnderItsPlatform) {
    const FallbackCase cases[] = {
        {"a short platform name on a line of its own names it (NES, not Game Boy)",
         "NES\nJimmy Connors\nTennis\nOfficial Nintendo Seal",
         {},
         "Jimmy Connors Tennis / Nintendo Entertainment System"},
        {"but not inside a line", "Jimmy Connors Tennis NES", {}, "failed: down"},
        {"nor in small letters, as misread marks are",
         "Nes\nJimmy Connors\nTennis",
         {},
         "failed: down"},
        {"a three-word title with one word lost, under its platform's name",
         "NINTENDO 3DS\nMONSTER\nER STORIES\n2 PLAYERS",
         {},
         "Monster Hunter Stories / Nintendo 3DS"},
        {"or its code's platform", "MONSTER\nER STORIES\nCTR-P-AAHE",
         LabelCode{"CTR-P-AAHE", "Nintendo 3DS", "NTSC-U"},
         "Monster Hunter Stories / Nintendo 3DS"},
        {"but not without a word of the platform", "MONSTER\nER STORIES", {}, "failed: down"},
        {"nor where another title has the same words (Star Wars on the N64)",
         "NINTENDO 64\nSTAR WARS",
         {},
         "failed: down"},
        {"a title's catalog spellings are one title, not two that fit alike (Starry Sky)",
         "STARRY\nAFTER SUMMER PORTA BLE\nPlayStation Portable\nHONEY-006",
         {},
         "Starry Sky: After Summer Portable / Sony PlayStation Portable"},
        {"the letter of an apostrophe need not be read (Tom Clancy's)",
         "Ton Clancyws!Ghost\nRecon\nPlayStation\nCard 1 block\n2\nSLPM-65954",
         LabelCode{"SLPM-65954", "PlayStation 2", "NTSC-J"},
         "Tom Clancy's Ghost Recon / Sony PlayStation 2"},
        {"a stray digit makes no sequel of a title read in part (Ghost Recon 2)",
         "Ghost\nRecon\nPlayStation\n2\nSLPM-65954",
         LabelCode{"SLPM-65954", "PlayStation 2", "NTSC-J"},
         "Tom Clancy's Ghost Recon / Sony PlayStation 2"},
        {"a two-word title that lost its short word, the long one read exactly",
         "GAME GEAR\nOVERBOARD!\nSEGA",
         {},
         "Man Overboard! / Sega Game Gear"},
        {"but not without its platform's name", "OVERBOARD!\nSEGA", {}, "failed: down"},
        {"nor where the word lost is a long one (Road Toad)",
         "GAME GEAR\nTOAD",
         {},
         "failed: down"},
        {"a one-word title beside misread bits, under its platform's name",
         "GAME GEAR\nai ALADDIN\nSEGA",
         {},
         "Aladdin / Sega Game Gear"},
        {"but not without it", "ai ALADDIN\nSEGA", {}, "failed: down"},
        {"nor beside a number", "GAME GEAR\nALADDIN 2", {}, "failed: down"},
    };
    expectNamed(cases);
}

// Pirate, unlicensed and aftermarket releases rank after retail ones, whatever the platform's
// commonness: the NES (more common) pirate named the game before. The brand word lets the label
// choose between two platforms.
TEST(CatalogCorroborationRankingTest, RetailBeforePirateUnlicensedAndAftermarket) {
    const auto release = [](const char* platform, const char* display, const char* name) {
        domain::CatalogGame game;
        game.platform = platform;
        game.platformDisplay = display;
        game.title = "Super Mario World";
        game.noIntroName = name;
        game.region = "usa";
        return game;
    };
    for (const char* flag : {"(Unl)", "(Pirate)", "(Aftermarket)"}) {
        testing::FakeGameCatalogRepository catalog;
        const std::string pirate = std::string("Super Mario World (Asia) ") + flag;
        catalog.answerSearchByWords([&](const auto&, const auto&, int32_t) {
            return std::vector<domain::CatalogGame>{
                release("nes", "Nintendo Entertainment System", pirate.c_str()),
                release("snes", "Super Nintendo Entertainment System", "Super Mario World (USA)")};
        });
        TitleProof proof(catalog);
        CatalogCorroboration corroboration(catalog, proof);
        const auto match =
            corroboration.bestCatalogMatch("NINTENDO\nSUPER MARIO WORLD", std::nullopt);
        ASSERT_TRUE(match) << flag;
        EXPECT_EQ(match->platform, "snes") << flag;
    }
}

// A stray digit on the label matches more short titles than one search returns: the title's own
// short word of letters and digits must be searched too, or its rows fall behind them.
TEST(CatalogCorroborationSearchTest, AShortWordOfLettersAndDigitsIsSearched) {
    std::string releases = testing::game("3D Lemmings (Europe)");
    for (char a = 'a'; a <= 'z'; ++a) {
        for (const char b : {'x', 'y'}) {
            releases += testing::game(std::string("Q") + a + b + " 4 (USA)");
        }
    }
    testing::FixtureCatalog fixture;
    const auto file = fixture.platform("ps1", releases).build();
    data::CatalogDataSource source([file] { return std::optional(file); });
    data::GameCatalogRepositoryImpl catalog(source, [] { return domain::Market::US; });
    TitleProof proof(catalog);
    CatalogCorroboration corroboration(catalog, proof);
    const auto match = corroboration.bestCatalogMatch("3D LEMMINGS\n4\nPlayStatio", std::nullopt);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->title, "3D Lemmings");
}

TEST_F(CatalogCorroborationTest, TheFallbackGameCarriesTheCodesRegionAndNothingElse) {
    const RecognitionResult result = corroboration.ocrFallback(
        "SUPER MARIO WORLD", LabelCode{"SNS-MW-EUR", "SNES", "PAL"}, Failed{"down"});
    const RecognitionResult expected{
        Identified{.game = RecognizedGame{.title = "Super Mario World",
                                          .platform = "Super Nintendo Entertainment System",
                                          .region = "PAL",
                                          .confidence = 0.5f}}};
    EXPECT_EQ(result, expected) << domain::toString(result);
    const auto withoutCode =
        corroboration.ocrFallback("SUPER MARIO WORLD", std::nullopt, Failed{"down"});
    EXPECT_EQ(std::get<Identified>(withoutCode).game.region, "NTSC-U");
}

TEST(CatalogCorroborationFailingTest, BlankTextReturnsTheFailureWithoutSearching) {
    testing::FakeGameCatalogRepository catalog;
    TitleProof proof(catalog);
    CatalogCorroboration corroboration(catalog, proof);
    util::AppLog::Capture log;
    EXPECT_EQ(corroboration.ocrFallback(" \n ", std::nullopt, Failed{"Gemini request failed"}),
              RecognitionResult{Failed{"Gemini request failed"}});
    EXPECT_TRUE(catalog.calls().calls().empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[OcrAssistedRecognition] primary failed (Gemini request failed); "
                               "no OCR text"}));
}

}  // namespace
}  // namespace cartavo::data

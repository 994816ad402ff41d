// Title proof against label text and barcode listing titles, over a small catalog of real
// releases: the title's words must show, and no other catalog game may show as well or better.

#include "data/recognition/evidence/TitleProof.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EvidenceCatalog.h"
#include "data/recognition/evidence/EvidenceWords.h"
#include "support/FakeGameCatalogRepository.h"
#include "util/AppLog.h"

namespace cartavo::data {
namespace {

using domain::Identified;
using domain::LabelCode;
using domain::RecognizedGame;

Identified answer(const char* title, const char* platform, float confidence = 0.9f) {
    return Identified{
        .game = RecognizedGame{.title = title, .platform = platform, .confidence = confidence},
        .alternatives = {RecognizedGame{.title = "Other", .platform = platform}},
        .labelCode = "SNS-XX",
        .needsProof = true};
}

class TitleProofTest : public ::testing::Test {
protected:
    testing::EvidenceCatalog catalog;
    TitleProof proof{catalog.repository()};
};

TEST_F(TitleProofTest, TheLabelMustShowTheTitleBetterThanAnyOtherGame) {
    struct Case {
        const char* name;
        const char* title;
        const char* platform;
        const char* label;
        std::optional<LabelCode> code;
        bool proved;
    };
    const LabelCode n64Code{"NUS-NSME-USA", "Nintendo 64", "NTSC-U"};
    const LabelCode snesCode{"SNS-MW-USA", "SNES", "NTSC-U"};
    const Case cases[] = {
        {"every word exact",
         "Super Mario World",
         "SNES",
         "SUPER MARIO WORLD\nSUPER NINTENDO",
         {},
         true},
        {"a misspelt long word", "Super Mario World", "SNES", "SUPER MARJO WORLD", {}, true},
        {"III is not shown by a label reading II",
         "Final Fantasy III",
         "SNES",
         "FINAL FANTASY II",
         {},
         false},
        {"II is, though III is in the catalog",
         "Final Fantasy II",
         "SNES",
         "FINAL FANTASY II",
         {},
         true},
        {"a competitor shows as well while the answer misses a word",
         "Super Mario Kart",
         "SNES",
         "SUPER MARIO",
         {},
         false},
        {"a competitor shows better", "Super Mario Kart", "SNES", "SUPER MARIO WORLD", {}, false},
        {"a fully shown title is not displaced by an equal competitor",
         "Super Mario World",
         "SNES",
         "SUPER MARIO WORLD KART",
         {},
         true},
        {"the code names another platform", "Super Mario World", "SNES", "SUPER MARIO WORLD",
         n64Code, false},
        {"a code of the same platform does not hinder", "Super Mario World", "SNES",
         "SUPER MARIO WORLD SNS MW USA", snesCode, true},
        {"the Game Boy pair is one platform", "Wario Land 3", "Game Boy", "WARIO LAND 3",
         LabelCode{"DMG-AW8A-USA", "Game Boy Color", "NTSC-U"}, true},
        {"an empty label proves nothing", "Super Mario World", "SNES", "", {}, false},
        {"a platform unknown to the catalog, the text names its own",
         "Tetris",
         "Brick Game",
         "TETRIS GAME BOY",
         {},
         true},
    };
    for (const Case& c : cases) {
        const auto result = proof.prove(answer(c.title, c.platform), c.label, c.code, {});
        EXPECT_EQ(result.has_value(), c.proved) << c.name;
    }
}

TEST_F(TitleProofTest, AProvedAnswerOnlyLosesItsFlag) {
    const Identified given = answer("Mega Man 2", "NES", 0.3f);
    const auto proved = proof.prove(given, "MEGA MAN 2\nCAPCOM", std::nullopt, {});
    ASSERT_TRUE(proved);
    Identified expected = given;
    expected.needsProof = false;
    EXPECT_EQ(*proved, expected);
}

TEST_F(TitleProofTest, ABarcodeListingTitleHoldingEveryTitleWordCanProve) {
    util::AppLog::Capture log;
    const std::vector<std::string> titles{"Nintendo Game Boy cartridge", "Tetris - Game Boy 1989"};
    EXPECT_TRUE(proof.prove(answer("Tetris", "Game Boy"), "", std::nullopt, titles));
    // A listing that lacks a title word is not tried.
    EXPECT_FALSE(proof.prove(answer("Tetris", "Game Boy"), "", std::nullopt, {titles[0]}));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front(),
              "[OcrAssistedRecognition] 'Tetris' needs proof: shown by the label '' or 2 barcode "
              "listings");
}

TEST(TitleProofWithoutCatalogTest, EveryWordMustShowWhenTheCatalogFails) {
    testing::FakeGameCatalogRepository failing;
    failing.answerSearchByWords(
        [](const auto&, const auto&, int32_t) -> std::vector<domain::CatalogGame> {
            throw std::runtime_error("catalog unreadable");
        });
    TitleProof proof(failing);
    util::AppLog::Capture log;
    EXPECT_TRUE(
        proof.prove(answer("Super Mario World", "SNES"), "SUPER MARIO WORLD", std::nullopt, {}));
    EXPECT_FALSE(proof.prove(answer("Super Mario World", "SNES"), "SUPER MARIO", std::nullopt, {}));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1],
              "[OcrAssistedRecognition] 'Super Mario World' needs proof: not shown by the label "
              "'SUPER MARIO' or 0 barcode listings");
}

TEST_F(TitleProofTest, CandidatesSearchBothKeysOfTheGameBoyPair) {
    const auto rows = proof.candidates({"tetris"}, std::string("gameboy"));
    std::vector<std::string> platforms;
    for (const auto& row : rows) platforms.push_back(row.platform);
    EXPECT_EQ(platforms, (std::vector<std::string>{"gameboy", "gbc"}));
}

}  // namespace
}  // namespace cartavo::data

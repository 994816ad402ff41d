#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/usecase/CorrectScannedGameUseCase.h"
#include "domain/usecase/DeleteScannedGameUseCase.h"
#include "domain/usecase/RecognizeAndSaveGameUseCase.h"
#include "domain/usecase/SaveManualGameUseCase.h"
#include "domain/usecase/SavePriceSnapshotUseCase.h"
#include "domain/usecase/TypedGame.h"
#include "domain/usecase/UseCaseTest.h"
#include "support/FakeGameRecognitionRepository.h"

namespace cartavo::domain {
namespace {

const std::vector<uint8_t> PHOTO{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};

RecognizedGame game(std::string title, std::string platform = "NES") {
    return RecognizedGame{
        .title = std::move(title), .platform = std::move(platform), .confidence = 0.8f};
}

class ScanHistoryUseCaseTest : public UseCaseTest {
protected:
    testing::FakeGameRecognitionRepository recognition;
    RecognizeAndSaveGameUseCase recognizeAndSave{recognition, history};
    CorrectScannedGameUseCase correct{history};
};

TEST_F(ScanHistoryUseCaseTest, EveryIdentifiedGameIsStoredWithThePhotoWhateverItsConfidence) {
    const RecognizedGame unsure{.title = "Zelda", .platform = "NES", .confidence = 0.1f};
    recognition.answer(Identified{.game = unsure,
                                  .alternatives = {game("Zelda II")},
                                  .condition = ItemCondition::CIB,
                                  .labelCode = "NES-ZL-USA",
                                  .barcode = "0045496630010",
                                  .needsProof = true});

    const RecognizeAndSaveOutcome outcome = recognizeAndSave.invoke(PHOTO);

    ASSERT_TRUE(std::holds_alternative<Saved>(outcome));
    EXPECT_EQ(toString(outcome), "Saved(scannedGameId=1)");
    const auto scan = history.getById(std::get<Saved>(outcome).scannedGameId).value();
    EXPECT_EQ(scan.recognizedGame, unsure);
    EXPECT_EQ(scan.alternatives, std::vector<RecognizedGame>{game("Zelda II")});
    EXPECT_EQ(scan.detectedCondition, ItemCondition::CIB);
    EXPECT_EQ(scan.barcode, "0045496630010");
    EXPECT_FALSE(scan.verifiedByUser);
    EXPECT_EQ(history.photoBytes(scan.id), PHOTO);
    EXPECT_EQ(recognition.requests().at(0).hints, RecognitionHints::NONE);
}

TEST_F(ScanHistoryUseCaseTest, NotFoundAndFailedStoreNothing) {
    struct Case {
        RecognitionResult result;
        RecognizeAndSaveOutcome outcome;
        const char* text;
    };
    const Case cases[] = {
        {NotFound{}, NotFound{}, "NotFound"},
        {Failed{"Gemini: quota"}, Failed{"Gemini: quota"}, "Failed(message=Gemini: quota)"},
    };
    for (const Case& c : cases) {
        recognition.answer(c.result);
        const RecognizeAndSaveOutcome outcome = recognizeAndSave.invoke(PHOTO);
        EXPECT_EQ(outcome, c.outcome) << c.text;
        EXPECT_EQ(toString(outcome), c.text);
    }
    EXPECT_TRUE(history.calls().calls().empty());
}

TEST_F(ScanHistoryUseCaseTest, ATypedGameIsTrimmedAndFullyConfident) {
    struct Case {
        const char* title;
        const char* platform;
        RecognizedGame expected;
    };
    const Case cases[] = {
        {"  Super Mario Bros. \t",
         " NES ",
         {.title = "Super Mario Bros.", .platform = "NES", .confidence = 1.0f}},
        {"Tetris", " \u00a0 ", {.title = "Tetris", .platform = "Unknown", .confidence = 1.0f}},
        {" ", "", {.title = "", .platform = "Unknown", .confidence = 1.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(typedGame(c.title, c.platform), c.expected) << c.title;
}

TEST_F(ScanHistoryUseCaseTest, AManualGameWithAPhotoIsANewVerifiedScan) {
    const SaveManualGameUseCase save(history);

    const int64_t id = save.invoke(" Zelda ", "NES", PHOTO);

    const auto scan = history.getById(id).value();
    EXPECT_EQ(scan.recognizedGame.title, "Zelda");
    EXPECT_TRUE(scan.verifiedByUser);
    EXPECT_TRUE(scan.alternatives.empty());
    EXPECT_EQ(history.photoBytes(id), PHOTO);
    EXPECT_EQ(history.calls().count("saveTyped"), 0U);
}

TEST_F(ScanHistoryUseCaseTest, AManualGameWithoutAPhotoReusesTheTypedScan) {
    const SaveManualGameUseCase save(history);

    const int64_t first = save.invoke("Zelda", "NES", std::nullopt);
    const int64_t again = save.invoke(" zelda", "nes ", std::nullopt);

    EXPECT_EQ(first, again);
    EXPECT_EQ(history.calls().count("saveTyped"), 2U);
    EXPECT_EQ(history.calls().count("save"), 0U);
}

TEST_F(ScanHistoryUseCaseTest, ACorrectionKeepsTheSupersededAnswersAsAlternatives) {
    struct Case {
        const char* name;
        RecognizedGame recognized;
        std::vector<RecognizedGame> alternatives;
        RecognizedGame chosen;
        std::vector<RecognizedGame> kept;
    };
    const Case cases[] = {
        {"A with B, C and D keeps A and B",
         game("A"),
         {game("B"), game("C"), game("D")},
         game("E"),
         {game("A"), game("B")}},
        {"the chosen game is left out, ignoring case and blanks",
         game("Zelda"),
         {game("Metroid")},
         game(" ZELDA ", "nes"),
         {game("Metroid")}},
        {"a repeat counts once, in the place of the first",
         game("A"),
         {game(" a "), game("B"), game("C")},
         game("E"),
         {game("A"), game("B")}},
        {"the platform is part of the key",
         game("A", "NES"),
         {game("A", "SNES")},
         game("A", "NES"),
         {game("A", "SNES")}},
    };
    for (const Case& c : cases) {
        const int64_t id = history.put(ScannedGame{.recognizedGame = c.recognized,
                                                   .priceSnapshot = PriceSnapshot{.cents = 999},
                                                   .alternatives = c.alternatives});
        correct.invoke(id, c.chosen);
        const auto scan = history.getById(id).value();
        EXPECT_EQ(scan.recognizedGame, c.chosen) << c.name;
        EXPECT_EQ(scan.alternatives, c.kept) << c.name;
        EXPECT_EQ(scan.priceSnapshot, std::nullopt) << c.name;
        EXPECT_TRUE(scan.verifiedByUser) << c.name;
    }
}

TEST_F(ScanHistoryUseCaseTest, CorrectingByTextOrAnUnknownScanStillUpdates) {
    const int64_t id = history.put(ScannedGame{.recognizedGame = game("Zelda")});
    correct.invoke(id, " Zelda II ", "  ");
    EXPECT_EQ(history.getById(id)->recognizedGame, typedGame("Zelda II", "Unknown"));
    EXPECT_EQ(history.getById(id)->alternatives, std::vector<RecognizedGame>{game("Zelda")});

    correct.invoke(404, game("Ghost"));
    EXPECT_EQ(history.calls().count("update"), 2U);
}

TEST_F(ScanHistoryUseCaseTest, ASnapshotIsStampedWithTheCurrentTime) {
    const int64_t id = scanOf("Tetris");
    SavePriceSnapshotUseCase(history, time).invoke(id, 1499, ItemCondition::NEW, "GBP");
    EXPECT_EQ(history.getById(id)->priceSnapshot, (PriceSnapshot{.cents = 1499,
                                                                 .condition = ItemCondition::NEW,
                                                                 .pricedAt = time.now(),
                                                                 .currency = "GBP"}));
}

TEST_F(ScanHistoryUseCaseTest, DeletingAScanKeepsTheItemsMadeFromIt) {
    const int64_t id = history.save(game("Zelda"), PHOTO, {}, std::nullopt, std::nullopt, false);
    const int64_t item =
        owned.addFromScan(id, OwnedCopy{}, std::nullopt, std::nullopt, std::nullopt, "USD");

    DeleteScannedGameUseCase(history).invoke(id);

    EXPECT_EQ(history.getById(id), std::nullopt);
    EXPECT_EQ(owned.getById(item)->scannedGameId, std::nullopt);
    EXPECT_EQ(storage.snapshot().photos.size(), 1U) << "the item still shows the photo";
}

TEST_F(ScanHistoryUseCaseTest, RecognitionAndStorageErrorsReachTheCaller) {
    recognition.calls().fail("recognize", "camera data unreadable");
    EXPECT_THROW((void)recognizeAndSave.invoke(PHOTO), std::runtime_error);

    recognition.calls().clearHooks();
    recognition.answer(Identified{.game = game("Zelda")});
    history.calls().fail("save", "disk full");
    EXPECT_THROW((void)recognizeAndSave.invoke(PHOTO), std::runtime_error);
}

}  // namespace
}  // namespace cartavo::domain

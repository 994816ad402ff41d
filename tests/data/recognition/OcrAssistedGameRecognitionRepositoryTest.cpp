// The evidence layer around the model: what it gathers under which limits, what it hands the
// model, and how it completes, proves, corroborates or replaces the answer. Readers and the
// title lookup are fakes that take virtual time; the catalog is a small one of real releases.

#include "data/recognition/OcrAssistedGameRecognitionRepository.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "EvidenceCatalog.h"
#include "support/FakeGameRecognitionRepository.h"
#include "support/InVirtualTime.h"
#include "util/AppLog.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::data {
namespace {

using namespace std::chrono_literals;
using domain::Failed;
using domain::Identified;
using domain::LabelCode;
using domain::NotFound;
using domain::RecognitionHints;
using domain::RecognitionResult;
using domain::RecognizedGame;

const std::vector<uint8_t> PHOTO{1, 2, 3};
const std::vector<uint8_t> ORIGINAL{9, 9, 9, 9};

// A reading that takes `after` of virtual time; counts the readings that saw their end.
template <class T>
struct Timed {
    T value{};
    std::chrono::milliseconds after{0};
    std::atomic<int> calls{0};
    std::atomic<int> finished{0};

    T take(const util::VirtualTime& time) {
        ++calls;
        util::delay(time, after);
        ++finished;
        return value;
    }
};

struct FakeText final : TextRecognizer {
    explicit FakeText(const util::VirtualTime& t) : time(t) {}
    std::string recognize(const std::vector<uint8_t>& image) override {
        seen = image;
        return reading.take(time);
    }
    const util::VirtualTime& time;
    Timed<std::string> reading;
    std::vector<uint8_t> seen;
};

struct FakeBarcode final : BarcodeReader {
    explicit FakeBarcode(const util::VirtualTime& t) : time(t) {}
    std::optional<std::string> read(const std::vector<uint8_t>& image) override {
        seen = image;
        return reading.take(time);
    }
    const util::VirtualTime& time;
    Timed<std::optional<std::string>> reading;
    std::vector<uint8_t> seen;
};

struct FakeTitles final : BarcodeTitleLookup {
    explicit FakeTitles(const util::VirtualTime& t) : time(t) {}
    std::vector<std::string> titlesFor(const std::string& gtin) override {
        asked = gtin;
        return reading.take(time);
    }
    const util::VirtualTime& time;
    Timed<std::vector<std::string>> reading;
    std::string asked;
};

Identified identified(const char* title, const char* platform, float confidence,
                      bool needsProof = false) {
    return Identified{
        .game = RecognizedGame{.title = title, .platform = platform, .confidence = confidence},
        .alternatives = {RecognizedGame{
            .title = "Other", .platform = platform, .confidence = 0.1f}},
        .needsProof = needsProof};
}

class OcrAssistedGameRecognitionRepositoryTest : public ::testing::Test {
protected:
    // The recognition in virtual time, from a fresh start mark.
    RecognitionResult recognize(const RecognitionHints& hints = RecognitionHints::NONE) {
        start_ = time.monotonicNow();
        askedAt_ = std::chrono::milliseconds(-1);
        return testing::inVirtualTime(
            time, [&] { return repository.recognizeWithOriginal(PHOTO, ORIGINAL, hints); });
    }
    // When the model was asked, in virtual time after the start.
    [[nodiscard]] std::chrono::milliseconds askedAt() const { return askedAt_; }

    void SetUp() override {
        inner->calls().before("recognize", [this] {
            askedAt_ =
                std::chrono::duration_cast<std::chrono::milliseconds>(time.monotonicNow() - start_);
        });
    }

    util::VirtualTime time;
    testing::EvidenceCatalog catalog;
    FakeText text{time};
    FakeBarcode barcode{time};
    FakeTitles titles{time};
    std::shared_ptr<testing::FakeGameRecognitionRepository> inner =
        std::make_shared<testing::FakeGameRecognitionRepository>();
    OcrAssistedGameRecognitionRepository repository{
        inner, text, catalog.repository(), barcode, titles, 2000, 2500, time};

private:
    util::TimeSource::Duration start_{};
    std::chrono::milliseconds askedAt_{-1};
};

TEST_F(OcrAssistedGameRecognitionRepositoryTest, EvidenceBecomesTheModelsHints) {
    text.reading.value = "SUPER MARIO WORLD\nSNS-MW-USA";
    barcode.reading.value = "4006381333931";
    titles.reading.value = {"Super Mario World SNES"};
    inner->answer(identified("Super Mario World", "SNES", 0.9f));
    util::AppLog::Capture log;

    (void)recognize();

    ASSERT_EQ(inner->requests().size(), 1u);
    const auto requests = inner->requests();
    const auto& request = requests.front();
    EXPECT_EQ(request.image, PHOTO);
    // Bars and small print are read before the photo was scaled down.
    EXPECT_EQ(text.seen, ORIGINAL);
    EXPECT_EQ(barcode.seen, ORIGINAL);
    EXPECT_EQ(titles.asked, "4006381333931");
    EXPECT_EQ(request.hints,
              (RecognitionHints{.ocrText = "SUPER MARIO WORLD\nSNS-MW-USA",
                                .labelCode = LabelCode{"SNS-MW-USA", "SNES", "NTSC-U"},
                                .barcode = "4006381333931",
                                .barcodeListingTitles = {"Super Mario World SNES"}}));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front(),
              "[OcrAssistedRecognition] OCR 28 chars, labelCode=LabelCode(code=SNS-MW-USA, "
              "platform=SNES, region=NTSC-U), barcode=4006381333931 (1 listing titles)");
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, NothingFoundIsLoggedAsNothing) {
    inner->answer(NotFound{});
    util::AppLog::Capture log;
    EXPECT_EQ(recognize(), RecognitionResult{NotFound{}});
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"[OcrAssistedRecognition] OCR 0 chars, labelCode=null, "
                                        "barcode=null (0 listing titles)"}));
    EXPECT_EQ(titles.reading.calls, 0);
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, TheCallersOwnHintsWinFieldByField) {
    text.reading.value = "SUPER MARIO WORLD SNS-MW-USA";
    barcode.reading.value = "4006381333931";
    titles.reading.value = {"from the evidence"};
    inner->answer(identified("Super Mario World", "SNES", 0.9f));
    const RecognitionHints given{.ocrText = "caller's text",
                                 .labelCode = LabelCode{"NUS-NSME-USA", "Nintendo 64", "NTSC-U"},
                                 .barcode = "0045496830052",
                                 .barcodeListingTitles = {"caller's title"}};
    (void)recognize(given);
    EXPECT_EQ(inner->requests().front().hints, given);

    // A blank text and an empty list are no hints: the evidence fills those two.
    const RecognitionHints partial{.ocrText = "  ", .barcode = "0045496830052"};
    (void)recognize(partial);
    const auto hints = inner->requests().back().hints;
    EXPECT_EQ(hints.ocrText, "SUPER MARIO WORLD SNS-MW-USA");
    EXPECT_EQ(hints.labelCode, (LabelCode{"SNS-MW-USA", "SNES", "NTSC-U"}));
    EXPECT_EQ(hints.barcode, "0045496830052");
    EXPECT_EQ(hints.barcodeListingTitles, std::vector<std::string>{"from the evidence"});
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, EachReadingIsBoundedByItsLimit) {
    struct Case {
        const char* name;
        std::chrono::milliseconds textAfter, barcodeAfter, titlesAfter;
        std::chrono::milliseconds asked;
        bool textUsed, barcodeUsed, titlesUsed;
    };
    const Case cases[] = {
        {"all quick", 100ms, 100ms, 100ms, 200ms, true, true, true},
        {"slow text: the model waits 2000 ms for it", 5000ms, 10ms, 10ms, 2000ms, false, true,
         true},
        {"slow barcode: no barcode, no lookup", 10ms, 1600ms, 10ms, 1500ms, true, false, false},
        {"slow titles: 1500 + 2500 at most", 10ms, 1500ms - 1ms, 9000ms, 3999ms, true, true, false},
    };
    for (const Case& c : cases) {
        text.reading.value = "SUPER MARIO WORLD";
        text.reading.after = c.textAfter;
        barcode.reading.value = "4006381333931";
        barcode.reading.after = c.barcodeAfter;
        titles.reading.value = {"Super Mario World"};
        titles.reading.after = c.titlesAfter;
        titles.reading.calls = 0;
        inner->answer(identified("Super Mario World", "SNES", 0.9f));
        (void)recognize();
        const auto hints = inner->requests().back().hints;
        EXPECT_EQ(askedAt(), c.asked) << c.name;
        EXPECT_EQ(!hints.ocrText.empty(), c.textUsed) << c.name;
        EXPECT_EQ(hints.barcode.has_value(), c.barcodeUsed) << c.name;
        EXPECT_EQ(!hints.barcodeListingTitles.empty(), c.titlesUsed) << c.name;
        EXPECT_EQ(titles.reading.calls, c.barcodeUsed ? 1 : 0) << c.name;
    }
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, AConfidentAnswerIsCompletedWithoutAnyWait) {
    text.reading.after = 60s;  // never ready in time
    barcode.reading.value = "4006381333931";
    Identified answer = identified("Mario", "Nintendo Sixty-Four", 0.6f);
    answer.labelCode = "NUS-NSME-EUR";  // only the model read the code
    inner->answer(answer);

    const auto result = std::get<Identified>(recognize());

    Identified expected = answer;
    expected.game.platform = "Nintendo 64";
    expected.game.region = "PAL";
    expected.barcode = "4006381333931";
    EXPECT_EQ(result, expected);
    EXPECT_EQ(text.reading.finished, 0);  // the reading was ended, not awaited
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, AKnownPlatformAndARegionOfTheAnswerStay) {
    text.reading.value = "SUPER MARIO WORLD NUS-NSME-EUR";
    Identified answer = identified("Super Mario World", "SNES", 0.9f);
    answer.game.region = "NTSC-J";
    inner->answer(answer);
    EXPECT_EQ(std::get<Identified>(recognize()), answer);
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, UncertainAnswersGoToCorroboration) {
    text.reading.value = "SUPER MARIO WORLD";
    inner->answer(identified("Super Mario World", "SNES", 0.59f));
    EXPECT_EQ(std::get<Identified>(recognize()).game.confidence, 0.8f);
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, AnUncertainAnswerWaitsForLateTextOnce) {
    text.reading.value = "SUPER MARIO WORLD";
    text.reading.after = 3000ms;  // after the 2000 ms of the evidence, within 1500 ms more
    inner->answer(identified("Super Mario World", "SNES", 0.4f));
    EXPECT_EQ(std::get<Identified>(recognize()).game.confidence, 0.8f);
    EXPECT_EQ(text.reading.calls, 1);

    text.reading.after = 4000ms;  // too late even for the extra wait
    inner->answer(identified("Super Mario World", "SNES", 0.4f));
    EXPECT_EQ(std::get<Identified>(recognize()).game.confidence, 0.4f);
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, AnswersThatNeedProof) {
    struct Case {
        const char* name;
        const char* label;
        float confidence;
        float expected;
        bool stillNeedsProof;
    };
    const Case cases[] = {
        {"not proved: capped at 0.5", "TETRIS", 0.9f, 0.5f, true},
        {"not proved: a low confidence stays", "TETRIS", 0.3f, 0.3f, true},
        {"proved and confident: returned as it is", "SUPER MARIO WORLD", 0.7f, 0.7f, false},
        {"proved and uncertain: corroborated", "SUPER MARIO WORLD", 0.4f, 0.8f, false},
    };
    for (const Case& c : cases) {
        text.reading.value = c.label;
        inner->answer(identified("Super Mario World", "SNES", c.confidence, true));
        const auto result = std::get<Identified>(recognize());
        EXPECT_EQ(result.game.confidence, c.expected) << c.name;
        EXPECT_EQ(result.needsProof, c.stillNeedsProof) << c.name;
        EXPECT_EQ(result.alternatives.size(), 1u) << c.name;
    }
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, AFailedModelFallsBackToTheText) {
    text.reading.value = "FINAL FANTASY III\nSQUARESOFT";
    inner->answer(Failed{"Gemini request failed"});
    const RecognitionResult expected{
        Identified{.game = RecognizedGame{.title = "Final Fantasy III",
                                          .platform = "Super Nintendo Entertainment System",
                                          .region = "NTSC-U",
                                          .confidence = 0.5f}}};
    EXPECT_EQ(recognize(), expected);
}

// The saved scan and its pricing take the barcode from the result.
TEST_F(OcrAssistedGameRecognitionRepositoryTest, TheTextOnlyGameKeepsTheBarcodeRead) {
    text.reading.value = "FINAL FANTASY III\nSQUARESOFT";
    barcode.reading.value = "0045496830052";
    inner->answer(Failed{"Gemini request failed"});
    const RecognitionResult result = recognize();
    ASSERT_TRUE(std::holds_alternative<Identified>(result)) << domain::toString(result);
    EXPECT_EQ(std::get<Identified>(result).game.title, "Final Fantasy III");
    EXPECT_EQ(std::get<Identified>(result).barcode, "0045496830052");
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, AFailedModelWaitsUpTo8sForTheText) {
    text.reading.value = "FINAL FANTASY III";
    text.reading.after = 10500ms;  // 2000 ms of evidence + 8000 ms more: too late
    inner->answer(Failed{"Gemini request failed"});
    EXPECT_EQ(recognize(), RecognitionResult{Failed{"Gemini request failed"}});

    text.reading.after = 9500ms;  // in time
    text.reading.value = "FINAL FANTASY III";
    inner->answer(Failed{"Gemini request failed"});
    EXPECT_TRUE(std::holds_alternative<Identified>(recognize()));
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, NotFoundIsFinalEvenWhenTheTextNamesAGame) {
    text.reading.value = "FINAL FANTASY III";
    inner->answer(NotFound{});
    EXPECT_EQ(recognize(), RecognitionResult{NotFound{}});
}

TEST_F(OcrAssistedGameRecognitionRepositoryTest, FailingReadersCountAsNothingRead) {
    struct Throwing final : TextRecognizer, BarcodeReader, BarcodeTitleLookup {
        std::string recognize(const std::vector<uint8_t>&) override {
            throw std::runtime_error("x");
        }
        std::optional<std::string> read(const std::vector<uint8_t>&) override {
            throw std::runtime_error("x");
        }
        std::vector<std::string> titlesFor(const std::string&) override {
            throw std::runtime_error("x");
        }
    } throwing;
    OcrAssistedGameRecognitionRepository failing(inner, throwing, catalog.repository(), throwing,
                                                 throwing, 2000, 2500, time);
    inner->answer(NotFound{});
    EXPECT_EQ(testing::inVirtualTime(
                  time, [&] { return failing.recognize(PHOTO, RecognitionHints::NONE); }),
              RecognitionResult{NotFound{}});
    EXPECT_EQ(inner->requests().back().hints, RecognitionHints::NONE);
}

}  // namespace
}  // namespace cartavo::data

// The two thin members of the recognition chain: the normalising head and the provider switch.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/image/UnreadablePhotoException.h"
#include "data/recognition/NormalizingGameRecognitionRepository.h"
#include "data/recognition/ProviderSelectingGameRecognitionRepository.h"
#include "i18n/Strings.h"
#include "support/FakeGameRecognitionRepository.h"
#include "support/FakeSettingsRepository.h"
#include "util/AppLog.h"

namespace cartavo::data {
namespace {

using domain::Failed;
using domain::RecognitionHints;
using domain::RecognitionResult;
using testing::FakeGameRecognitionRepository;

// Checks that a photo and its hints travel through the two chain members unharmed and that each
// member makes the right choice. The provider tests save one id after another and tell by the
// answer which fake recognizer was asked, as each fake answers with its own name. The head tests
// put a stub normaliser before an inner member: the inner member must get the normalised bytes, a
// member that also wants the original must get both, and a refused photo must end in a localized
// failure before any member is asked. Failure texts serve as markers throughout, since results
// compare by value.
const std::vector<uint8_t> PHOTO{1, 2, 3};

TEST(ProviderSelectingGameRecognitionRepositoryTest, TheSavedProviderPicksTheRecognizer) {
    auto gemini = std::make_shared<FakeGameRecognitionRepository>();
    auto openVlm = std::make_shared<FakeGameRecognitionRepository>();
    auto free = std::make_shared<FakeGameRecognitionRepository>();
    auto onDevice = std::make_shared<FakeGameRecognitionRepository>();
    gemini->answer(Failed{"gemini"});
    openVlm->answer(Failed{"openVlm"});
    free->answer(Failed{"free"});
    onDevice->answer(Failed{"onDevice"});
    testing::FakeSettingsRepository settings(true);
    // The four recognizers have the same type, so two arguments in the wrong order would still
    // compile; only the distinct answers above show such a swap.
    ProviderSelectingGameRecognitionRepository selecting(gemini, openVlm, free, onDevice, settings);

    struct Case {
        const char* provider;
        const char* reached;
    };
    // An id that matches no known one exactly falls to gemini: the empty string, a different case
    // and a hyphen in place of an underscore all end there.
    const Case cases[] = {
        {"gemini_nano", "onDevice"},
        {"open_source", "openVlm"},
        {"free", "free"},
        {"gemini", "gemini"},
        {"", "gemini"},
        {"Free", "gemini"},  // exact ids
        {"gemini-nano", "gemini"},
    };
    for (const Case& c : cases) {
        // The setting changes after the selector was built, so the saved provider must be read on
        // each call and not once in the constructor.
        settings.put({.recognitionProvider = c.provider});
        // A new capture for each case keeps earlier lines out, so the comparison below also proves
        // that a call logs exactly one line.
        util::AppLog::Capture log;
        const RecognitionHints hints{.ocrText = "text"};
        EXPECT_EQ(selecting.recognize(PHOTO, hints), RecognitionResult{Failed{c.reached}})
            << c.provider;
        // The line names the saved id, not the recognizer reached: "Free" is logged as it stands
        // although gemini answers.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[ProviderSelectingRecognition] provider="
                                                        + std::string(c.provider)});
    }
    EXPECT_EQ(free->requests().back().hints.ocrText, "text");
}

// Gives a fixed photo for any input, and counts.
struct FixedNormalizer final : ImageNormalizer {
    std::vector<uint8_t> normalize(const std::vector<uint8_t>& bytes) override {
        seen = bytes;
        return out;
    }
    std::vector<uint8_t> seen;
    // Two bytes against the three of PHOTO, so that a size alone tells the normalised photo from
    // the original.
    std::vector<uint8_t> out{7, 7};
};

// An inner member that reads the original as well.
struct OriginalReader final : OriginalPhotoRecognition {
    domain::RecognitionResult recognizeWithOriginal(const std::vector<uint8_t>& image,
                                                    const std::vector<uint8_t>& original,
                                                    const RecognitionHints&) override {
        // Packs both sizes into the failure text, which lets a test see which bytes came in which
        // argument without storing them.
        return Failed{std::to_string(image.size()) + "/" + std::to_string(original.size())};
    }
};

// Refuses every photo, as the normaliser does bytes it cannot decode.
struct RefusingNormalizer final : ImageNormalizer {
    std::vector<uint8_t> normalize(const std::vector<uint8_t>&) override {
        throw UnreadablePhotoException("not a JPEG or PNG photo");
    }
};

TEST(NormalizingGameRecognitionRepositoryTest, APhotoTheNormaliserRefusesReachesNoMember) {
    // The strings object is shared by the whole process. A language other than the usual one shows
    // that the text is looked up in the current language, and the last line of the test must set
    // English again for the tests that follow.
    i18n::Strings::instance().useLanguage(domain::AppLanguage::GERMAN);
    RefusingNormalizer normalizer;
    auto inner = std::make_shared<FakeGameRecognitionRepository>();
    auto original = std::make_shared<OriginalReader>();
    // Both kinds of member are tried, because the head hands an OriginalPhotoRecognition its photo
    // by another method and a refusal must stop both ways.
    for (const std::shared_ptr<domain::GameRecognitionRepository>& member :
         std::initializer_list<std::shared_ptr<domain::GameRecognitionRepository>>{inner,
                                                                                   original}) {
        NormalizingGameRecognitionRepository head(member, normalizer);
        // This also covers the original reader, which records no requests: had it been asked, the
        // text would be two sizes instead of the message.
        EXPECT_EQ(head.recognize(PHOTO, RecognitionHints::NONE),
                  RecognitionResult{Failed{std::string(
                      i18n::Strings::instance().current().scan().photoNotDecodable())}});
    }
    EXPECT_TRUE(inner->requests().empty());
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
}

TEST(NormalizingGameRecognitionRepositoryTest, HandsTheNormalisedPhotoInwards) {
    FixedNormalizer normalizer;
    auto inner = std::make_shared<FakeGameRecognitionRepository>();
    inner->answer(Failed{"inner"});
    NormalizingGameRecognitionRepository head(inner, normalizer);
    const RecognitionHints hints{.ocrText = "given"};
    EXPECT_EQ(head.recognize(PHOTO, hints), RecognitionResult{Failed{"inner"}});
    EXPECT_EQ(normalizer.seen, PHOTO);
    EXPECT_EQ(inner->requests().front().image, normalizer.out);
    EXPECT_EQ(inner->requests().front().hints, hints);

    NormalizingGameRecognitionRepository withOriginal(std::make_shared<OriginalReader>(),
                                                      normalizer);
    // 2 is the size of the normalised photo and 3 that of PHOTO, so swapped arguments would give
    // "3/2".
    EXPECT_EQ(withOriginal.recognize(PHOTO, hints), RecognitionResult{Failed{"2/3"}});
}

}  // namespace
}  // namespace cartavo::data

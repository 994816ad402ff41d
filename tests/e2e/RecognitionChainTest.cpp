// The recognition chain as the container builds it, from a photo drawn in the test to an
// identified game: the real normaliser and readers, the loopback Gemini and chat-completions
// services, a fake barcode-title lookup and a fixture catalog. Cancelling during the model call
// is shown in the platform's recognition tests, which the ThreadSanitizer build runs too.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/catalog/CatalogDataSource.h"
#include "data/recognition/barcode/BarcodeTitleLookup.h"
#include "di/DataModule.h"
#include "domain/model/AppLanguage.h"
#include "domain/model/FreeModels.h"
#include "domain/model/GeminiModel.h"
#include "i18n/Strings.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/InVirtualTime.h"
#include "support/catalog/FixtureCatalog.h"
#include "support/http/FakeChatServer.h"
#include "support/http/FakeGeminiServer.h"
#include "support/photos/LabelPhoto.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::di {
namespace {

using namespace std::chrono_literals;
using domain::Identified;
using domain::RecognitionHints;
using domain::RecognitionResult;
using domain::RecognizedGame;
using testing::FakeChatServer;
using testing::FakeGeminiServer;

// A valid EAN-13: the first twelve digits weigh 20 + 3 x 23 = 89, so the check digit is 1.
constexpr const char* GTIN = "4006381333931";

// A box front photographed at 1536 by 1152, more than the chain's 1280: title, console, product
// code and an EAN-13.
const std::vector<uint8_t>& boxFront() {
    // Drawn and encoded once, on first use, and shared by the tests as read-only bytes.
    static const std::vector<uint8_t> photo = [] {
        testing::LabelPhoto p;
        p.width = 1536;
        p.height = 1152;
        // The layout is a 128 by 96 grid scaled by 12, which gives the 1536 by 1152 photo; change
        // the scale and the size together.
        const int s = 12;
        p.texts = {{"SUPER MARIO WORLD", 12 * s, 16 * s, 6 * s, true},
                   {"SUPER NINTENDO ENTERTAINMENT SYSTEM", 12 * s, 30 * s, 3 * s},
                   {"SNS-MW-USA", 12 * s, 84 * s, 3 * s}};
        p.barcodes = {{testing::Symbology::EAN_13, GTIN, 70 * s, 50 * s, s / 3 + 2, 14 * s}};
        p.blurRadius = 1;
        return p.jpeg();
    }();
    return photo;
}

std::string modelAnswer(float confidence) {
    // `std::to_string` writes six decimals, so 0.55 goes into the JSON as the number 0.550000. The
    // answer names no region and no barcode, so those in an expected result come from elsewhere in
    // the chain.
    return R"({"candidates":[{"title":"Super Mario World","platform":"SNES","confidence":)"
           + std::to_string(confidence) + R"(}],"notFound":false})";
}

// Listing titles of the barcode, or a lookup that takes `delay` of the recognition's time.
struct FakeTitleLookup final : data::BarcodeTitleLookup {
    explicit FakeTitleLookup(const util::VirtualTime& t) : time(t) {}
    std::vector<std::string> titlesFor(const std::string& gtin) override {
        asked = gtin;
        // Notes the cancellation and throws it on, so that the caller still sees its lookup end as
        // cancelled and not as an empty answer.
        try {
            util::delay(time, delay);
        } catch (const util::Cancelled&) {
            cancelled = true;
            throw;
        }
        return {"Super Mario World Super Nintendo SNES"};
    }
    const util::VirtualTime& time;
    std::chrono::milliseconds delay{0};
    std::string asked;
    // Atomic so that the test may read it even if the lookup runs on another thread.
    std::atomic<bool> cancelled{false};
};

// Builds the module with its standard bindings, then replaces the service addresses, clock,
// settings, keys, title lookup and catalog. A test picks a provider, scripts the servers' answers
// and calls `recognize`, which takes the recognition from the module, so whatever the chain is
// built from has to be set before that call.
class RecognitionChainTest : public ::testing::Test {
protected:
    RecognitionChainTest() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        // Three similar Super Nintendo titles and one for another console, so a match has to tell
        // the games apart and not just find the only entry.
        catalogFile = fixture
                          .platform("snes", testing::game("Super Mario World (USA)")
                                                + testing::game("Super Mario Kart (USA)")
                                                + testing::game("Super Mario All-Stars (USA)"))
                          .platform("nes", testing::game("Super Mario Bros. 3 (USA)"))
                          .build();
        // The standard bindings come first, since the ones below replace some of them.
        bindDataModule(module);
        module.addresses = ServiceAddresses{gemini.baseUrl(), chat.baseUrl(), ""};
        module.recognitionTime = &time;
        // The lambda reads the member when it runs, not now, so a test can still put another
        // repository in `settings` before its first `recognize`.
        module.settings.bind([this] { return settings; });
        module.apiKeys.bind([this] { return keys; });
        module.barcodeTitles.bind([this] { return titles; });
        module.catalogDataSource.bind([this] {
            return std::make_shared<data::CatalogDataSource>(
                [file = catalogFile] { return std::optional<std::filesystem::path>(file); });
        });
        // Both routes get a key, so a test that wants one of them down has to make its server
        // refuse.
        keys->setKeys({.gemini = "g-1", .openRouter = "o-1"});
        // Stamps requests with the virtual clock, so that `receivedAt` can be compared with
        // `time.monotonicNow()`.
        gemini.http().useClock(time);
    }
    // Runs while the servers are still alive, and fails a test whose chain sent a request nobody
    // scripted. `front()` is evaluated only when the list is not empty, because the message is
    // built only on failure.
    ~RecognitionChainTest() override {
        EXPECT_TRUE(gemini.unexpected().empty()) << gemini.unexpected().front();
        EXPECT_TRUE(chat.unexpected().empty()) << chat.unexpected().front();
    }

    void choose(std::string provider) {
        settings->put({.recognitionProvider = std::move(provider)});
    }
    RecognitionResult recognize() {
        return module.recognition.get().recognize(boxFront(), RecognitionHints::NONE);
    }
    void gemmaRefuses() {
        gemini.answer(domain::FreeModels::GEMMA,
                      FakeGeminiServer::errorAnswer(403, "PERMISSION_DENIED", "not for you"));
    }

    // Declared first because `titles` keeps a reference to it and the module a pointer.
    util::VirtualTime time;
    testing::FixtureCatalog fixture;
    std::filesystem::path catalogFile;
    FakeGeminiServer gemini;
    FakeChatServer chat;
    std::shared_ptr<testing::FakeSettingsRepository> settings =
        std::make_shared<testing::FakeSettingsRepository>(true);
    std::shared_ptr<testing::FakeApiKeyRepository> keys =
        std::make_shared<testing::FakeApiKeyRepository>();
    std::shared_ptr<FakeTitleLookup> titles = std::make_shared<FakeTitleLookup>(time);
    // Declared last, so it is destroyed first, while the clock, servers and fakes it uses still
    // exist.
    DataModule module;
};

// The model gives 0.55 and no region; the result has 0.8 and NTSC-U, with the barcode attached.
TEST_F(RecognitionChainTest, AnUncertainGeminiAnswerIsCorroboratedAndCompletedFromTheCode) {
    choose("gemini");
    gemini.answer(domain::GeminiModel::DEFAULT, FakeGeminiServer::textAnswer(modelAnswer(0.55f)));

    const RecognitionResult result = recognize();

    const RecognitionResult expected{Identified{.game = RecognizedGame{.title = "Super Mario World",
                                                                       .platform = "SNES",
                                                                       .region = "NTSC-U",
                                                                       .confidence = 0.8f},
                                                .barcode = GTIN}};
    EXPECT_EQ(result, expected) << domain::toString(result);
    // The model saw the evidence: the product code, the barcode read from the full-size photo
    // and its listing title.
    const auto requests = gemini.requestsFor(domain::GeminiModel::DEFAULT);
    // One request only: the evidence was gathered before the model was asked, and the uncertain
    // answer did not lead to a second call.
    ASSERT_EQ(requests.size(), 1u);
    const std::string prompt = FakeGeminiServer::promptOf(requests.front());
    EXPECT_NE(prompt.find("SNS-MW-USA"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("Super Mario World Super Nintendo SNES"), std::string::npos) << prompt;
    EXPECT_EQ(titles->asked, GTIN);
}

TEST_F(RecognitionChainTest, TheDefaultProviderFallsToNemotronWhoseAnswerTheLabelProves) {
    // Has to come before `recognize`, which is what first asks the module for the chain.
    settings = std::make_shared<testing::FakeSettingsRepository>(false);  // no choice: on-device
    gemmaRefuses();
    chat.answer(std::string(domain::FreeModels::NEMOTRON),
                FakeChatServer::contentAnswer(modelAnswer(0.9f)));

    const RecognitionResult result = recognize();
    const auto* identified = std::get_if<Identified>(&result);
    ASSERT_NE(identified, nullptr);
    EXPECT_EQ(identified->game.title, "Super Mario World");
    EXPECT_EQ(identified->game.confidence, 0.9f);  // proved, so not capped
    EXPECT_FALSE(identified->needsProof);
    // The exact list shows that Gemma was asked once, with no retry after the 403 and no other
    // Gemini model tried in its place.
    EXPECT_EQ(gemini.modelsAsked(),
              std::vector<std::string>{std::string(domain::FreeModels::GEMMA)});
}

// With both services answering 403, the result rests on the photo alone: the platform is the long
// name printed on the box, not the model's "SNES", and the confidence is 0.5.
TEST_F(RecognitionChainTest, WithBothModelRoutesDownTheTextNamesTheGame) {
    choose("free");
    gemmaRefuses();
    chat.answer(std::string(domain::FreeModels::NEMOTRON),
                FakeChatServer::errorAnswer(403, "403", "no credit"));

    const RecognitionResult expected{
        Identified{.game = RecognizedGame{.title = "Super Mario World",
                                          .platform = "Super Nintendo Entertainment System",
                                          .region = "NTSC-U",
                                          .confidence = 0.5f},
                   .barcode = "4006381333931"}};  // the photo's barcode goes with the game
    const RecognitionResult result = recognize();
    EXPECT_EQ(result, expected) << domain::toString(result);
}

TEST_F(RecognitionChainTest, ASlowTitleLookupDoesNotHoldTheModelBack) {
    choose("gemini");
    gemini.answer(domain::GeminiModel::DEFAULT, FakeGeminiServer::textAnswer(modelAnswer(0.9f)));
    // Virtual time, far beyond the 2500 ms the titles are given, so the lookup can end only by
    // being cancelled and the test does not wait a real minute.
    titles->delay = 60s;
    // Taken before the recognition starts, as the zero point for the request's arrival below.
    const auto start = time.monotonicNow();

    const RecognitionResult result = testing::inVirtualTime(time, [&] { return recognize(); });

    ASSERT_TRUE(std::holds_alternative<Identified>(result)) << domain::toString(result);
    // The lookup was told to stop, not just left running behind the answer.
    EXPECT_TRUE(titles->cancelled);
    const auto requests = gemini.requestsFor(domain::GeminiModel::DEFAULT);
    ASSERT_EQ(requests.size(), 1u);
    // At most the barcode's 1500 ms and the titles' 2500 ms after the photo.
    EXPECT_LE(requests.front().receivedAt - start, 4000ms);
    // These words occur only in the lookup's title; the box prints its console in capitals and in
    // full, so the label's text cannot match here.
    EXPECT_EQ(FakeGeminiServer::promptOf(requests.front()).find("Super Nintendo SNES"),
              std::string::npos);
}

}  // namespace
}  // namespace cartavo::di

// Cancelling a recognition while the model service is asked, through the chain's members over
// the desktop normaliser and readers and a loopback Gemini service, in the builds without the
// app (the ThreadSanitizer one): the caller gets Cancelled, the connection is closed, and the
// request's tasks have all ended when the caller's scope has.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"
#include "data/network/HttpDefaults.h"
#include "data/recognition/GeminiGameRecognitionRepository.h"
#include "data/recognition/NormalizingGameRecognitionRepository.h"
#include "data/recognition/OcrAssistedGameRecognitionRepository.h"
#include "data/recognition/ProviderSelectingGameRecognitionRepository.h"
#include "domain/model/GeminiModel.h"
#include "platform/image/DesktopImageNormalizer.h"
#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "support/FakeSettingsRepository.h"
#include "support/catalog/FixtureCatalog.h"
#include "support/http/FakeGeminiServer.h"
#include "support/photos/LabelPhoto.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::platform {
namespace {

using namespace std::chrono_literals;
using testing::FakeGeminiServer;

TEST(ChainCancellationTest, CancellingDuringTheModelCallEndsEverything) {
    testing::FixtureCatalog fixture;
    const auto file = fixture.platform("snes", testing::game("Super Mario World (USA)")).build();
    data::CatalogDataSource source([file] { return std::optional<std::filesystem::path>(file); });
    data::GameCatalogRepositoryImpl catalog(source, [] { return domain::Market::US; });
    FakeGeminiServer gemini;
    gemini.http().trickle("POST", FakeGeminiServer::pathFor(domain::GeminiModel::DEFAULT), 50ms);
    const auto client = data::defaultHttpClient();
    data::GeminiApi api(
        *client, [] { return std::string("g-1"); },
        [] { return std::string(domain::GeminiModel::DEFAULT); },
        data::GeminiApiOptions{.baseUrl = gemini.baseUrl()});
    auto model = std::make_shared<data::GeminiGameRecognitionRepository>(api);
    testing::FakeSettingsRepository settings(true);
    settings.put({.recognitionProvider = "gemini"});
    const auto text = createTextRecognizer();
    const auto barcode = createBarcodeReader();
    const auto normalizer = createImageNormalizer(1280, 85);
    data::NormalizingGameRecognitionRepository chain(
        std::make_shared<data::OcrAssistedGameRecognitionRepository>(
            std::make_shared<data::ProviderSelectingGameRecognitionRepository>(model, model, model,
                                                                               model, settings),
            *text, catalog, *barcode, data::BarcodeTitleLookup::none()),
        *normalizer);

    testing::LabelPhoto photo;
    photo.width = 1536;
    photo.height = 1152;
    photo.texts = {{"SUPER MARIO WORLD", 144, 192, 72, true}, {"SNS-MW-USA", 144, 1000, 36}};
    const std::vector<uint8_t> jpeg = photo.jpeg();

    std::atomic<bool> sawCancelled{false};
    {
        auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
        auto call = scope.async([&] {
            try {
                return chain.recognize(jpeg, domain::RecognitionHints::NONE);
            } catch (const util::Cancelled&) {
                sawCancelled = true;
                throw;
            }
        });
        // Generous: the sanitizer builds read the photo slowly.
        ASSERT_TRUE(gemini.http().waitForRequests(1, 180s));
        scope.cancel();
        scope.join();  // returns only once the recognition and its readings have ended
        EXPECT_TRUE(call.isCancelled());
    }
    EXPECT_TRUE(sawCancelled);
    EXPECT_TRUE(gemini.http().waitForClosedConnections(1, 10s));
}

}  // namespace
}  // namespace cartavo::platform

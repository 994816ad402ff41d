// How the modules wire the objects: what is one for the process, what is new per request, and
// what reaches the service clients.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/settings/SettingsKeys.h"
#include "di/AppContainer.h"
#include "di/HttpImageFetcher.h"
#include "di/Providers.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/http/FakeHttpServer.h"
#include "support/http/FirebaseWire.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::di {
namespace {

using namespace std::chrono_literals;
namespace wire = testing::firebase;

// Each test keeps its own data folder.
class WiringTest : public ::testing::Test {
protected:
    const testing::TempFolder home;
    const testing::ScopedEnv dataHome{"XDG_DATA_HOME", home.path().string()};
    const testing::ScopedEnv cacheHome{"XDG_CACHE_HOME", (home.path() / "cache").string()};
};

TEST_F(WiringTest, ApiKeyRepositoryIsTheSessionKeyRepository) {
    AppContainer container{AppOptions{.dataSettings = DataSettings{}}};
    DataModule& data = container.data();
    domain::ApiKeyRepository& keys = data.apiKeys.get();
    EXPECT_EQ(&keys, static_cast<domain::ApiKeyRepository*>(&data.sessionKeys.get()));
    EXPECT_EQ(&data.apiKeys.get(), &keys);
}

// One window's registry keeps one view model; another window's makes its own, with use cases
// built for it, so it reads the settings as they are then.
TEST_F(WiringTest, ViewModelsAreOnePerRegistryAndGetUseCasesOfTheirOwn) {
    AppContainer container{AppOptions{.dataSettings = DataSettings{}}};
    presentation::ScreenRegistry& engines = presentation::ScreenRegistry::of(container.qmlEngine());
    presentation::ScreenRegistry first(engines);
    presentation::ScreenRegistry second(engines);
    using Onboarding = presentation::PricingRegionOnboardingViewModel;

    Onboarding& a = first.get<Onboarding>();
    Onboarding& b = second.get<Onboarding>();
    EXPECT_EQ(&first.get<Onboarding>(), &a);
    EXPECT_NE(&a, &b);
    a.choose(domain::Market::SPAIN);
    EXPECT_FALSE(a.needed());
    EXPECT_TRUE(b.needed()) << "each keeps what it read when it was made";
    presentation::ScreenRegistry third(engines);
    EXPECT_FALSE(third.get<Onboarding>().needed());
    EXPECT_EQ(container.data().settings.get().currentMarket(), domain::Market::SPAIN);

    first.clear();
    EXPECT_FALSE(first.has<Onboarding>());
    EXPECT_FALSE(first.get<Onboarding>().needed()) << "made anew after the clear";
}

// Two requests for the cover look-up give one object, so a cover found for one requester is
// known to the next without asking the catalog again.
TEST_F(WiringTest, TheCoverLookUpIsSharedWithItsMemory) {
    AppContainer container{AppOptions{.dataSettings = DataSettings{}}};
    auto catalog = std::make_shared<testing::FakeGameCatalogRepository>();
    container.data().catalog.bind([&] { return catalog; });
    catalog->answerFindBestMatch([](const domain::RecognizedGame& game) {
        return std::optional(
            domain::CatalogGame{.title = game.title, .igdbCoverImageId = "co2xyz"});
    });
    const domain::RecognizedGame game{.title = "Chrono Trigger", .platform = "SNES"};

    EXPECT_EQ(container.domain().findCoverImageUseCase().invoke(game), "co2xyz");
    EXPECT_EQ(&container.domain().findCoverImageUseCase(),
              &container.domain().findCoverImageUseCase());
    EXPECT_EQ(container.domain().findCoverImageUseCase().remembered(game), "co2xyz");
    EXPECT_EQ(container.domain().findCoverImageUseCase().invoke(game), "co2xyz");
    EXPECT_EQ(catalog->calls().count("findBestMatch"), 1u);
}

TEST_F(WiringTest, TheCameraIsAskedForWhenTheNavigatorIsFirstNeeded) {
    int checks = 0;
    AppContainer container{AppOptions{.hasCamera =
                                          [&] {
                                              ++checks;
                                              return true;
                                          },
                                      .dataSettings = DataSettings{}}};
    ASSERT_FALSE(container.startUp().failure.has_value());
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(container.presentation().navigator.get().hasScanTab());
    EXPECT_TRUE(container.presentation().navigator.get().hasScanTab());
    EXPECT_EQ(checks, 1);
}

// Per-request use cases are built from the data module's objects at the request: one that
// needs a part this build does not bind says which.
TEST_F(WiringTest, EveryUseCaseOfTheRecognitionAndPricingIsBound) {
    AppContainer container{AppOptions{.dataSettings = DataSettings{}}};
    EXPECT_NO_THROW((void)container.domain().selectMarketUseCase());
    EXPECT_NO_THROW((void)container.domain().getPricingForGameUseCase());
    EXPECT_NO_THROW((void)container.domain().recognizeAndSaveGameUseCase());
}

// The providers hold no value: every call reads the keys and the settings as they are now.
TEST(ProvidersTest, EveryCallReadsTheCurrentKeysAndSettings) {
    testing::FakeApiKeyRepository keys;
    keys.setKeys({.gemini = "G1", .ebayCertId = "C1"});
    const auto gemini = keyProvider(keys, &domain::ApiKeys::gemini);
    const auto cert = keyProvider(keys, &domain::ApiKeys::ebayCertId);
    const auto guide = keyProvider(keys, &domain::ApiKeys::priceCharting);
    EXPECT_EQ(gemini(), "G1");
    EXPECT_EQ(cert(), "C1");
    EXPECT_EQ(guide(), "");
    keys.setKeys({.gemini = "G2", .priceCharting = "P2"});
    EXPECT_EQ(gemini(), "G2");
    EXPECT_EQ(cert(), "");
    EXPECT_EQ(guide(), "P2");

    DataModule module;
    auto settings = std::make_shared<testing::FakeSettingsRepository>();
    module.settings.bind([&] { return settings; });
    const auto market = marketReader(module);
    const auto model = geminiModelReader(module);
    EXPECT_EQ(market(), domain::Market::US);
    settings->setMarket(domain::Market::ITALY);
    EXPECT_EQ(market(), domain::Market::ITALY);
    const std::string before = model();
    settings->setGeminiModel("gemini-3.8-flash");
    EXPECT_NE(model(), before);
    EXPECT_EQ(model(), settings->currentGeminiModel());
}

// With a backend named, start-up fetches the keys from it: the clients then see the fetched
// keys, each blank one filled by the build's own, and the backend's session is kept in the
// settings file.
TEST_F(WiringTest, WithABackendTheFetchedKeysReachTheClients) {
    testing::FakeHttpServer server;
    const std::string project = "cartavo-test";
    server.answer("POST", std::string(wire::SIGN_UP_PATH),
                  wire::signUpReply("ID-TOKEN", "REFRESH-TOKEN"));
    server.answer("GET", wire::keyDocumentPath(project),
                  wire::keyDocument({{"geminiApiKey", "FETCHED-GEMINI"}, {"ebayCertId", ""}}));
    AppContainer container{AppOptions{
        .dataSettings = DataSettings{
            .backend = {.projectId = project, .apiKey = "AIzaWEBKEY-0123456789-abcdefghijklmnop"},
            .backendEndpoints = {server.baseUrl(), server.baseUrl(), server.baseUrl()},
            .builtInKeys = {.ebayCertId = "BUILT-IN-CERT"}}}};
    ASSERT_FALSE(container.startUp().failure.has_value());
    domain::ApiKeyRepository& keys = container.data().apiKeys.get();

    const auto status = keys.status().waitFor(
        [](const domain::ApiKeysStatus& s) {
            return s == domain::ApiKeysStatus(domain::Ready{domain::ApiKeySource::FIREBASE});
        },
        util::SystemTime::instance(), 10s);
    ASSERT_TRUE(status.has_value()) << domain::toString(keys.status().value());
    EXPECT_EQ(keyProvider(keys, &domain::ApiKeys::gemini)(), "FETCHED-GEMINI");
    EXPECT_EQ(keyProvider(keys, &domain::ApiKeys::ebayCertId)(), "BUILT-IN-CERT");
    EXPECT_EQ(
        container.data().settingsStore.get().getString(data::SettingsKeys::FIREBASE_REFRESH_TOKEN),
        "REFRESH-TOKEN");
    EXPECT_TRUE(server.unexpected().empty());
}

// Pictures come over the app's one client, built with the first picture; an error status is a
// failure, not a picture.
TEST_F(WiringTest, PicturesComeOverTheAppsClient) {
    testing::FakeHttpServer server;
    server.answer(
        "GET", "/cover.jpg",
        testing::CannedAnswer{.status = 200, .body = "JPEG", .contentType = "image/jpeg"});
    server.answer("GET", "/gone.jpg", testing::CannedAnswer::json(404, "{}"));
    DataModule data;
    bindDataModule(data, DataSettings{});
    const HttpImageFetcher fetcher(data.httpClient);
    EXPECT_FALSE(data.httpClient.isBuilt());

    EXPECT_EQ(fetcher.fetch(server.baseUrl() + "/cover.jpg"),
              (std::vector<uint8_t>{'J', 'P', 'E', 'G'}));
    EXPECT_TRUE(data.httpClient.isBuilt());
    EXPECT_THROW((void)fetcher.fetch(server.baseUrl() + "/gone.jpg"), std::runtime_error);
}

TEST(WiringReadersTest, TheDesktopHasReadersButNoOnDeviceModel) {
    DataModule data;
    bindDataModule(data, DataSettings{});
    EXPECT_EQ(data.onDeviceModel.get().engine(), nullptr);
    EXPECT_EQ(data.onDeviceModelStatus.get().state(), domain::OnDeviceModelState::NONE);
    EXPECT_EQ(&data.onDeviceModelStatus.get(), &domain::OnDeviceModelStatus::none());
    // The real readers: an empty photo is answered without asking their engines.
    EXPECT_EQ(data.textRecognizer.get().recognize({}), "");
    EXPECT_EQ(data.barcodeReader.get().read({}), std::nullopt);
}

}  // namespace
}  // namespace cartavo::di

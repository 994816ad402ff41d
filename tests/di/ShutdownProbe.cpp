#include "ShutdownProbe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/network/HttpRequest.h"
#include "di/AppContainer.h"
#include "presentation/RootView.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "support/http/FakeHttpServer.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::di {
namespace {

// A price source whose one request never comes back: a GET to a server that does not answer.
class UnansweredPrices final : public domain::PricingRepository {
public:
    UnansweredPrices(const data::HttpClient& http, std::string url, util::StateValue<int>& asked)
        : http_(http), url_(std::move(url)), asked_(asked) {}

    domain::GamePricing pricesFor(const domain::RecognizedGame&,
                                  const std::optional<std::string>&) override {
        asked_.update([](int n) { return n + 1; });
        (void)http_.execute(data::HttpRequest::get(url_));
        throw std::runtime_error("the price source answered");
    }

private:
    const data::HttpClient& http_;
    const std::string url_;
    util::StateValue<int>& asked_;
};

}  // namespace

int runShutdownProbe() {
    testing::FakeHttpServer server;
    server.neverAnswer("GET", "/prices");
    util::StateValue<int> asked{0};
    QElapsedTimer sinceClose;
    {
        AppContainer container{AppOptions{.systemDarkOverride = false,
                                          .hasCamera = [] { return false; },
                                          .dataSettings = DataSettings{}}};
        DataModule& data = container.data();
        data.pricing.bind([&] {
            return std::make_shared<UnansweredPrices>(data.httpClient.get(),
                                                      server.baseUrl() + "/prices", asked);
        });
        if (container.startUp().failure) return 3;
        data.settings.get().setMarket(domain::Market::US);
        const int64_t scan = data.scans.get().save(
            {.title = "Chrono Trigger", .platform = "SNES", .confidence = 0.9f}, {}, {},
            std::nullopt, std::nullopt, false);
        data.awaitingPrice.get().add(scan);

        // The root as MainViewController makes it, but with a pricing schedule that starts at
        // once, on a network that is always there.
        auto viewModels =
            std::make_unique<presentation::ViewModelOwner>(container.presentation().viewModels);
        (void)viewModels->get<presentation::PricingRegionOnboardingViewModel>();
        const domain::KeepPricingAwaitingScansUseCase keepPricing(
            data.awaitingPrice.get(), container.domain().priceAwaitingScansUseCase(),
            util::StateValue<bool>(true).flow(), util::SystemTime::instance(), {10});
        auto root = std::make_unique<presentation::AppRoot>(
            presentation::AppRoot::Parts{.settings = data.settings.get(),
                                         .keys = data.apiKeys.get(),
                                         .appearance = container.appearance(),
                                         .main = container.mainDispatcher(),
                                         .navigator = [&container]() -> presentation::Navigator& {
                                             return container.presentation().navigator.get();
                                         },
                                         .keepPricing =
                                             [keepPricing] {
                                                 keepPricing.invoke();
                                             }});
        presentation::RootView window(container.qmlEngine(), container.appearance(),
                                      std::move(root), std::move(viewModels), QString());
        window.root()->followApplicationState();
        window.resize(390, 844);
        window.show();

        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &window, [&] {
            if (asked.value() == 0) return;
            poll.stop();
            sinceClose.start();
            window.close();
        });
        poll.start(10);
        (void)QGuiApplication::exec();
        if (!sinceClose.isValid()) return 4;
    }
    std::printf("shutdown took %lld ms\n", static_cast<long long>(sinceClose.elapsed()));
    return 0;
}

}  // namespace cartavo::di

#include "di/MainViewController.h"

#include <QtQml/qqmlextensionplugin.h>
#include <string>

#include "presentation/QmlSelfTest.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "util/AppLog.h"

// The app's QML module is linked in statically.
Q_IMPORT_QML_PLUGIN(CartavoPlugin)

namespace cartavo::di {
namespace {

constexpr std::string_view TAG = "Startup";

std::unique_ptr<presentation::RootView> failedWindow(AppContainer& container,
                                                     const std::string& failure) {
    return std::make_unique<presentation::RootView>(container.qmlEngine(), container.appearance(),
                                                    nullptr, nullptr,
                                                    QString::fromStdString(failure));
}

// The duty that keeps pricing waiting scans, or none when a part it needs is not in this build.
std::function<void()> pricingDuty(DomainModule& domain) {
    try {
        return [useCase = domain.keepPricingAwaitingScansUseCase()] {
            useCase.invoke();
        };
    } catch (const UnboundError& missing) {
        util::AppLog::log(TAG, [&] {
            return std::string("waiting scans are not priced in this build: ") + missing.what();
        });
        return {};
    }
}

}  // namespace

std::unique_ptr<presentation::RootView> MainViewController(AppContainer& container) {
    const StartupResult& startup = container.startUp();
    if (startup.failure) return failedWindow(container, *startup.failure);
    std::unique_ptr<presentation::RootView> window;
    try {
        DataModule& data = container.data();
        auto viewModels = std::make_unique<presentation::ScreenRegistry>(
            presentation::ScreenRegistry::of(container.qmlEngine()));
        domain::SettingsRepository& settings = data.settings.get();
        domain::ApiKeyRepository& keys = data.apiKeys.get();
        std::function<void()> keepPricing = pricingDuty(container.domain());
        const bool regionNeeded =
            viewModels->get<presentation::PricingRegionOnboardingViewModel>().needed();
        // The scaffold asks for the navigator as it is made: asked here, it names the tab shown.
        presentation::RootView::preload(
            container.qmlEngine(),
            regionNeeded ? QList<QUrl>{presentation::RootView::FIRST_RUN_URL}
                         : QList<QUrl>{presentation::RootView::MAIN_CONTENT_URL,
                                       presentation::RootView::tabScreenUrl(
                                           container.presentation().navigator.get().currentTab())});
        auto root = std::make_unique<presentation::AppRoot>(presentation::AppRoot::Parts{
            .settings = settings,
            .keys = keys,
            .appearance = container.appearance(),
            .main = container.mainDispatcher(),
            .navigator = [&container]() -> presentation::Navigator& {
                return container.presentation().navigator.get();
            },
            .keepPricing = std::move(keepPricing),
            .dataReadOnly = data.database.isBound() && data.database.get().readOnly()});
        window = std::make_unique<presentation::RootView>(container.qmlEngine(),
                                                          container.appearance(), std::move(root),
                                                          std::move(viewModels), QString());
    } catch (const std::exception& error) {
        util::AppLog::log(TAG, [&] { return std::string("no root screen: ") + error.what(); });
        return failedWindow(container, error.what());
    }
    window->root()->followApplicationState();
    return window;
}

std::unique_ptr<presentation::ComponentGalleryView> ComponentGalleryWindow(AppContainer& container,
                                                                           const QString& page) {
    (void)container.startUp();
    return std::make_unique<presentation::ComponentGalleryView>(container.qmlEngine(),
                                                                container.appearance(), page);
}

int runSelfTest(AppContainer& container) {
    return presentation::runQmlSelfTest(container.qmlEngine(), container.appearance(),
                                        [&container] { return MainViewController(container); });
}

}  // namespace cartavo::di

#include "di/PresentationModule.h"

#include <memory>
#include <optional>

#include "BuildKonfig.h"
#include "platform/apps/DesktopAppActions.h"
#include "presentation/apps/AppsViewModel.h"
#include "presentation/lot/LotSummaryViewModel.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/search/LookUpViewModel.h"
#include "presentation/update/AppUpdateViewModel.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::di {

void bindPresentationModule(PresentationModule& module, DomainModule& domain,
                            util::MainDispatcher& main, std::function<bool()> hasCamera) {
    // The device is asked once, by whichever needs it first: the first run's pages or the tabs.
    auto answer = std::make_shared<std::optional<bool>>();
    std::function<bool()> cameraOnce = [answer, hasCamera = std::move(hasCamera)] {
        if (!answer->has_value()) *answer = hasCamera();
        return **answer;
    };
    module.navigator.bind(
        [cameraOnce] { return std::make_shared<presentation::Navigator>(cameraOnce()); });
    module.viewModels.add<presentation::PricingRegionOnboardingViewModel>([&domain, cameraOnce] {
        return std::make_unique<presentation::PricingRegionOnboardingViewModel>(
            domain.pricingRegionOnboardingUseCase(), cameraOnce);
    });
    module.viewModels.add<presentation::LookUpViewModel>([&domain, &main] {
        return std::make_unique<presentation::LookUpViewModel>(
            presentation::LookUpViewModel::UseCases{
                domain.lookUpGamesUseCase(), domain.listConsolesUseCase(),
                domain.priceLookupResultUseCase(), domain.saveManualGameUseCase(),
                domain.observeYourGamesUseCase(), domain.scanForOwnedItemUseCase()},
            main, util::SystemTime::instance());
    });
    module.viewModels.add<presentation::LotSummaryViewModel>([&domain, &main] {
        return std::make_unique<presentation::LotSummaryViewModel>(
            presentation::LotSummaryViewModel::UseCases{
                domain.observeActiveLotUseCase(), domain.endLotUseCase(),
                domain.setLotAskingPriceUseCase(), domain.addLotToOwnUseCase(),
                domain.awaitingPriceUseCase()},
            main, util::SystemTime::instance());
    });
}

void bindAppsModule(PresentationModule& module, DataModule& data, util::MainDispatcher& main) {
    module.appActions.bind(
        [] { return std::make_shared<platform::DesktopAppActions>(BuildKonfig::BUILD_CODE); });
    module.viewModels.add<presentation::AppsViewModel>([&module, &data, &main] {
        return std::make_unique<presentation::AppsViewModel>(data.halvexApps.get(),
                                                             module.appActions.get(), main);
    });
    module.viewModels.add<presentation::AppUpdateViewModel>([&module, &data, &main] {
        return std::make_unique<presentation::AppUpdateViewModel>(data.halvexApps.get(),
                                                                  module.appActions.get(), main);
    });
}

}  // namespace cartavo::di

#include "di/PresentationModule.h"

#include <memory>

#include "BuildKonfig.h"
#include "platform/apps/DesktopAppActions.h"
#include "presentation/apps/AppsViewModel.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/update/AppUpdateViewModel.h"

namespace cartavo::di {

void bindPresentationModule(PresentationModule& module, DomainModule& domain,
                            std::function<bool()> hasCamera) {
    module.navigator.bind([hasCamera = std::move(hasCamera)] {
        return std::make_shared<presentation::Navigator>(hasCamera());
    });
    module.viewModels.add<presentation::PricingRegionOnboardingViewModel>([&domain] {
        return std::make_unique<presentation::PricingRegionOnboardingViewModel>(
            domain.pricingRegionOnboardingUseCase());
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

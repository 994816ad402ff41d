#include "di/PresentationModule.h"

#include <memory>
#include <optional>

#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"

namespace cartavo::di {

void bindPresentationModule(PresentationModule& module, DomainModule& domain,
                            std::function<bool()> hasCamera) {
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
}

}  // namespace cartavo::di

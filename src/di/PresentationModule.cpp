#include "di/PresentationModule.h"

#include <memory>

#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"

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

}  // namespace cartavo::di

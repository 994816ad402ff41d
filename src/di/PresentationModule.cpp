#include "di/PresentationModule.h"

#include <memory>

#include "presentation/gamedetail/PriceViewModelStores.h"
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
    module.viewModels.add<presentation::PriceViewModelStores>([&module] {
        return std::make_unique<presentation::PriceViewModelStores>(module.navigator.get(),
                                                                    module.viewModels);
    });
}

}  // namespace cartavo::di

#include "di/PresentationModule.h"

#include <memory>

#include "presentation/lot/LotSummaryViewModel.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/search/LookUpViewModel.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::di {

void bindPresentationModule(PresentationModule& module, DomainModule& domain,
                            util::MainDispatcher& main, std::function<bool()> hasCamera) {
    module.navigator.bind([hasCamera = std::move(hasCamera)] {
        return std::make_shared<presentation::Navigator>(hasCamera());
    });
    module.viewModels.add<presentation::PricingRegionOnboardingViewModel>([&domain] {
        return std::make_unique<presentation::PricingRegionOnboardingViewModel>(
            domain.pricingRegionOnboardingUseCase());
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

}  // namespace cartavo::di

#include "di/PresentationModule.h"

#include <memory>
#include <utility>

#include "BuildKonfig.h"
#include "di/PricePages.h"
#include "platform/apps/DesktopAppActions.h"
#include "presentation/apps/AppsViewModel.h"
#include "presentation/collection/OwnViewModel.h"
#include "presentation/lot/LotSummaryViewModel.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/recent/RecentScansViewModel.h"
#include "presentation/scanner/ScannerUseCases.h"
#include "presentation/scanner/ScannerViewModel.h"
#include "presentation/search/LookUpViewModel.h"
#include "presentation/settings/BackupViewModel.h"
#include "presentation/settings/SettingsViewModel.h"
#include "presentation/update/AppUpdateViewModel.h"
#include "util/concurrent/SystemTime.h"
#include "util/time/Clock.h"

namespace cartavo::di {
namespace {

// The domain's use cases of one scanner view model; its calls refer to them, so every call
// keeps them alive.
struct ScannerDomain {
    domain::RecognizeAndSaveGameUseCase recognizeAndSave;
    domain::SaveManualGameUseCase saveManual;
    domain::ObserveActiveLotUseCase observeActiveLot;
    domain::StartLotUseCase startLot;
    domain::ObserveRecentScansUseCase observeRecentScans;
    domain::LookUpGamesUseCase lookUpGames;
    domain::IsLotRunningUseCase isLotRunning;
    domain::GetScannedGameUseCase getScannedGame;
    domain::PriceScanUseCase priceScan;
    domain::AwaitingPriceUseCase awaitingPrice;
};

template <class R, class... Args>
void holding(const std::shared_ptr<const ScannerDomain>& held, std::function<R(Args...)>& call) {
    call = [held, call = std::move(call)](Args... args) -> R {
        return call(std::forward<Args>(args)...);
    };
}

presentation::ScannerUseCases scannerUseCases(DataModule& data, DomainModule& domain) {
    data::ImageNormalizer& normalizer = data.imageNormalizer.get();
    auto held = std::make_shared<const ScannerDomain>(ScannerDomain{
        .recognizeAndSave = domain.recognizeAndSaveGameUseCase(),
        .saveManual = domain.saveManualGameUseCase(),
        .observeActiveLot = domain.observeActiveLotUseCase(),
        .startLot = domain.startLotUseCase(),
        .observeRecentScans = domain.observeRecentScansUseCase(),
        .lookUpGames = domain.lookUpGamesUseCase(),
        .isLotRunning = domain.isLotRunningUseCase(),
        .getScannedGame = domain.getScannedGameUseCase(),
        .priceScan = domain.priceScanUseCase(),
        .awaitingPrice = domain.awaitingPriceUseCase(),
    });
    presentation::ScannerUseCases u = presentation::ScannerUseCases::of(
        held->recognizeAndSave, held->saveManual, held->observeActiveLot, held->startLot,
        held->observeRecentScans, held->lookUpGames, held->isLotRunning, held->getScannedGame,
        held->priceScan, held->awaitingPrice, [&normalizer](const presentation::PhotoBytes& photo) {
            return normalizer.normalize(photo);
        });
    holding(held, u.recognizeAndSaveGame);
    holding(held, u.saveManualGame);
    holding(held, u.observeActiveLot);
    holding(held, u.startActiveLot);
    holding(held, u.observeRecentScans);
    holding(held, u.lookUpGames);
    holding(held, u.isLotRunning);
    holding(held, u.getScannedGame);
    holding(held, u.priceScan);
    holding(held, u.awaitingPrice);
    return u;
}

// The Own tab and the recent scans need the collection's stores; a build without them shows
// those screens empty.
void needCollection(const DataModule& data) {
    if (!data.owned.isBound() || !data.scans.isBound() || !data.pricing.isBound()
        || !data.settings.isBound() || !data.awaitingPrice.isBound()
        || !data.valueRefreshLog.isBound()) {
        throw UnboundError("the collection's stores");
    }
}

}  // namespace

void bindPresentationModule(PresentationModule& module, DataModule& data, DomainModule& domain,
                            util::MainDispatcher& main, std::function<bool()> hasCamera) {
    module.navigator.bind(
        [hasCamera] { return std::make_shared<presentation::Navigator>(hasCamera()); });
    module.viewModels.add<presentation::PricingRegionOnboardingViewModel>([&domain, hasCamera] {
        return std::make_unique<presentation::PricingRegionOnboardingViewModel>(
            domain.pricingRegionOnboardingUseCase(), hasCamera);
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
    module.viewModels.add<presentation::ScannerViewModel>([&data, &domain, &main] {
        return std::make_unique<presentation::ScannerViewModel>(scannerUseCases(data, domain), main,
                                                                util::SystemTime::instance());
    });
    module.viewModels.add<presentation::GameDetailViewModel>([&data, &domain, &main] {
        return std::make_unique<presentation::GameDetailViewModel>(
            PricePages::useCasesOf(data, domain), main);
    });
    module.viewModels.add<presentation::OwnViewModel>([&data, &domain, &main] {
        needCollection(data);
        return std::make_unique<presentation::OwnViewModel>(
            domain.observeOwnedItemsUseCase(), domain.refreshOwnedValuesUseCase(),
            domain.scanForOwnedItemUseCase(), domain.observeOwnValueTrendUseCase(),
            domain.observeOwnSummaryUseCase(), util::SystemClock::instance(), main,
            util::SystemTime::instance());
    });
    module.viewModels.add<presentation::RecentScansViewModel>([&data, &domain, &main] {
        needCollection(data);
        return std::make_unique<presentation::RecentScansViewModel>(
            domain.observeRecentScansUseCase(), domain.deleteScannedGameUseCase(), main,
            util::SystemTime::instance());
    });
    module.viewModels.add<presentation::SettingsViewModel>([&data, &domain, &main] {
        return std::make_unique<presentation::SettingsViewModel>(
            data.settings.get(), domain.selectMarketUseCase(), domain.crashReportingUseCase(),
            data.onDeviceModelStatus.get(), main);
    });
    // A build without the backup store has nothing to back up; its page shows no buttons.
    module.viewModels.add<presentation::BackupViewModel>([&data, &domain, &main] {
        if (!data.backups.isBound()) throw UnboundError("the backup store");
        return std::make_unique<presentation::BackupViewModel>(domain.createBackupUseCase(),
                                                               domain.restoreBackupUseCase(), main);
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

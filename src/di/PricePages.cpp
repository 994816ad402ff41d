#include "di/PricePages.h"

#include "presentation/gamedetail/PricePageServices.h"
#include "util/time/Clock.h"

namespace cartavo::di {

PricePages::PricePages(DataModule& data, presentation::Navigator& navigator,
                       util::MainDispatcher& main)
    : data_(data),
      stores_(std::make_unique<presentation::PriceViewModelStores>(navigator, [&data, &main] {
          return std::make_unique<presentation::GameDetailViewModel>(useCasesOf(data), main);
      })) {}

bool PricePages::canPrice(const DataModule& data) {
    return data.scans.isBound() && data.owned.isBound() && data.pricing.isBound()
           && data.catalog.isBound() && data.settings.isBound() && data.awaitingPrice.isBound()
           && data.apiKeys.isBound();
}

presentation::GameDetailViewModel::UseCases PricePages::useCasesOf(DataModule& data) {
    domain::ScannedGameRepository& scans = data.scans.get();
    domain::OwnedRepository& owned = data.owned.get();
    domain::GameCatalogRepository& catalog = data.catalog.get();
    return {
        .getScannedGame = domain::GetScannedGameUseCase(scans),
        .getPricing = domain::GetPricingForGameUseCase(data.pricing.get()),
        .findCatalogMatch = domain::FindCatalogMatchUseCase(catalog),
        .savePriceSnapshot = domain::SavePriceSnapshotUseCase(scans, util::SystemClock::instance()),
        .correctGame = domain::CorrectScannedGameUseCase(scans),
        .observeOwnedForScan = domain::ObserveOwnedForScanUseCase(owned),
        .ownScannedGame = domain::OwnScannedGameUseCase(owned),
        .updateOwnedItem = domain::UpdateOwnedItemUseCase(owned),
        .removeOwnedItem = domain::RemoveOwnedItemUseCase(owned),
        .recordOwnedValues = domain::RecordOwnedValuesUseCase(owned),
        .lookUpGames = domain::LookUpGamesUseCase(catalog),
        .observeOwnedValueChanges = domain::ObserveOwnedValueChangesUseCase(owned),
        .awaitingPrice = domain::AwaitingPriceUseCase(data.awaitingPrice.get(), data.apiKeys.get()),
        .settings = data.settings.get(),
    };
}

void PricePages::install(QQmlEngine& engine) {
    presentation::PricePageServices::install(
        engine, {.stores = stores_.get(), .apiKeys = &data_.apiKeys.get()});
}

}  // namespace cartavo::di

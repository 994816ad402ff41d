#include "di/PricePages.h"

#include <exception>
#include <string>

#include "presentation/gamedetail/PricePageServices.h"
#include "util/AppLog.h"

namespace cartavo::di {

PricePages::PricePages(Single<presentation::Navigator>& navigator,
                       std::shared_ptr<const presentation::ViewModelFactories> factories,
                       domain::ApiKeyRepository& keys)
    : navigator_(navigator), factories_(std::move(factories)), keys_(keys) {}

presentation::PriceViewModelStores& PricePages::stores() {
    if (!stores_) {
        stores_ = std::make_unique<presentation::PriceViewModelStores>(navigator_.get(), [this] {
            return std::unique_ptr<presentation::GameDetailViewModel>(
                static_cast<presentation::GameDetailViewModel*>(
                    factories_->make(typeid(presentation::GameDetailViewModel)).release()));
        });
    }
    return *stores_;
}

bool PricePages::canPrice(const DataModule& data) {
    return data.scans.isBound() && data.owned.isBound() && data.pricing.isBound()
           && data.catalog.isBound() && data.settings.isBound() && data.awaitingPrice.isBound()
           && data.apiKeys.isBound();
}

presentation::GameDetailViewModel::UseCases PricePages::useCasesOf(DataModule& data,
                                                                   DomainModule& domain) {
    return {
        .getScannedGame = domain.getScannedGameUseCase(),
        .getPricing = domain.getPricingForGameUseCase(),
        .findCatalogMatch = domain.findCatalogMatchUseCase(),
        .savePriceSnapshot = domain.savePriceSnapshotUseCase(),
        .correctGame = domain.correctScannedGameUseCase(),
        .observeOwnedForScan = domain.observeOwnedForScanUseCase(),
        .ownScannedGame = domain.ownScannedGameUseCase(),
        .updateOwnedItem = domain.updateOwnedItemUseCase(),
        .removeOwnedItem = domain.removeOwnedItemUseCase(),
        .recordOwnedValues = domain.recordOwnedValuesUseCase(),
        .lookUpGames = domain.lookUpGamesUseCase(),
        .observeOwnedValueChanges = domain.observeOwnedValueChangesUseCase(),
        .awaitingPrice = domain.awaitingPriceUseCase(),
        .settings = data.settings.get(),
    };
}

void PricePages::install(presentation::ScreenRegistry& registry) {
    registry.provide(presentation::PricePageServices{
        .stores = [this]() -> presentation::PriceViewModelStores* {
            try {
                return &stores();
            } catch (const std::exception& error) {
                util::AppLog::log("PricePages",
                                  [&] { return std::string("no stores: ") + error.what(); });
                return nullptr;
            }
        },
        .apiKeys = &keys_});
}

}  // namespace cartavo::di

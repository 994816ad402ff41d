#include "di/PricePages.h"

#include <exception>
#include <string>

#include "presentation/gamedetail/PricePageServices.h"
#include "util/AppLog.h"

namespace cartavo::di {

PricePages::PricePages(DataModule& data, DomainModule& domain,
                       Single<presentation::Navigator>& navigator, util::MainDispatcher& main)
    : data_(data), domain_(domain), navigator_(navigator), main_(main) {}

presentation::PriceViewModelStores& PricePages::stores() {
    if (!stores_) {
        stores_ = std::make_unique<presentation::PriceViewModelStores>(navigator_.get(), [this] {
            return std::make_unique<presentation::GameDetailViewModel>(useCasesOf(data_, domain_),
                                                                       main_);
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
        .apiKeys = &data_.apiKeys.get()});
}

}  // namespace cartavo::di

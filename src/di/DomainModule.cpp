#include "di/DomainModule.h"

#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/SystemTime.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

// Arguments that come from the container are resolved one statement each, in the order of the
// constructor's parameters, so that the first one missing or failing is the one reported.

namespace cartavo::di {
namespace {

const util::Clock& systemClock() {
    return util::SystemClock::instance();
}

}  // namespace

DomainModule::DomainModule(DataModule& data,
                           domain::PricingRegionOnboardingUseCase::CountryProvider deviceCountry)
    : data_(data),
      deviceCountry_(std::move(deviceCountry)),
      findCover_("FindCoverImageUseCase", [this] {
          return std::make_shared<domain::FindCoverImageUseCase>(data_.catalog.get());
      }) {}

domain::RecognizeAndSaveGameUseCase DomainModule::recognizeAndSaveGameUseCase() {
    auto& recognition = data_.recognition.get();
    return {recognition, data_.scans.get()};
}

domain::SaveManualGameUseCase DomainModule::saveManualGameUseCase() {
    return domain::SaveManualGameUseCase(data_.scans.get());
}

domain::CorrectScannedGameUseCase DomainModule::correctScannedGameUseCase() {
    return domain::CorrectScannedGameUseCase(data_.scans.get());
}

domain::DeleteScannedGameUseCase DomainModule::deleteScannedGameUseCase() {
    return domain::DeleteScannedGameUseCase(data_.scans.get());
}

domain::GetScannedGameUseCase DomainModule::getScannedGameUseCase() {
    return domain::GetScannedGameUseCase(data_.scans.get());
}

domain::ObserveRecentScansUseCase DomainModule::observeRecentScansUseCase() {
    auto& history = data_.scans.get();
    auto& owned = data_.owned.get();
    return {history, owned, data_.awaitingPrice.get()};
}

domain::CreateBackupUseCase DomainModule::createBackupUseCase() {
    auto& backups = data_.backups.get();
    return {backups, data_.exportFolder.get(), systemClock(), util::Dispatchers::io()};
}

domain::RestoreBackupUseCase DomainModule::restoreBackupUseCase() {
    auto& backups = data_.backups.get();
    return {backups, data_.valueRefreshLog.get(), util::Dispatchers::io()};
}

domain::ObserveActiveLotUseCase DomainModule::observeActiveLotUseCase() {
    auto& lots = data_.lots.get();
    auto& history = data_.scans.get();
    return {lots, history, data_.settings.get()};
}

domain::StartLotUseCase DomainModule::startLotUseCase() {
    return {data_.lots.get(), systemClock()};
}

domain::EndLotUseCase DomainModule::endLotUseCase() {
    return domain::EndLotUseCase(data_.lots.get());
}

domain::IsLotRunningUseCase DomainModule::isLotRunningUseCase() {
    return domain::IsLotRunningUseCase(data_.lots.get());
}

domain::SetLotAskingPriceUseCase DomainModule::setLotAskingPriceUseCase() {
    return domain::SetLotAskingPriceUseCase(data_.lots.get());
}

domain::AddLotToOwnUseCase DomainModule::addLotToOwnUseCase() {
    auto& lots = data_.lots.get();
    auto& owned = data_.owned.get();
    return {lots, owned, findCoverImageUseCase()};
}

domain::SavePriceSnapshotUseCase DomainModule::savePriceSnapshotUseCase() {
    return {data_.scans.get(), systemClock()};
}

domain::PriceScanUseCase DomainModule::priceScanUseCase() {
    auto& pricing = data_.pricing.get();
    auto savePriceSnapshot = savePriceSnapshotUseCase();
    return {pricing, std::move(savePriceSnapshot), awaitingPriceUseCase()};
}

domain::AwaitingPriceUseCase DomainModule::awaitingPriceUseCase() {
    auto& awaiting = data_.awaitingPrice.get();
    return {awaiting, data_.apiKeys.get()};
}

domain::PriceAwaitingScansUseCase DomainModule::priceAwaitingScansUseCase() {
    auto& awaiting = data_.awaitingPrice.get();
    auto& history = data_.scans.get();
    return {awaiting, history, priceScanUseCase()};
}

domain::KeepPricingAwaitingScansUseCase DomainModule::keepPricingAwaitingScansUseCase() {
    auto& awaiting = data_.awaitingPrice.get();
    auto priceAwaiting = priceAwaitingScansUseCase();
    // The monitor promises no repeats; the filter keeps that true of any monitor bound.
    auto online = data_.network.get().networkAvailability().distinctUntilChanged();
    return {awaiting, std::move(priceAwaiting), std::move(online), util::SystemTime::instance()};
}

domain::GetPricingForGameUseCase DomainModule::getPricingForGameUseCase() {
    return domain::GetPricingForGameUseCase(data_.pricing.get());
}

domain::ObserveOwnedItemsUseCase DomainModule::observeOwnedItemsUseCase() {
    return domain::ObserveOwnedItemsUseCase(data_.owned.get());
}

domain::ObserveOwnedForScanUseCase DomainModule::observeOwnedForScanUseCase() {
    return domain::ObserveOwnedForScanUseCase(data_.owned.get());
}

domain::ObserveOwnValueTrendUseCase DomainModule::observeOwnValueTrendUseCase() {
    auto& owned = data_.owned.get();
    return {owned, data_.settings.get(), systemClock(), util::SystemTimeZoneProvider::instance()};
}

domain::ObserveOwnSummaryUseCase DomainModule::observeOwnSummaryUseCase() {
    auto& owned = data_.owned.get();
    return {owned, data_.settings.get()};
}

domain::ObserveOwnedValueChangesUseCase DomainModule::observeOwnedValueChangesUseCase() {
    return domain::ObserveOwnedValueChangesUseCase(data_.owned.get());
}

domain::OwnScannedGameUseCase DomainModule::ownScannedGameUseCase() {
    return domain::OwnScannedGameUseCase(data_.owned.get());
}

domain::UpdateOwnedItemUseCase DomainModule::updateOwnedItemUseCase() {
    return domain::UpdateOwnedItemUseCase(data_.owned.get());
}

domain::RemoveOwnedItemUseCase DomainModule::removeOwnedItemUseCase() {
    return domain::RemoveOwnedItemUseCase(data_.owned.get());
}

domain::RecordOwnedValuesUseCase DomainModule::recordOwnedValuesUseCase() {
    return domain::RecordOwnedValuesUseCase(data_.owned.get());
}

domain::ScanForOwnedItemUseCase DomainModule::scanForOwnedItemUseCase() {
    auto& owned = data_.owned.get();
    return {owned, data_.scans.get()};
}

domain::RefreshOwnedValuesUseCase DomainModule::refreshOwnedValuesUseCase() {
    auto& owned = data_.owned.get();
    auto& pricing = data_.pricing.get();
    auto& log = data_.valueRefreshLog.get();
    return {owned, pricing, log, systemClock(), util::SystemTimeZoneProvider::instance()};
}

domain::SelectMarketUseCase DomainModule::selectMarketUseCase() {
    auto& settings = data_.settings.get();
    return {settings, data_.valueRefreshLog.get()};
}

domain::CrashReportingUseCase DomainModule::crashReportingUseCase() {
    auto& settings = data_.settings.get();
    return {settings, data_.crashReporter.get()};
}

domain::PricingRegionOnboardingUseCase DomainModule::pricingRegionOnboardingUseCase() {
    auto& settings = data_.settings.get();
    return {settings, selectMarketUseCase(), deviceCountry_};
}

domain::FindCatalogMatchUseCase DomainModule::findCatalogMatchUseCase() {
    return domain::FindCatalogMatchUseCase(data_.catalog.get());
}

domain::FindCoverImageUseCase& DomainModule::findCoverImageUseCase() {
    return findCover_.get();
}

domain::LookUpGamesUseCase DomainModule::lookUpGamesUseCase() {
    return domain::LookUpGamesUseCase(data_.catalog.get());
}

domain::ListConsolesUseCase DomainModule::listConsolesUseCase() {
    return domain::ListConsolesUseCase(data_.catalog.get());
}

domain::ObserveYourGamesUseCase DomainModule::observeYourGamesUseCase() {
    auto& owned = data_.owned.get();
    auto& history = data_.scans.get();
    return {owned, history, data_.catalog.get()};
}

domain::PriceLookupResultUseCase DomainModule::priceLookupResultUseCase() {
    return domain::PriceLookupResultUseCase(data_.scans.get());
}

}  // namespace cartavo::di

#pragma once

#include "di/DataModule.h"
#include "di/Single.h"
#include "domain/usecase/AddLotToOwnUseCase.h"
#include "domain/usecase/AwaitingPriceUseCase.h"
#include "domain/usecase/CorrectScannedGameUseCase.h"
#include "domain/usecase/CrashReportingUseCase.h"
#include "domain/usecase/CreateBackupUseCase.h"
#include "domain/usecase/DeleteScannedGameUseCase.h"
#include "domain/usecase/EndLotUseCase.h"
#include "domain/usecase/FindCatalogMatchUseCase.h"
#include "domain/usecase/FindCoverImageUseCase.h"
#include "domain/usecase/GetPricingForGameUseCase.h"
#include "domain/usecase/GetScannedGameUseCase.h"
#include "domain/usecase/IsLotRunningUseCase.h"
#include "domain/usecase/KeepPricingAwaitingScansUseCase.h"
#include "domain/usecase/ListConsolesUseCase.h"
#include "domain/usecase/LookUpGamesUseCase.h"
#include "domain/usecase/ObserveActiveLotUseCase.h"
#include "domain/usecase/ObserveOwnSummaryUseCase.h"
#include "domain/usecase/ObserveOwnValueTrendUseCase.h"
#include "domain/usecase/ObserveOwnedForScanUseCase.h"
#include "domain/usecase/ObserveOwnedItemsUseCase.h"
#include "domain/usecase/ObserveOwnedValueChangesUseCase.h"
#include "domain/usecase/ObserveRecentScansUseCase.h"
#include "domain/usecase/ObserveYourGamesUseCase.h"
#include "domain/usecase/OwnScannedGameUseCase.h"
#include "domain/usecase/PriceAwaitingScansUseCase.h"
#include "domain/usecase/PriceLookupResultUseCase.h"
#include "domain/usecase/PriceScanUseCase.h"
#include "domain/usecase/PricingRegionOnboardingUseCase.h"
#include "domain/usecase/RecognizeAndSaveGameUseCase.h"
#include "domain/usecase/RecordOwnedValuesUseCase.h"
#include "domain/usecase/RefreshOwnedValuesUseCase.h"
#include "domain/usecase/RemoveOwnedItemUseCase.h"
#include "domain/usecase/RestoreBackupUseCase.h"
#include "domain/usecase/SaveManualGameUseCase.h"
#include "domain/usecase/SavePriceSnapshotUseCase.h"
#include "domain/usecase/ScanForOwnedItemUseCase.h"
#include "domain/usecase/SelectMarketUseCase.h"
#include "domain/usecase/SetLotAskingPriceUseCase.h"
#include "domain/usecase/StartLotUseCase.h"
#include "domain/usecase/UpdateOwnedItemUseCase.h"

namespace cartavo::di {

/// The use cases. Each request builds a new one, as a value for the requester to keep, from the
/// data module's objects, resolving its arguments in the order of its constructor; a use case
/// inside another one is built anew for it as well (every PriceAwaitingScansUseCase has a
/// PriceScanUseCase of its own). Only the cover look-up is one for the process, so that every
/// requester shares what it has found.
///
/// Requests may come from any thread. A request fails as the data module's requests do: with
/// UnboundError for an object this build does not bind, or with the failure of a builder.
class DomainModule {
public:
    /// `deviceCountry` is asked each time a use case needs the device's country.
    DomainModule(DataModule& data,
                 domain::PricingRegionOnboardingUseCase::CountryProvider deviceCountry);

    // Scans.
    [[nodiscard]] domain::RecognizeAndSaveGameUseCase recognizeAndSaveGameUseCase();
    [[nodiscard]] domain::SaveManualGameUseCase saveManualGameUseCase();
    [[nodiscard]] domain::CorrectScannedGameUseCase correctScannedGameUseCase();
    [[nodiscard]] domain::DeleteScannedGameUseCase deleteScannedGameUseCase();
    [[nodiscard]] domain::GetScannedGameUseCase getScannedGameUseCase();
    [[nodiscard]] domain::ObserveRecentScansUseCase observeRecentScansUseCase();

    // Backup.
    [[nodiscard]] domain::CreateBackupUseCase createBackupUseCase();
    [[nodiscard]] domain::RestoreBackupUseCase restoreBackupUseCase();

    // Lots.
    [[nodiscard]] domain::ObserveActiveLotUseCase observeActiveLotUseCase();
    [[nodiscard]] domain::StartLotUseCase startLotUseCase();
    [[nodiscard]] domain::EndLotUseCase endLotUseCase();
    [[nodiscard]] domain::IsLotRunningUseCase isLotRunningUseCase();
    [[nodiscard]] domain::SetLotAskingPriceUseCase setLotAskingPriceUseCase();
    [[nodiscard]] domain::AddLotToOwnUseCase addLotToOwnUseCase();

    // Prices.
    [[nodiscard]] domain::SavePriceSnapshotUseCase savePriceSnapshotUseCase();
    [[nodiscard]] domain::PriceScanUseCase priceScanUseCase();
    [[nodiscard]] domain::AwaitingPriceUseCase awaitingPriceUseCase();
    [[nodiscard]] domain::PriceAwaitingScansUseCase priceAwaitingScansUseCase();
    /// Its network stream is a new one, passing on each change only.
    [[nodiscard]] domain::KeepPricingAwaitingScansUseCase keepPricingAwaitingScansUseCase();
    [[nodiscard]] domain::GetPricingForGameUseCase getPricingForGameUseCase();

    // The collection.
    [[nodiscard]] domain::ObserveOwnedItemsUseCase observeOwnedItemsUseCase();
    [[nodiscard]] domain::ObserveOwnedForScanUseCase observeOwnedForScanUseCase();
    [[nodiscard]] domain::ObserveOwnValueTrendUseCase observeOwnValueTrendUseCase();
    [[nodiscard]] domain::ObserveOwnSummaryUseCase observeOwnSummaryUseCase();
    [[nodiscard]] domain::ObserveOwnedValueChangesUseCase observeOwnedValueChangesUseCase();
    [[nodiscard]] domain::OwnScannedGameUseCase ownScannedGameUseCase();
    [[nodiscard]] domain::UpdateOwnedItemUseCase updateOwnedItemUseCase();
    [[nodiscard]] domain::RemoveOwnedItemUseCase removeOwnedItemUseCase();
    [[nodiscard]] domain::RecordOwnedValuesUseCase recordOwnedValuesUseCase();
    [[nodiscard]] domain::ScanForOwnedItemUseCase scanForOwnedItemUseCase();
    [[nodiscard]] domain::RefreshOwnedValuesUseCase refreshOwnedValuesUseCase();

    // Settings.
    [[nodiscard]] domain::SelectMarketUseCase selectMarketUseCase();
    [[nodiscard]] domain::CrashReportingUseCase crashReportingUseCase();
    [[nodiscard]] domain::PricingRegionOnboardingUseCase pricingRegionOnboardingUseCase();

    // The catalog.
    [[nodiscard]] domain::FindCatalogMatchUseCase findCatalogMatchUseCase();
    /// The one cover look-up of the process.
    [[nodiscard]] domain::FindCoverImageUseCase& findCoverImageUseCase();
    [[nodiscard]] domain::LookUpGamesUseCase lookUpGamesUseCase();
    [[nodiscard]] domain::ListConsolesUseCase listConsolesUseCase();
    [[nodiscard]] domain::ObserveYourGamesUseCase observeYourGamesUseCase();
    [[nodiscard]] domain::PriceLookupResultUseCase priceLookupResultUseCase();

private:
    DataModule& data_;
    domain::PricingRegionOnboardingUseCase::CountryProvider deviceCountry_;
    Single<domain::FindCoverImageUseCase> findCover_;
};

}  // namespace cartavo::di

#pragma once

#include <memory>

#include "di/DataModule.h"
#include "di/Single.h"
#include "domain/usecase/AddLotToOwnUseCase.h"
#include "domain/usecase/CrashReportingUseCase.h"
#include "domain/usecase/DeleteScannedGameUseCase.h"
#include "domain/usecase/FindCoverImageUseCase.h"
#include "domain/usecase/LookUpGamesUseCase.h"
#include "domain/usecase/ObserveOwnSummaryUseCase.h"
#include "domain/usecase/ObserveOwnValueTrendUseCase.h"
#include "domain/usecase/ObserveOwnedItemsUseCase.h"
#include "domain/usecase/ObserveRecentScansUseCase.h"
#include "domain/usecase/RefreshOwnedValuesUseCase.h"
#include "domain/usecase/ScanForOwnedItemUseCase.h"

namespace cartavo::di {

/// The use cases: each request builds a new one from the data module's objects, except the cover
/// look-up, which is one for the process so that every requester shares what it has found.
/// Requests come from any thread; the objects built belong to the requester.
class DomainModule {
public:
    explicit DomainModule(DataModule& data);

    [[nodiscard]] std::unique_ptr<domain::CrashReportingUseCase> crashReportingUseCase();
    [[nodiscard]] domain::FindCoverImageUseCase& findCoverImageUseCase();
    [[nodiscard]] std::unique_ptr<domain::AddLotToOwnUseCase> addLotToOwnUseCase();
    [[nodiscard]] std::unique_ptr<domain::LookUpGamesUseCase> lookUpGamesUseCase();
    [[nodiscard]] std::unique_ptr<domain::ObserveOwnedItemsUseCase> observeOwnedItemsUseCase();
    [[nodiscard]] std::unique_ptr<domain::RefreshOwnedValuesUseCase> refreshOwnedValuesUseCase();
    [[nodiscard]] std::unique_ptr<domain::ScanForOwnedItemUseCase> scanForOwnedItemUseCase();
    [[nodiscard]] std::unique_ptr<domain::ObserveOwnValueTrendUseCase>
    observeOwnValueTrendUseCase();
    [[nodiscard]] std::unique_ptr<domain::ObserveOwnSummaryUseCase> observeOwnSummaryUseCase();
    [[nodiscard]] std::unique_ptr<domain::ObserveRecentScansUseCase> observeRecentScansUseCase();
    [[nodiscard]] std::unique_ptr<domain::DeleteScannedGameUseCase> deleteScannedGameUseCase();

private:
    DataModule& data_;
    Single<domain::FindCoverImageUseCase> findCover_;
};

}  // namespace cartavo::di

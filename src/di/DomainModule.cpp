#include "di/DomainModule.h"

#include "util/time/Clock.h"

namespace cartavo::di {

DomainModule::DomainModule(DataModule& data)
    : data_(data), findCover_("FindCoverImageUseCase", [this] {
          return std::make_shared<domain::FindCoverImageUseCase>(data_.catalog.get());
      }) {}

std::unique_ptr<domain::CrashReportingUseCase> DomainModule::crashReportingUseCase() {
    return std::make_unique<domain::CrashReportingUseCase>(data_.settings.get(),
                                                           data_.crashReporter.get());
}

domain::FindCoverImageUseCase& DomainModule::findCoverImageUseCase() {
    return findCover_.get();
}

std::unique_ptr<domain::AddLotToOwnUseCase> DomainModule::addLotToOwnUseCase() {
    return std::make_unique<domain::AddLotToOwnUseCase>(data_.lots.get(), data_.owned.get(),
                                                        findCoverImageUseCase());
}

std::unique_ptr<domain::LookUpGamesUseCase> DomainModule::lookUpGamesUseCase() {
    return std::make_unique<domain::LookUpGamesUseCase>(data_.catalog.get());
}

std::unique_ptr<domain::ObserveOwnedItemsUseCase> DomainModule::observeOwnedItemsUseCase() {
    return std::make_unique<domain::ObserveOwnedItemsUseCase>(data_.owned.get());
}

std::unique_ptr<domain::RefreshOwnedValuesUseCase> DomainModule::refreshOwnedValuesUseCase() {
    return std::make_unique<domain::RefreshOwnedValuesUseCase>(
        data_.owned.get(), data_.pricing.get(), data_.refreshLog.get(),
        util::SystemClock::instance());
}

std::unique_ptr<domain::ScanForOwnedItemUseCase> DomainModule::scanForOwnedItemUseCase() {
    return std::make_unique<domain::ScanForOwnedItemUseCase>(data_.owned.get(), data_.scans.get());
}

std::unique_ptr<domain::ObserveOwnValueTrendUseCase> DomainModule::observeOwnValueTrendUseCase() {
    return std::make_unique<domain::ObserveOwnValueTrendUseCase>(
        data_.owned.get(), data_.settings.get(), util::SystemClock::instance());
}

std::unique_ptr<domain::ObserveOwnSummaryUseCase> DomainModule::observeOwnSummaryUseCase() {
    return std::make_unique<domain::ObserveOwnSummaryUseCase>(data_.owned.get(),
                                                              data_.settings.get());
}

std::unique_ptr<domain::ObserveRecentScansUseCase> DomainModule::observeRecentScansUseCase() {
    return std::make_unique<domain::ObserveRecentScansUseCase>(data_.scans.get(), data_.owned.get(),
                                                               data_.awaitingPrice.get());
}

std::unique_ptr<domain::DeleteScannedGameUseCase> DomainModule::deleteScannedGameUseCase() {
    return std::make_unique<domain::DeleteScannedGameUseCase>(data_.scans.get());
}

}  // namespace cartavo::di

#include "di/DomainModule.h"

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

}  // namespace cartavo::di

#pragma once

#include <memory>

#include "di/DataModule.h"
#include "di/Single.h"
#include "domain/usecase/AddLotToOwnUseCase.h"
#include "domain/usecase/CrashReportingUseCase.h"
#include "domain/usecase/FindCoverImageUseCase.h"
#include "domain/usecase/LookUpGamesUseCase.h"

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

private:
    DataModule& data_;
    Single<domain::FindCoverImageUseCase> findCover_;
};

}  // namespace cartavo::di

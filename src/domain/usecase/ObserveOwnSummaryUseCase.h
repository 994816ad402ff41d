#pragma once

#include "domain/model/OwnSummary.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/SettingsRepository.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The collection's summary in the chosen market's currency, as a stream of the items and the
/// market; `initial` is the empty summary to show until the stream delivers. Both return at once.
class ObserveOwnSummaryUseCase {
public:
    ObserveOwnSummaryUseCase(OwnedRepository& owned, SettingsRepository& settings)
        : owned_(owned), settings_(settings) {}

    [[nodiscard]] util::Flow<OwnSummary> invoke() const;
    [[nodiscard]] OwnSummary initial() const;

private:
    OwnedRepository& owned_;
    SettingsRepository& settings_;
};

}  // namespace cartavo::domain

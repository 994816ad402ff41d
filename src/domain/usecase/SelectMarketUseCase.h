#pragma once

#include "domain/model/Market.h"
#include "domain/repository/SettingsRepository.h"
#include "domain/repository/ValueRefreshLog.h"

namespace cartavo::domain {

/// The one way the user's market is stored. Another market than the current one clears the
/// value-refresh log, so the collection is valued again in the new market. Storing happens in
/// every case (it is what makes hasChosenMarket true). A plain call.
class SelectMarketUseCase {
public:
    SelectMarketUseCase(SettingsRepository& settings, ValueRefreshLog& log)
        : settings_(settings), log_(log) {}

    void invoke(Market market) const {
        const bool another = market != settings_.currentMarket();
        settings_.setMarket(market);
        // Cleared after the market is stored: a refresh that starts after the clear prices in
        // the new market only, and one that started before it does not record itself.
        if (another) log_.clear();
    }

private:
    SettingsRepository& settings_;
    ValueRefreshLog& log_;
};

}  // namespace cartavo::domain

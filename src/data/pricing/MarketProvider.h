#pragma once

#include <functional>

#include "domain/model/Market.h"

namespace cartavo::data {

/// The market chosen in the settings, read on every use so that a change takes effect with the
/// next request. The composition root's provider calls SettingsRepository::currentMarket.
using MarketProvider = std::function<domain::Market()>;

}  // namespace cartavo::data

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "domain/model/Market.h"
#include "domain/repository/SettingsRepository.h"
#include "domain/usecase/SelectMarketUseCase.h"

namespace cartavo::domain {

/// The first-run pricing-region question: whether it must still be asked (no market stored
/// yet), the market the device's country suggests, and storing the answer. Plain calls.
class PricingRegionOnboardingUseCase {
public:
    /// The device's country code, or none; asked once per `detected` call (the composition root
    /// passes DeviceLocale::deviceCountryCode).
    using CountryProvider = std::function<std::optional<std::string>()>;

    PricingRegionOnboardingUseCase(SettingsRepository& settings, SelectMarketUseCase selectMarket,
                                   CountryProvider deviceCountry)
        : settings_(settings),
          selectMarket_(std::move(selectMarket)),
          deviceCountry_(std::move(deviceCountry)) {}

    [[nodiscard]] bool isNeeded() const { return !settings_.hasChosenMarket(); }
    /// The market of the device's country; none without a country or for one of no market.
    [[nodiscard]] std::optional<Market> detected() const {
        const std::optional<std::string> country = deviceCountry_();
        return country ? forCountry(*country) : std::nullopt;
    }
    void choose(Market market) const { selectMarket_.invoke(market); }

private:
    SettingsRepository& settings_;
    SelectMarketUseCase selectMarket_;
    CountryProvider deviceCountry_;
};

}  // namespace cartavo::domain

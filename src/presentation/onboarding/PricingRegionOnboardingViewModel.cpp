#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"

#include <exception>
#include <string>

#include "domain/model/Enums.h"
#include "util/AppLog.h"

namespace cartavo::presentation {

PricingRegionOnboardingViewModel::PricingRegionOnboardingViewModel(
    domain::PricingRegionOnboardingUseCase onboarding, QObject* parent)
    : QObject(parent),
      onboarding_(std::move(onboarding)),
      needed_(onboarding_.isNeeded()),
      detected_(onboarding_.detected()) {}

void PricingRegionOnboardingViewModel::choose(domain::Market market) {
    try {
        onboarding_.choose(market);
    } catch (const std::exception& error) {
        util::AppLog::log("Onboarding", [&] { return std::string("not saved: ") + error.what(); });
        return;
    }
    if (!needed_) return;
    needed_ = false;
    Q_EMIT neededChanged();
}

void PricingRegionOnboardingViewModel::choose(const QString& market) {
    const auto chosen = domain::entryNamed<domain::Market>(market.toStdString());
    if (!chosen) {
        util::AppLog::log("Onboarding",
                          [&] { return "no market is called " + market.toStdString(); });
        return;
    }
    choose(*chosen);
}

QString PricingRegionOnboardingViewModel::detectedName() const {
    if (!detected_) return {};
    const std::string_view name = domain::nameOf(*detected_);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace cartavo::presentation

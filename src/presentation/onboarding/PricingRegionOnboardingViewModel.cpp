#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"

#include <QVariantMap>
#include <exception>
#include <string>

#include "domain/model/Enums.h"
#include "i18n/Strings.h"
#include "presentation/onboarding/OnboardingPages.h"
#include "util/AppLog.h"

namespace cartavo::presentation {

PricingRegionOnboardingViewModel::PricingRegionOnboardingViewModel(
    domain::PricingRegionOnboardingUseCase onboarding, std::function<bool()> hasCamera,
    QObject* parent)
    : QObject(parent),
      onboarding_(std::move(onboarding)),
      needed_(onboarding_.isNeeded()),
      detected_(onboarding_.detected()),
      cameraCheck_(std::move(hasCamera)) {}

bool PricingRegionOnboardingViewModel::hasCamera() {
    if (!hasCamera_) hasCamera_ = cameraCheck_ ? cameraCheck_() : false;
    return *hasCamera_;
}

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

QVariantList PricingRegionOnboardingViewModel::pages(bool hasCamera) const {
    QVariantList list;
    for (const OnboardingPage& page :
         onboardingPages(hasCamera, i18n::Strings::instance().current().screens())) {
        list.append(QVariantMap{{QStringLiteral("picture"), QString::fromStdString(page.picture)},
                                {QStringLiteral("title"), QString::fromStdString(page.title)},
                                {QStringLiteral("body"), QString::fromStdString(page.body)},
                                {QStringLiteral("isBadge"), page.isBadge}});
    }
    return list;
}

QString PricingRegionOnboardingViewModel::pageOf(int page, int count) const {
    return QString::fromStdString(
        i18n::Strings::instance().current().screens().pageOf(page, count));
}

QString PricingRegionOnboardingViewModel::detectedName() const {
    if (!detected_) return {};
    const std::string_view name = domain::nameOf(*detected_);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace cartavo::presentation

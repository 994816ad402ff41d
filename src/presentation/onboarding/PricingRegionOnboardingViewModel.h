#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

#include "domain/model/Market.h"
#include "domain/usecase/PricingRegionOnboardingUseCase.h"

namespace cartavo::presentation {

/// The first run's pricing-region question: whether it is still to be asked and the market the
/// device's country suggests, both read once when it is made, and the answer.
///
/// `needed` changes only through `choose`. GUI thread; `choose` writes the settings there, a
/// plain call.
class PricingRegionOnboardingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    /// No market has been chosen on this device yet.
    Q_PROPERTY(bool needed READ needed NOTIFY neededChanged)
    /// The market of the device's country by name ("UK"), or empty when it suggests none.
    Q_PROPERTY(QString detected READ detectedName CONSTANT)
    /// The device has a camera (the second page speaks of scanning, else of searching); asked on
    /// the first read.
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)

public:
    /// `hasCamera` is asked at most once, on the first read of `hasCamera`; none counts as no
    /// camera.
    explicit PricingRegionOnboardingViewModel(domain::PricingRegionOnboardingUseCase onboarding,
                                              std::function<bool()> hasCamera = {},
                                              QObject* parent = nullptr);

    [[nodiscard]] bool needed() const noexcept { return needed_; }
    [[nodiscard]] bool hasCamera();
    [[nodiscard]] std::optional<domain::Market> detected() const noexcept { return detected_; }

    /// Saves `market` as the chosen one, then `needed` turns false. When saving fails, `needed`
    /// stays true and the question stays.
    void choose(domain::Market market);
    /// The same by name ("SPAIN"); a name of no market changes nothing.
    Q_INVOKABLE void choose(const QString& market);
    /// The introduction's pages in the active language, each a map of `picture` (a drawable's
    /// name), `title`, `body` and `isBadge`.
    Q_INVOKABLE QVariantList pages(bool hasCamera) const;
    /// The page indicator's description, `page` counted from one.
    Q_INVOKABLE QString pageOf(int page, int count) const;

Q_SIGNALS:
    void neededChanged();

private:
    [[nodiscard]] QString detectedName() const;

    domain::PricingRegionOnboardingUseCase onboarding_;
    bool needed_;
    std::optional<domain::Market> detected_;
    std::function<bool()> cameraCheck_;
    std::optional<bool> hasCamera_;
};

}  // namespace cartavo::presentation

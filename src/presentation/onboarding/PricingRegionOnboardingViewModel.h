#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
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

public:
    explicit PricingRegionOnboardingViewModel(domain::PricingRegionOnboardingUseCase onboarding,
                                              QObject* parent = nullptr);

    [[nodiscard]] bool needed() const noexcept { return needed_; }
    [[nodiscard]] std::optional<domain::Market> detected() const noexcept { return detected_; }

    /// Saves `market` as the chosen one, then `needed` turns false. When saving fails, `needed`
    /// stays true and the question stays.
    void choose(domain::Market market);
    /// The same by name ("SPAIN"); a name of no market changes nothing.
    Q_INVOKABLE void choose(const QString& market);

Q_SIGNALS:
    void neededChanged();

private:
    [[nodiscard]] QString detectedName() const;

    domain::PricingRegionOnboardingUseCase onboarding_;
    bool needed_;
    std::optional<domain::Market> detected_;
};

}  // namespace cartavo::presentation

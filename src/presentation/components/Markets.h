#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "i18n/Strings.h"

namespace cartavo::presentation {

/// For QML: the eight markets in their fixed order (US, CANADA, UK, AUSTRALIA, GERMANY, FRANCE,
/// ITALY, SPAIN), each a map of `market` (its name, how QML passes a market), `name` (the
/// market's name in the active language), `currency` (the ISO 4217 code) and `currencyName`.
/// Follows a change of language like Texts. One per QML engine, on the GUI thread.
class Markets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    explicit Markets(QObject* parent = nullptr);

    [[nodiscard]] const QVariantList& entries() const noexcept { return entries_; }

    /// The currency code of a market name ("UK" gives "GBP"); the default market's for an
    /// unknown name.
    Q_INVOKABLE [[nodiscard]] QString currencyOf(const QString& market) const;

Q_SIGNALS:
    void entriesChanged();

private:
    void show(const i18n::AppStrings& strings);

    QVariantList entries_;
    const i18n::AppStrings* shown_ = nullptr;
    i18n::Strings::Subscription subscription_;
};

}  // namespace cartavo::presentation

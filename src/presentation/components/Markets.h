#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include "i18n/Strings.h"

namespace cartavo::presentation {

/// One market as a choice of it shows.
class MarketEntry {
    Q_GADGET
    QML_VALUE_TYPE(marketEntry)
    /// The market's name, how QML passes a market.
    Q_PROPERTY(QString market MEMBER market CONSTANT)
    /// The market's name in the active language.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    /// The ISO 4217 code, and the currency's name in the active language.
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
    Q_PROPERTY(QString currencyName MEMBER currencyName CONSTANT)

public:
    QString market;
    QString name;
    QString currency;
    QString currencyName;

    bool operator==(const MarketEntry&) const = default;
};

/// For QML: the eight markets in their fixed order (US, CANADA, UK, AUSTRALIA, GERMANY, FRANCE,
/// ITALY, SPAIN). Follows a change of language like Texts. One per QML engine, on the GUI
/// thread.
class Markets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<cartavo::presentation::MarketEntry> entries READ entries NOTIFY entriesChanged)

public:
    explicit Markets(QObject* parent = nullptr);

    [[nodiscard]] const QList<MarketEntry>& entries() const noexcept { return entries_; }

    /// The currency code of a market name ("UK" gives "GBP"); the default market's for an
    /// unknown name.
    Q_INVOKABLE [[nodiscard]] QString currencyOf(const QString& market) const;

Q_SIGNALS:
    void entriesChanged();

private:
    void show(const i18n::AppStrings& strings);

    QList<MarketEntry> entries_;
    const i18n::AppStrings* shown_ = nullptr;
    i18n::Strings::Subscription subscription_;
};

}  // namespace cartavo::presentation

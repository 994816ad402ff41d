#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace cartavo::presentation {

/// For QML: the market in effect for everything below the root screen, by name
/// (`LocalMarket.market`, "US" until the root screen provides the chosen one). The console
/// names of suggestions follow it. One per QML engine, on the GUI thread.
class LocalMarket : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString market READ market WRITE setMarket NOTIFY marketChanged)

public:
    explicit LocalMarket(QObject* parent = nullptr);

    [[nodiscard]] const QString& market() const noexcept { return market_; }
    /// An unknown name is taken as the default market.
    void setMarket(const QString& market);

Q_SIGNALS:
    void marketChanged();

private:
    QString market_;
};

}  // namespace cartavo::presentation

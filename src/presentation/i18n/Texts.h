#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlPropertyMap>

#include "i18n/Strings.h"

namespace cartavo::presentation {

/// The fixed texts of the active language for QML, one object per text area, each text under its
/// member's name: `Texts.screens.welcomeTitle`, `Texts.common.retry`. Bindings follow a change of
/// language (Strings::useLanguage): a change on the GUI thread updates the texts at once, before
/// the next frame; one on another thread reaches them through the event loop. Texts with
/// arguments belong to the view models that fill them in. One per QML engine, on the GUI thread.
class Texts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQmlPropertyMap* common READ common CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* scan READ scan CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* price READ price CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* own READ own CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* components READ components CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* screens READ screens CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* messages READ messages CONSTANT)
    /// The active language's code ("en", "de"), for the window's locale.
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)

public:
    explicit Texts(QObject* parent = nullptr);

    [[nodiscard]] QQmlPropertyMap* common() const noexcept { return common_; }
    [[nodiscard]] QQmlPropertyMap* scan() const noexcept { return scan_; }
    [[nodiscard]] QQmlPropertyMap* price() const noexcept { return price_; }
    [[nodiscard]] QQmlPropertyMap* own() const noexcept { return own_; }
    [[nodiscard]] QQmlPropertyMap* components() const noexcept { return components_; }
    [[nodiscard]] QQmlPropertyMap* screens() const noexcept { return screens_; }
    [[nodiscard]] QQmlPropertyMap* messages() const noexcept { return messages_; }
    [[nodiscard]] QString language() const;

Q_SIGNALS:
    void languageChanged();

private:
    void show(const i18n::AppStrings& strings);

    QQmlPropertyMap* common_;
    QQmlPropertyMap* scan_;
    QQmlPropertyMap* price_;
    QQmlPropertyMap* own_;
    QQmlPropertyMap* components_;
    QQmlPropertyMap* screens_;
    QQmlPropertyMap* messages_;
    const i18n::AppStrings* shown_ = nullptr;
    i18n::Strings::Subscription subscription_;
};

}  // namespace cartavo::presentation

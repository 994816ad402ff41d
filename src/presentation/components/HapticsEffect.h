#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include "presentation/components/HapticFeedback.h"

namespace cartavo::presentation {

/// A view model's haptic events: it calls `send`, and whatever listens at that moment plays
/// them. Nothing is kept, so an event sent while no HapticsEffect is active is lost. GUI thread.
class HapticEvents : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by view models")

public:
    explicit HapticEvents(QObject* parent = nullptr) : QObject(parent) {}

    void send(Haptic event) { Q_EMIT sent(event); }

Q_SIGNALS:
    void sent(cartavo::presentation::Haptic event);
};

/// Plays a screen's haptic events on the device while the screen is active (shown and in the
/// foreground): `HapticsEffect { events: viewModel.haptics; active: page.visible &&
/// Qt.application.state === Qt.ApplicationActive }`. Events sent while it is inactive are not
/// played, now or later. Feedback goes to the engine's HapticFeedback (ComponentServices); GUI
/// thread.
class HapticsEffect : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(cartavo::presentation::HapticEvents* events READ events WRITE setEvents NOTIFY
                   eventsChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit HapticsEffect(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] HapticEvents* events() const { return events_; }
    void setEvents(HapticEvents* events);
    [[nodiscard]] bool active() const noexcept { return active_; }
    void setActive(bool active);
    /// Where feedback goes; by default the engine's, taken when the QML object is complete.
    void setFeedback(HapticFeedback* feedback) { feedback_ = feedback; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void eventsChanged();
    void activeChanged();

private:
    void listen();

    QPointer<HapticEvents> events_;
    bool active_ = true;
    HapticFeedback* feedback_ = nullptr;
    QMetaObject::Connection connection_;
};

}  // namespace cartavo::presentation

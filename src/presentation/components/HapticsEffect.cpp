#include "presentation/components/HapticsEffect.h"

#include <QQmlEngine>

#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"

namespace cartavo::presentation {

void HapticsEffect::setEvents(HapticEvents* events) {
    if (events_ == events) return;
    events_ = events;
    listen();
    Q_EMIT eventsChanged();
}

void HapticsEffect::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    listen();
    Q_EMIT activeChanged();
}

void HapticsEffect::componentComplete() {
    if (feedback_ == nullptr) {
        feedback_ = ScreenRegistry::of(qmlEngine(this)).services<ComponentServices>()->haptics;
    }
}

void HapticsEffect::listen() {
    QObject::disconnect(connection_);
    if (!active_ || events_.isNull()) return;
    connection_ = connect(events_.get(), &HapticEvents::sent, this, [this](Haptic event) {
        if (feedback_ != nullptr) feedback_->perform(feedbackFor(event));
    });
}

}  // namespace cartavo::presentation

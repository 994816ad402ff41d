#include "presentation/QtMainDispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace cartavo::presentation {
namespace {

const QEvent::Type WORK_EVENT = static_cast<QEvent::Type>(QEvent::registerEventType());

class WorkEvent final : public QEvent {
public:
    explicit WorkEvent(std::function<void()> work) : QEvent(WORK_EVENT), work_(std::move(work)) {}
    void run() {
        if (work_) work_();
    }

private:
    std::function<void()> work_;
};

}  // namespace

class QtMainDispatcher::Receiver final : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() != WORK_EVENT) return QObject::event(event);
        static_cast<WorkEvent*>(event)->run();
        return true;
    }
};

QtMainDispatcher::QtMainDispatcher() : receiver_(std::make_unique<Receiver>()) {}

// Deleting the receiver drops the events still queued for it.
QtMainDispatcher::~QtMainDispatcher() = default;

void QtMainDispatcher::post(std::function<void()> work) {
    // Events of one priority reach one receiver in posting order. Qt owns the event from here.
    QCoreApplication::postEvent(receiver_.get(), new WorkEvent(std::move(work)));
}

bool QtMainDispatcher::isMainThread() const {
    return QThread::currentThread() == receiver_->thread();
}

}  // namespace cartavo::presentation

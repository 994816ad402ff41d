#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "util/concurrent/Dispatcher.h"

namespace cartavo::presentation {

/// The UI thread's dispatcher on Qt: posted work runs in the Qt event loop of the thread that made
/// the dispatcher (the GUI thread), in posting order, each piece as its own event.
///
/// Threads: post() and isMainThread() may be called from any thread and never block for long.
/// Work still queued when the dispatcher is destroyed is dropped unrun (on the GUI thread), and so
/// is work posted once the event loop has ended. Work must not throw.
class QtMainDispatcher final : public util::MainDispatcher {
public:
    /// Call on the GUI thread, after the QGuiApplication exists.
    QtMainDispatcher();
    ~QtMainDispatcher() override;
    QtMainDispatcher(const QtMainDispatcher&) = delete;
    QtMainDispatcher& operator=(const QtMainDispatcher&) = delete;

    void post(std::function<void()> work) override;
    [[nodiscard]] bool isMainThread() const override;

private:
    class Receiver;

    std::unique_ptr<Receiver> receiver_;
};

}  // namespace cartavo::presentation

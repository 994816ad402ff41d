#pragma once

// Header only, so that the minimal window it is measured against links nothing more.
#include <QCoreApplication>
#include <QMetaObject>
#include <QQuickWindow>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

namespace cartavo::host {

/// Prints "first frame at <nanoseconds since the epoch>" when `window` first swaps a frame, then
/// quits the application. The clock is read on the render thread as the frame is swapped, once:
/// the GUI thread may be busy with what comes after the first frame, and tearing down is not part
/// of the start.
inline void quitAfterFirstFrame(QQuickWindow& window) {
    auto printed = std::make_shared<std::atomic_bool>(false);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [printed] {
            if (printed->exchange(true)) return;
            std::printf(
                "first frame at %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count()));
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

}  // namespace cartavo::host

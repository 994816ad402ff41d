#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace cartavo::host {

/// Saves `window`'s content as a PNG to `file` once what it shows has settled, then quits the
/// application (status 1 when the file cannot be written). Settled is two grabs in a row, a
/// quarter second apart, that are the same: a fixed wait caught fades half-way on a busy machine,
/// so two runs of the same screen differed. A screen that never settles (a spinner) is saved
/// after about ten seconds as it then is. The text cursor stops blinking so that it cannot keep
/// a screen from settling or show in one shot and not in the next. Comparing starts `firstAfterMs`
/// after the first frame (fonts and images arrive over the first frames).
inline void saveWhenSettled(QQuickWindow& window, const QString& file, int firstAfterMs = 500) {
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    struct Grabs {
        QImage last;
        int left = 40;
        bool started = false;
    };
    auto grabs = std::make_shared<Grabs>();
    auto* timer = new QTimer(&window);
    timer->setInterval(250);
    QObject::connect(timer, &QTimer::timeout, &window, [&window, file, grabs, timer] {
        QImage now = window.grabWindow();
        const bool settled = !grabs->last.isNull() && now == grabs->last;
        if (!settled && --grabs->left > 0) {
            grabs->last = std::move(now);
            return;
        }
        timer->stop();
        const bool saved = now.save(file, "PNG");
        if (!saved) std::fprintf(stderr, "cartavo: could not save %s\n", qPrintable(file));
        QCoreApplication::exit(saved ? 0 : 1);
    });
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [grabs, timer, firstAfterMs] {
        if (grabs->started) return;
        grabs->started = true;
        QTimer::singleShot(firstAfterMs, timer, [timer] { timer->start(); });
    });
}

}  // namespace cartavo::host

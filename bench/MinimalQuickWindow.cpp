// The yardstick for the app's start to first frame: the least a Qt Quick window can be, one
// filled rectangle, printing the wall-clock time of its first frame and quitting.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <atomic>
#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"#F8F9FF\" }", QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.resize(390, 844);
    // Read on the render thread as the frame is swapped, once, as the app does.
    std::atomic_bool printed = false;
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&printed] {
            if (printed.exchange(true)) return;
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
    view.show();
    return QGuiApplication::exec();
}

// The yardstick for the app's start to first frame: the least a Qt Quick window can be, one
// filled rectangle, printing the wall-clock time of its first frame and quitting.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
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
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [] {
        std::printf("first frame at %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    view.show();
    return QGuiApplication::exec();
}

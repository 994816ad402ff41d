// The yardstick for the app's start to first frame: the least a Qt Quick window can be, one
// filled rectangle, quitting after its first frame.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"#F8F9FF\" }", QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.resize(390, 844);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [] { QCoreApplication::exit(0); });
    view.show();
    return QGuiApplication::exec();
}

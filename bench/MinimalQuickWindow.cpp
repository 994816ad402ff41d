// The yardstick for the app's start to first frame: the least a Qt Quick window can be, one
// filled rectangle, printing the wall-clock time of its first frame and quitting.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

#include "host/FirstFrameClock.h"

int main(int argc, char* argv[]) {
    using namespace cartavo;
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"#F8F9FF\" }", QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.resize(390, 844);
    host::quitAfterFirstFrame(view);  // as the app does
    view.show();
    return QGuiApplication::exec();
}

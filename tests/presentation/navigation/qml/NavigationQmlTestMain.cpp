// Qt Quick Tests of the navigation and the adaptive layouts, over the app's QML module linked in
// statically.
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QObject>
#include <QQmlEngine>

Q_IMPORT_QML_PLUGIN(CartavoPlugin)

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(cartavo_navigation_qml, Setup)

#include "NavigationQmlTestMain.moc"

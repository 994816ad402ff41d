#include "di/MainViewController.h"

#include <QtQml/qqmlextensionplugin.h>

#include "presentation/QmlSelfTest.h"

// The app's QML module is linked in statically.
Q_IMPORT_QML_PLUGIN(CartavoPlugin)

namespace cartavo::di {

std::unique_ptr<presentation::RootView> MainViewController(AppContainer& container) {
    const StartupResult& startup = container.startUp();
    return std::make_unique<presentation::RootView>(
        container.qmlEngine(), container.appearance(),
        QString::fromStdString(startup.failure.value_or(std::string())));
}

std::unique_ptr<presentation::ComponentGalleryView> ComponentGalleryWindow(AppContainer& container,
                                                                           const QString& page) {
    (void)container.startUp();
    return std::make_unique<presentation::ComponentGalleryView>(container.qmlEngine(),
                                                                container.appearance(), page);
}

int runSelfTest(AppContainer& container) {
    (void)container.startUp();
    return presentation::runQmlSelfTest(container.qmlEngine(), container.appearance());
}

}  // namespace cartavo::di

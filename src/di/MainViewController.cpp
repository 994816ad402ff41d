#include "di/MainViewController.h"

#include <QtQml/qqmlextensionplugin.h>

#include "presentation/QmlSelfTest.h"
#include "util/AppLog.h"

// The app's QML module is linked in statically.
Q_IMPORT_QML_PLUGIN(CartavoPlugin)

namespace cartavo::di {

std::unique_ptr<presentation::RootView> MainViewController(AppContainer& container) {
    const StartupResult& startup = container.startUp();
    bool regionPending = false;
    if (!startup.failure && container.data().settings.isBound()) {
        try {
            regionPending = !container.data().settings.get().hasChosenMarket();
        } catch (const std::exception& error) {
            // The region question asks again; the welcome stays until it is answered.
            regionPending = true;
            util::AppLog::log("Startup", [&] { return std::string("no market: ") + error.what(); });
        }
    }
    return std::make_unique<presentation::RootView>(
        container.qmlEngine(), container.appearance(), container.presentation().navigator.get(),
        QString::fromStdString(startup.failure.value_or(std::string())), regionPending);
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

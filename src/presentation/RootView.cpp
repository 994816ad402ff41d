#include "presentation/RootView.h"

#include <QQmlEngine>

#include "presentation/theme/ColorScheme.h"

namespace cartavo::presentation {

const QUrl RootView::APP_URL(QStringLiteral("qrc:/qt/qml/Cartavo/App.qml"));

void RootView::prepareEngine(QQmlEngine& engine) {
    const QString path = QStringLiteral("qrc:/qt/qml");
    if (!engine.importPathList().contains(path)) engine.addImportPath(path);
}

RootView::RootView(QQmlEngine& engine, SystemAppearance& appearance, const QString& startupFailure)
    : QQuickView(&engine, nullptr) {
    prepareEngine(engine);
    setTitle(QStringLiteral("Cartavo"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    const auto launchBackground = [this, &appearance] {
        setColor((appearance.dark() ? darkColorScheme() : lightColorScheme()).background);
    };
    launchBackground();
    connect(&appearance, &SystemAppearance::darkChanged, this, launchBackground);
    setInitialProperties({{QStringLiteral("appearance"), QVariant::fromValue(&appearance)},
                          {QStringLiteral("startupFailure"), startupFailure}});
    setSource(APP_URL);
}

}  // namespace cartavo::presentation

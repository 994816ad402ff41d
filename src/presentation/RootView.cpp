#include "presentation/RootView.h"

#include <QQmlEngine>

#include "presentation/navigation/NavigatorModel.h"
#include "presentation/theme/ColorScheme.h"

namespace cartavo::presentation {

const QUrl RootView::APP_URL(QStringLiteral("qrc:/qt/qml/Cartavo/App.qml"));

void RootView::prepareEngine(QQmlEngine& engine) {
    const QString path = QStringLiteral("qrc:/qt/qml");
    if (!engine.importPathList().contains(path)) engine.addImportPath(path);
}

RootView::RootView(QQmlEngine& engine, SystemAppearance& appearance, Navigator& navigator,
                   const QString& startupFailure, bool regionQuestionPending)
    : QQuickView(&engine, nullptr) {
    prepareEngine(engine);
    setTitle(QStringLiteral("Cartavo"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    const auto launchBackground = [this, &appearance] {
        setColor((appearance.dark() ? darkColorScheme() : lightColorScheme()).background);
    };
    launchBackground();
    connect(&appearance, &SystemAppearance::darkChanged, this, launchBackground);
    auto* model = new NavigatorModel(navigator, this);
    setInitialProperties({{QStringLiteral("appearance"), QVariant::fromValue(&appearance)},
                          {QStringLiteral("navigator"), QVariant::fromValue(model)},
                          {QStringLiteral("startupFailure"), startupFailure},
                          {QStringLiteral("regionQuestionPending"), regionQuestionPending}});
    setSource(APP_URL);
}

}  // namespace cartavo::presentation

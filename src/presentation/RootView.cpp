#include "presentation/RootView.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "presentation/theme/ColorScheme.h"

namespace cartavo::presentation {

const QUrl RootView::APP_URL(QStringLiteral("qrc:/qt/qml/Cartavo/App.qml"));
const QUrl RootView::FIRST_RUN_URL(
    QStringLiteral("qrc:/qt/qml/Cartavo/onboarding/PricingRegionDialog.qml"));
const QUrl RootView::MAIN_CONTENT_URL(QStringLiteral("qrc:/qt/qml/Cartavo/MainContent.qml"));

void RootView::prepareEngine(QQmlEngine& engine) {
    const QString path = QStringLiteral("qrc:/qt/qml");
    if (!engine.importPathList().contains(path)) engine.addImportPath(path);
}

QUrl RootView::tabScreenUrl(Tab tab) {
    switch (tab) {
        case Tab::Scan:
            return QUrl(QStringLiteral("qrc:/qt/qml/Cartavo/scanner/ScannerScreen.qml"));
        case Tab::LookUp:
            return QUrl(QStringLiteral("qrc:/qt/qml/Cartavo/search/LookUpScreen.qml"));
        case Tab::Own: return QUrl(QStringLiteral("qrc:/qt/qml/Cartavo/collection/OwnScreen.qml"));
    }
    return {};
}

void RootView::preload(QQmlEngine& engine, const QList<QUrl>& shownFirst) {
    prepareEngine(engine);
    // The modules those files import are loaded first, and waited for: a module's plugin is set
    // up on the GUI thread, which is busy with the window's graphics next, so the compiling
    // would stop at the first plugin until the window is made.
    QQmlComponent modules(&engine);
    modules.setData("import QtQuick\nimport Cartavo\nQtObject {}\n",
                    QUrl(QStringLiteral("qrc:/qt/qml/Cartavo/preload-modules.qml")));
    // Held by the engine: a later load of the same url finds the result in the type cache.
    new QQmlComponent(&engine, APP_URL, QQmlComponent::Asynchronous, &engine);
    for (const QUrl& url : shownFirst) {
        new QQmlComponent(&engine, url, QQmlComponent::Asynchronous, &engine);
    }
}

RootView::RootView(QQmlEngine& engine, SystemAppearance& appearance, std::unique_ptr<AppRoot> root,
                   std::unique_ptr<ScreenRegistry> viewModels, const QString& startupFailure)
    : QQuickView(&engine, nullptr), viewModels_(std::move(viewModels)), root_(std::move(root)) {
    prepareEngine(engine);
    setTitle(QStringLiteral("Cartavo"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    const auto launchBackground = [this, &appearance] {
        setColor((appearance.dark() ? darkColorScheme() : lightColorScheme()).background);
    };
    launchBackground();
    connect(&appearance, &SystemAppearance::darkChanged, this, launchBackground);
    for (QObject* owned :
         {static_cast<QObject*>(root_.get()), static_cast<QObject*>(viewModels_.get())}) {
        if (owned != nullptr) QQmlEngine::setObjectOwnership(owned, QQmlEngine::CppOwnership);
    }
    setInitialProperties({{QStringLiteral("appearance"), QVariant::fromValue(&appearance)},
                          {QStringLiteral("root"), QVariant::fromValue(root_.get())},
                          {QStringLiteral("viewModels"), QVariant::fromValue(viewModels_.get())},
                          {QStringLiteral("startupFailure"), startupFailure}});
    setSource(APP_URL);
}

RootView::~RootView() {
    // App's items bind to the root and the view models: they go first.
    setSource(QUrl());
    root_.reset();
    viewModels_.reset();
}

}  // namespace cartavo::presentation

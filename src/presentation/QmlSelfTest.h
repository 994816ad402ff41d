#pragma once

#include <QQmlEngine>
#include <QQuickView>
#include <functional>
#include <memory>

#include "presentation/theme/SystemAppearance.h"

namespace cartavo::presentation {

/// `cartavo --self-test`: compiles every QML file of the app's module, then shows App (the window
/// that `makeApp` makes) and the component gallery, each until it has drawn and the event loop is
/// idle. Fails on any QML error or warning (an unknown
/// type, a broken import, a binding to a missing property), naming it on standard error. Returns
/// the process exit code: 0 when all is well. GUI thread; needs a QGuiApplication.
[[nodiscard]] int runQmlSelfTest(QQmlEngine& engine, SystemAppearance& appearance,
                                 const std::function<std::unique_ptr<QQuickView>()>& makeApp);

}  // namespace cartavo::presentation

#pragma once

#include <QQmlEngine>

#include "presentation/theme/SystemAppearance.h"

namespace cartavo::presentation {

/// `cartavo --self-test`: compiles every QML file of the app's module, then shows App in a window
/// until it has drawn and the event loop is idle. Fails on any QML error or warning (an unknown
/// type, a broken import, a binding to a missing property), naming it on standard error. Returns
/// the process exit code: 0 when all is well. GUI thread; needs a QGuiApplication.
[[nodiscard]] int runQmlSelfTest(QQmlEngine& engine, SystemAppearance& appearance);

}  // namespace cartavo::presentation

#pragma once

#include <QQuickView>
#include <QString>

#include "presentation/theme/SystemAppearance.h"

namespace cartavo::presentation {

/// One window whose content is the root screen App. Before App's first frame the window is
/// cleared in the theme's background colour (the launch background), so no other colour flashes
/// up. Several may share one engine. Made and used on the GUI thread.
class RootView final : public QQuickView {
    Q_OBJECT

public:
    /// The url of App in the app's QML module.
    static const QUrl APP_URL;

    /// `startupFailure`: the message of the start-up step that failed, or empty.
    RootView(QQmlEngine& engine, SystemAppearance& appearance, const QString& startupFailure);

    /// Adds the module's import path to `engine` (once for each engine).
    static void prepareEngine(QQmlEngine& engine);
};

}  // namespace cartavo::presentation

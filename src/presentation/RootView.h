#pragma once

#include <QQuickView>
#include <QString>

#include "presentation/navigation/Navigator.h"
#include "presentation/theme/SystemAppearance.h"

namespace cartavo::presentation {

/// One window whose content is the root screen App. Before App's first frame the window is
/// cleared in the theme's background colour (the launch background), so no other colour flashes
/// up. Several may share one engine and one navigator, which must outlive them. Made and used on
/// the GUI thread.
class RootView final : public QQuickView {
    Q_OBJECT

public:
    /// The url of App in the app's QML module.
    static const QUrl APP_URL;

    /// `startupFailure`: the message of the start-up step that failed, or empty.
    /// `regionQuestionPending`: no pricing region has been chosen yet.
    RootView(QQmlEngine& engine, SystemAppearance& appearance, Navigator& navigator,
             const QString& startupFailure, bool regionQuestionPending);

    /// Adds the module's import path to `engine` (once for each engine).
    static void prepareEngine(QQmlEngine& engine);
};

}  // namespace cartavo::presentation

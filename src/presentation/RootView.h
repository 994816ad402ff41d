#pragma once

#include <QList>
#include <QQuickView>
#include <QString>
#include <QUrl>
#include <memory>

#include "presentation/AppRoot.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/navigation/Tab.h"
#include "presentation/theme/SystemAppearance.h"

namespace cartavo::presentation {

/// One window whose content is the root screen App. Before App's first frame the window is
/// cleared in the theme's background colour (the launch background), so no other colour flashes
/// up. It owns the window's ScreenRegistry (the window's view models) and App's root; several
/// windows may share one engine, which must outlive them. Made and used on the GUI thread.
class RootView final : public QQuickView {
    Q_OBJECT

public:
    /// The url of App in the app's QML module.
    static const QUrl APP_URL;

    /// `root` and `viewModels` are null when start-up failed; then `startupFailure` says why.
    RootView(QQmlEngine& engine, SystemAppearance& appearance, std::unique_ptr<AppRoot> root,
             std::unique_ptr<ScreenRegistry> viewModels, const QString& startupFailure);
    /// Ends App first, then the root's duties, then the view models.
    ~RootView() override;

    [[nodiscard]] AppRoot* root() const noexcept { return root_.get(); }
    [[nodiscard]] ScreenRegistry* viewModels() const noexcept { return viewModels_.get(); }

    /// Adds the module's import path to `engine` (once for each engine).
    static void prepareEngine(QQmlEngine& engine);

    /// The files App shows first: the first run's pages; or the scaffold.
    static const QUrl FIRST_RUN_URL;
    static const QUrl MAIN_CONTENT_URL;
    /// The file of the screen a tab starts with, as the navigation host loads it.
    [[nodiscard]] static QUrl tabScreenUrl(Tab tab);

    /// Loads the modules a normal start imports, QtQuick and Cartavo (blocking until they are;
    /// the first run's dialogs load Templates and Layouts as they compile), then starts compiling
    /// App and `shownFirst` (the files it loads for what it shows first) on the engine's loading
    /// thread and returns, so that the compiling overlaps what the GUI thread does before App is
    /// loaded (making the window, setting up its graphics). Loading them later takes the compiled
    /// files, or waits for those still being compiled. The loading lives as long as `engine`; its
    /// errors show where the files are loaded. GUI thread.
    static void preload(QQmlEngine& engine, const QList<QUrl>& shownFirst);

private:
    std::unique_ptr<ScreenRegistry> viewModels_;
    std::unique_ptr<AppRoot> root_;
};

}  // namespace cartavo::presentation

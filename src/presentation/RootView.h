#pragma once

#include <QQuickView>
#include <QString>
#include <memory>

#include "presentation/AppRoot.h"
#include "presentation/ViewModelOwner.h"
#include "presentation/theme/SystemAppearance.h"

namespace cartavo::presentation {

/// One window whose content is the root screen App. Before App's first frame the window is
/// cleared in the theme's background colour (the launch background), so no other colour flashes
/// up. It owns the window's view-model owner and App's root; several windows may share one
/// engine, which must outlive them. Made and used on the GUI thread.
class RootView final : public QQuickView {
    Q_OBJECT

public:
    /// The url of App in the app's QML module.
    static const QUrl APP_URL;

    /// `root` and `viewModels` are null when start-up failed; then `startupFailure` says why.
    RootView(QQmlEngine& engine, SystemAppearance& appearance, std::unique_ptr<AppRoot> root,
             std::unique_ptr<ViewModelOwner> viewModels, const QString& startupFailure);
    /// Ends App first, then the root's duties, then the view models.
    ~RootView() override;

    [[nodiscard]] AppRoot* root() const noexcept { return root_.get(); }
    [[nodiscard]] ViewModelOwner* viewModels() const noexcept { return viewModels_.get(); }

    /// Adds the module's import path to `engine` (once for each engine).
    static void prepareEngine(QQmlEngine& engine);

    /// Starts compiling App and what it shows first (the first run's pages when `firstRun`, else
    /// the scaffold), with the modules they import, on the engine's loading thread and returns at
    /// once, so that the compiling overlaps what the GUI thread does before App is loaded (making
    /// the window, setting up its graphics). Loading App later takes the compiled files, or waits
    /// for those still being compiled. The loading lives as long as `engine`; its errors show
    /// where App is loaded. GUI thread.
    static void preload(QQmlEngine& engine, bool firstRun);

private:
    std::unique_ptr<ViewModelOwner> viewModels_;
    std::unique_ptr<AppRoot> root_;
};

}  // namespace cartavo::presentation

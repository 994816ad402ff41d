#pragma once

#include <QQmlEngine>
#include <memory>
#include <optional>
#include <string>

#include "di/DataModule.h"
#include "di/DomainModule.h"
#include "di/PresentationModule.h"
#include "domain/repository/DeviceLocale.h"
#include "presentation/QtMainDispatcher.h"
#include "presentation/components/ImageMemoryCache.h"
#include "presentation/theme/SystemAppearance.h"

namespace cartavo::di {

/// Choices of the host that reach the object graph.
struct AppOptions {
    /// Fixes the desktop's appearance (true: dark) instead of asking the desktop; for tests and
    /// screenshots.
    std::optional<bool> systemDarkOverride;
};

/// The outcome of start-up: empty when every step went well, else the failed step's message.
struct StartupResult {
    std::optional<std::string> failure;
};

/// The composition root: owns the object graph of the process (the platform's objects, the data
/// module's singles, the use-case factories, the one QML engine that every window shares) and
/// runs start-up once. Made by the host on the GUI thread after the QGuiApplication, and
/// destroyed there before it; the modules may be asked from any thread. Destroying it ends the
/// application scope (cancelling and waiting for its tasks) before the rest.
class AppContainer {
public:
    explicit AppContainer(AppOptions options = {});
    ~AppContainer();
    AppContainer(const AppContainer&) = delete;
    AppContainer& operator=(const AppContainer&) = delete;

    [[nodiscard]] DataModule& data() noexcept { return data_; }
    [[nodiscard]] DomainModule& domain() noexcept { return domain_; }
    [[nodiscard]] PresentationModule& presentation() noexcept { return presentation_; }
    [[nodiscard]] util::MainDispatcher& mainDispatcher() noexcept { return mainDispatcher_; }
    [[nodiscard]] const std::shared_ptr<const domain::DeviceLocale>& deviceLocale() const noexcept {
        return deviceLocale_;
    }
    [[nodiscard]] presentation::SystemAppearance& appearance() noexcept { return appearance_; }
    [[nodiscard]] QQmlEngine& qmlEngine() noexcept { return *qmlEngine_; }

    /// The work done once per process before the first window shows, in this order: the device's
    /// language reaches the texts; the saved language is applied; the saved crash-reporting
    /// choice reaches the crash reporter; the session's service keys start (their fetch runs in
    /// the application scope); the shared components get their services, the collection's
    /// screens their view models, and the image loader (whose memory is cleared whenever the app is
    /// hidden). A step whose objects the data module does not bind in this build is left out. The
    /// first failing step ends start-up with its message; nothing is deleted or rewritten because
    /// of it. Later calls return the first outcome. GUI thread.
    const StartupResult& startUp();
    [[nodiscard]] bool hasStarted() const noexcept { return startup_.has_value(); }
    /// The image loader's memory; null before start-up.
    [[nodiscard]] const std::shared_ptr<presentation::ImageMemoryCache>& imageCache()
        const noexcept {
        return imageCache_;
    }

private:
    void installComponents();
    /// The factories of the Own tab's and the recent scans' view models, on the engine.
    void installCollection();

    presentation::QtMainDispatcher mainDispatcher_;
    std::shared_ptr<const domain::DeviceLocale> deviceLocale_;
    presentation::SystemAppearance appearance_;
    std::unique_ptr<QQmlEngine> qmlEngine_;
    DataModule data_;
    DomainModule domain_;
    PresentationModule presentation_;
    std::optional<StartupResult> startup_;
    std::shared_ptr<presentation::ImageMemoryCache> imageCache_;
};

}  // namespace cartavo::di

#pragma once

#include <QQmlEngine>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "di/DataModule.h"
#include "di/DomainModule.h"
#include "di/PresentationModule.h"
#include "di/PricePages.h"
#include "domain/repository/DeviceLocale.h"
#include "presentation/QtMainDispatcher.h"
#include "presentation/components/ImageMemoryCache.h"
#include "presentation/theme/SystemAppearance.h"
#include "util/files/TemporaryFolderClaim.h"

namespace cartavo::di {

/// Choices of the host that reach the object graph.
struct AppOptions {
    /// Fixes the desktop's appearance (true: dark) instead of asking the desktop; for tests and
    /// screenshots.
    std::optional<bool> systemDarkOverride;
    /// Whether the device has a camera, asked once, when the navigator is first needed; the
    /// platform's check (a Video4Linux capture device) when empty.
    std::function<bool()> hasCamera;
    /// The data module's values; the build's (BuildKonfig) when empty.
    std::optional<DataSettings> dataSettings;
    /// The folder of JPEG files the scanner takes as its camera (`--camera-folder`); the device
    /// then counts as having a camera, whatever `hasCamera` says. Without it the scanner opens
    /// the camera Qt Multimedia finds (asked only when `hasCamera` says yes; the camera module
    /// loads then); where it finds none, or the module cannot be loaded, the scanner offers a
    /// library photo and typing the title.
    std::optional<std::filesystem::path> cameraFolder;
};

/// The outcome of start-up: empty when every step went well, else the failed step's message
/// (the step's name and its error's text), or, when the device had no room left, "The disk is
/// full" in the active language.
struct StartupResult {
    std::optional<std::string> failure;
};

/// Whether `error` says the device has no room left: SQLite's full database or an I/O error of
/// ENOSPC or EDQUOT, or a system error of either.
[[nodiscard]] bool isDiskFull(const std::exception& error);

/// The composition root: owns the object graph of the process (the platform's objects, the data
/// module's singles, the use-case factories, the one QML engine that every window shares) and
/// runs start-up once. Made by the host on the GUI thread after the QGuiApplication, and
/// destroyed there before it, after every window; the modules may be asked from any thread.
/// Destroying it ends the QML engine first, then the presentation's objects, then the data
/// module, whose application scope ends (cancelling and waiting for its tasks) before the rest,
/// so the database closes last and cleanly.
class AppContainer {
public:
    /// Binds the modules and provides the presentation module's view-model factories to the
    /// engine's ScreenRegistry.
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

    /// The work done once per process before the first window shows, in this order: the app
    /// claims its private temporary folder, clearing what earlier runs left there when no other
    /// instance runs (util::TemporaryFolderClaim; never a failure of start-up); the device's
    /// language reaches the texts; the saved language is applied; the saved crash-reporting
    /// choice reaches the crash reporter; the session's key fetch starts; the engine's
    /// ScreenRegistry gets the shared components' services, the scanner's (its camera opener and
    /// the bound for library photos) and the price pages' when the data module binds what they
    /// need, and the engine its image loader (whose memory is cleared whenever the app is
    /// hidden); the collection's database is opened, so that a damaged one is reported here
    /// (left out while the data module cannot build the database). The first failing step ends
    /// start-up with its message; nothing is deleted or rewritten because of it. Later calls
    /// return the first outcome. GUI thread.
    const StartupResult& startUp();
    [[nodiscard]] bool hasStarted() const noexcept { return startup_.has_value(); }
    /// The image loader's memory; null before start-up.
    [[nodiscard]] const std::shared_ptr<presentation::ImageMemoryCache>& imageCache()
        const noexcept {
        return imageCache_;
    }

private:
    void installComponents();
    void installScanner();
    void openCollection();
    void claimTemporaryFolder();

    presentation::QtMainDispatcher mainDispatcher_;
    std::shared_ptr<const domain::DeviceLocale> deviceLocale_;
    presentation::SystemAppearance appearance_;
    DataModule data_;
    DomainModule domain_;
    PresentationModule presentation_;
    /// After the modules it uses, so that the pages' view models end before them, and before the
    /// engine, which ends first and with it every page.
    std::unique_ptr<PricePages> pricePages_;
    // After the modules: the engine's image loader and components reach into them.
    std::unique_ptr<QQmlEngine> qmlEngine_;
    std::optional<std::filesystem::path> cameraFolder_;
    /// The device's camera check, asked once, shared by the navigator and the scanner.
    std::function<bool()> cameraCheck_;
    std::optional<StartupResult> startup_;
    std::shared_ptr<presentation::ImageMemoryCache> imageCache_;
    /// Held from start-up to the end of the process.
    std::optional<util::TemporaryFolderClaim> temporaryClaim_;
};

}  // namespace cartavo::di

#include "di/AppContainer.h"

#include <QGuiApplication>
#include <QScreen>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "data/db/DatabaseErrors.h"
#include "data/files/DesktopLocalFile.h"
#include "di/HttpImageFetcher.h"
#include "i18n/Strings.h"
#include "platform/camera/CameraDiscovery.h"
#include "platform/camera/CameraPreviewProvider.h"
#include "platform/camera/CameraPreviews.h"
#include "platform/camera/CaptureRotation.h"
#include "platform/camera/FolderCaptureSession.h"
#include "platform/camera/QtCameraModule.h"
#include "platform/camera/QtCaptureSession.h"
#include "platform/device/DesktopDeviceLocale.h"
#include "platform/device/DeviceCamera.h"
#include "platform/image/DesktopImageNormalizer.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/components/ImageLoader.h"
#include "presentation/scanner/ScannerServices.h"
#include "util/AppLog.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/RunOn.h"
#include "util/concurrent/SystemTime.h"
#include "util/files/AppFolders.h"
#include "util/files/NoSpaceError.h"

namespace cartavo::di {
namespace {

constexpr std::string_view TAG = "Startup";

// A photo picked from the library is bounded before it is identified.
constexpr int32_t LIBRARY_PHOTO_EDGE_PX = 2048;
constexpr int32_t LIBRARY_PHOTO_QUALITY = 90;

std::function<bool()> cameraCheck(std::function<bool()> given, bool folderCamera) {
    if (folderCamera) {
        return [] {
            return true;
        };
    }
    if (given) return given;
    return [] {
        return platform::deviceHasCamera();
    };
}

// The device is asked once, by whichever needs it first: the tabs, the first run's pages or the
// scanner.
std::function<bool()> askedOnce(std::function<bool()> check) {
    auto answer = std::make_shared<std::optional<bool>>();
    return [answer, check = std::move(check)] {
        if (!answer->has_value()) *answer = check();
        return **answer;
    };
}

// A real camera over Qt Multimedia (the camera module), found anew for each appearance of the
// viewfinder. Its photos are turned upright from the screen's orientation, read when the shutter
// is pressed.
std::shared_ptr<domain::Camera> openQtCamera(util::MainDispatcher& main) {
    const std::optional<platform::VideoInput> device = platform::CameraDiscovery::find();
    if (!device) return nullptr;
    std::unique_ptr<platform::CameraControls> controls =
        platform::QtCameraModule::controlsFor(*device);
    if (!controls) return nullptr;
    auto camera = domain::Camera::make(
        std::make_unique<platform::QtCaptureSession>(
            std::move(controls), util::SystemTime::instance(), util::Dispatchers::io()),
        domain::CameraQueue::process(), main);
    camera->setCaptureAngle([position = device->position]() -> std::optional<double> {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return std::nullopt;
        return platform::CaptureRotation::angleFor(position, screen->nativeOrientation(),
                                                   screen->orientation());
    });
    return camera;
}

}  // namespace

AppContainer::AppContainer(AppOptions options)
    : deviceLocale_(std::make_shared<platform::DesktopDeviceLocale>()),
      appearance_(options.systemDarkOverride),
      domain_(data_, [locale = deviceLocale_] { return locale->deviceCountryCode(); }),
      qmlEngine_(std::make_unique<QQmlEngine>()),
      cameraFolder_(std::move(options.cameraFolder)),
      cameraCheck_(
          askedOnce(cameraCheck(std::move(options.hasCamera), cameraFolder_.has_value()))) {
    bindDataModule(data_, options.dataSettings.value_or(DataSettings::ofBuild()));
    bindPresentationModule(presentation_, data_, domain_, mainDispatcher_, cameraCheck_);
    bindAppsModule(presentation_, data_, mainDispatcher_);
    presentation::ScreenRegistry::of(*qmlEngine_).provide(presentation_.viewModels);
}

AppContainer::~AppContainer() = default;

bool isDiskFull(const std::exception& error) {
    if (dynamic_cast<const util::NoSpaceError*>(&error) != nullptr) return true;
    if (const auto* sqlite = dynamic_cast<const data::db::SqliteException*>(&error)) {
        return sqlite->isDiskFull();
    }
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        return system->code() == std::errc::no_space_on_device
               || system->code() == std::error_code(EDQUOT, std::generic_category());
    }
    return false;
}

const StartupResult& AppContainer::startUp() {
    if (startup_) return *startup_;
    StartupResult result;
    // Each step runs only while the ones before it went well; the first failure is the message.
    i18n::Strings& strings = i18n::Strings::instance();
    const auto step = [&result, &strings](std::string_view what,
                                          const std::function<void()>& work) {
        if (result.failure) return;
        try {
            work();
        } catch (const std::exception& error) {
            const std::string detail = std::string(what) + ": " + error.what();
            util::AppLog::log(TAG, [&] { return "failed: " + detail; });
            // A full disk is the one cause the user can mend, so it is named in their words
            // rather than in the storage's.
            result.failure =
                isDiskFull(error) ? std::string(strings.current().screens().diskFull()) : detail;
        }
    };
    claimTemporaryFolder();
    strings.setDeviceLanguageProvider(deviceLocale_);
    step("settings", [&] { strings.useLanguage(data_.settings.get().currentAppLanguage()); });
    step("crash reporting", [&] { domain_.crashReportingUseCase().applySaved(); });
    step("service keys", [&] { data_.sessionKeys.get().start(); });
    step("image loader", [&] { installComponents(); });
    step("collection database", [&] { openCollection(); });
    startup_ = std::move(result);
    return *startup_;
}

void AppContainer::claimTemporaryFolder() {
    try {
        temporaryClaim_ = util::TemporaryFolderClaim::claim(util::AppFolders::temporary());
    } catch (const std::exception& error) {  // nothing to clear where there is no folder
        util::AppLog::log(TAG, [&] { return std::string("no temporary folder: ") + error.what(); });
        return;
    }
    if (temporaryClaim_->cleared() > 0) {
        util::AppLog::log(TAG, [&] {
            return "cleared " + std::to_string(temporaryClaim_->cleared())
                   + " files of earlier runs from the temporary folder";
        });
    }
}

void AppContainer::installComponents() {
    presentation::ScreenRegistry& registry = presentation::ScreenRegistry::of(*qmlEngine_);
    registry.provide(presentation::ComponentServices{
        .main = &mainDispatcher_,
        .time = &util::SystemTime::instance(),
        .covers = data_.catalog.isBound() ? &domain_.findCoverImageUseCase() : nullptr,
        // A picked file (a backup to restore) is read through it.
        .localFiles = [](const std::string& path) {
            return data::localFile(path);
        }});
    imageCache_ = presentation::ImageLoader::install(
        *qmlEngine_, std::make_shared<HttpImageFetcher>(data_.httpClient));
    installScanner();
    if (PricePages::canPrice(data_)) {
        pricePages_ = std::make_unique<PricePages>(
            presentation_.navigator, registry.services<presentation::ViewModelFactories>(),
            data_.apiKeys.get());
        pricePages_->install(registry);
    }
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qmlEngine_.get(),
                     [cache = imageCache_](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
                             cache->clear();
                         }
                     });
}

void AppContainer::installScanner() {
    presentation::ScannerServices parts;
    if (cameraFolder_) {
        parts.openCamera = [folder = *cameraFolder_, &main = mainDispatcher_] {
            return domain::Camera::make(std::make_unique<platform::FolderCaptureSession>(folder),
                                        domain::CameraQueue::process(), main);
        };
    } else {
        parts.openCamera = [&main = mainDispatcher_] {
            return openQtCamera(main);
        };
        // The camera module, and Qt Multimedia with it, is loaded only where the device check
        // found a video device.
        parts.cameraPresent = [check = cameraCheck_] {
            return check() && platform::CameraDiscovery::find().has_value();
        };
        qmlEngine_->addImageProvider(QString::fromLatin1(platform::CameraPreviews::PROVIDER),
                                     new platform::CameraPreviewProvider());
    }
    std::shared_ptr<data::ImageNormalizer> bound =
        platform::createImageNormalizer(LIBRARY_PHOTO_EDGE_PX, LIBRARY_PHOTO_QUALITY);
    parts.normalizeLibraryPhoto = [bound](const presentation::PhotoBytes& photo) {
        return bound->normalize(photo);
    };
    // The view model is each window's own (its ScreenRegistry's).
    presentation::ScreenRegistry::of(*qmlEngine_).provide(std::move(parts));
}

void AppContainer::openCollection() {
    if (!data_.database.isBound() || !data_.platforms.isBound()) {
        util::AppLog::log(TAG, [] { return "the collection's database is not in this build"; });
        return;
    }
    // Opens (and migrates) the file; the database is never used on the UI thread itself.
    util::runOn(util::Dispatchers::io(),
                [&database = data_.database.get()] { database.readTransaction([] {}); });
}

}  // namespace cartavo::di

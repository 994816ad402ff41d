#include "di/AppContainer.h"

#include <QGuiApplication>

#include "i18n/Strings.h"
#include "platform/device/DesktopDeviceLocale.h"
#include "presentation/collection/CollectionViewModels.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/components/ImageLoader.h"
#include "util/AppLog.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::di {

AppContainer::AppContainer(AppOptions options)
    : deviceLocale_(std::make_shared<platform::DesktopDeviceLocale>()),
      appearance_(options.systemDarkOverride),
      qmlEngine_(std::make_unique<QQmlEngine>()),
      domain_(data_) {
    bindDataModule(data_);
    bindPresentationModule(presentation_);
}

AppContainer::~AppContainer() = default;

const StartupResult& AppContainer::startUp() {
    if (startup_) return *startup_;
    StartupResult result;
    try {
        i18n::Strings& strings = i18n::Strings::instance();
        strings.setDeviceLanguageProvider(deviceLocale_);
        const bool hasSettings = data_.settings.isBound();
        strings.useLanguage(hasSettings ? data_.settings.get().currentAppLanguage()
                                        : domain::AppLanguage::SYSTEM);
        if (hasSettings) domain_.crashReportingUseCase()->applySaved();
        if (data_.sessionKeys.isBound()) data_.sessionKeys.get().start();
        installComponents();
    } catch (const std::exception& error) {
        result.failure = error.what();
        util::AppLog::log("Startup", [&] { return "failed: " + *result.failure; });
    }
    startup_ = std::move(result);
    return *startup_;
}

void AppContainer::installComponents() {
    presentation::ComponentServices::install(
        *qmlEngine_,
        {.main = &mainDispatcher_,
         .time = &util::SystemTime::instance(),
         .covers = data_.catalog.isBound() ? &domain_.findCoverImageUseCase() : nullptr});
    installCollection();
    // Covers reach the network once the HTTP client is bound; until then they fail quietly and
    // the placeholder shows.
    imageCache_ = presentation::ImageLoader::install(*qmlEngine_, nullptr);
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qmlEngine_.get(),
                     [cache = imageCache_](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
                             cache->clear();
                         }
                     });
}

void AppContainer::installCollection() {
    // The Own tab and the recent scans need the collection's stores; a build without them shows
    // those screens empty.
    if (!data_.owned.isBound() || !data_.scans.isBound()) return;
    presentation::CollectionViewModels::install(
        *qmlEngine_,
        {.own =
             [this] {
                 return std::make_unique<presentation::OwnViewModel>(
                     *domain_.observeOwnedItemsUseCase(), *domain_.refreshOwnedValuesUseCase(),
                     *domain_.scanForOwnedItemUseCase(), *domain_.observeOwnValueTrendUseCase(),
                     *domain_.observeOwnSummaryUseCase(), util::SystemClock::instance(),
                     mainDispatcher_, util::SystemTime::instance());
             },
         .recent =
             [this] {
                 return std::make_unique<presentation::RecentScansViewModel>(
                     *domain_.observeRecentScansUseCase(), *domain_.deleteScannedGameUseCase(),
                     mainDispatcher_, util::SystemTime::instance());
             }});
}

}  // namespace cartavo::di

#include "di/AppContainer.h"

#include <QGuiApplication>

#include "i18n/Strings.h"
#include "platform/device/DesktopDeviceLocale.h"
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
    // Covers reach the network once the HTTP client is bound; until then they fail quietly and
    // the placeholder shows.
    imageCache_ = presentation::ImageLoader::install(*qmlEngine_, nullptr);
    if (PricePages::canPrice(data_)) {
        pricePages_ =
            std::make_unique<PricePages>(data_, presentation_.navigator.get(), mainDispatcher_);
        pricePages_->install(*qmlEngine_);
    }
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qmlEngine_.get(),
                     [cache = imageCache_](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
                             cache->clear();
                         }
                     });
}

}  // namespace cartavo::di

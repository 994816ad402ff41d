#include "di/AppContainer.h"

#include "i18n/Strings.h"
#include "platform/device/DesktopDeviceLocale.h"
#include "util/AppLog.h"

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
    } catch (const std::exception& error) {
        result.failure = error.what();
        util::AppLog::log("Startup", [&] { return "failed: " + *result.failure; });
    }
    startup_ = std::move(result);
    return *startup_;
}

}  // namespace cartavo::di

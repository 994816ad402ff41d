#include "di/DataModule.h"

#include "BuildKonfig.h"
#include "data/crash/BridgedCrashReporter.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/settings/SettingsRepositoryImpl.h"
#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "platform/settings/QSettingsKeyValueStore.h"
#include "util/concurrent/Dispatchers.h"
#include "util/files/AppFolders.h"

namespace cartavo::di {

void bindDataModule(DataModule& module) {
    module.settingsStore.bind([] {
        return std::make_shared<platform::QSettingsKeyValueStore>(util::AppFolders::data());
    });
    module.settings.bind([&module] {
        return std::make_shared<data::SettingsRepositoryImpl>(module.settingsStore.get(),
                                                              BuildKonfig::CAN_CHOOSE_RECOGNITION);
    });
    module.lots.bind([&module] {
        return std::make_shared<data::LotRepositoryImpl>(module.settingsStore.get());
    });
    module.crashReporter.bind([] {
        // The process's one reporter: not owned by the module.
        return std::shared_ptr<domain::CrashReporter>(&data::createCrashReporter(),
                                                      [](domain::CrashReporter*) {});
    });
    module.textRecognizer.bind(
        [] { return std::shared_ptr<data::TextRecognizer>(platform::createTextRecognizer()); });
    module.barcodeReader.bind(
        [] { return std::shared_ptr<data::BarcodeReader>(platform::createBarcodeReader()); });
    module.onDeviceModel.bind([] { return std::make_shared<data::OnDeviceModel>(); });
    module.onDeviceModelStatus.bind([&module] {
        // Not owned: the engine lives in the holder, declared before this single and so ended
        // after it, and the status without an engine is the process-wide one.
        return std::shared_ptr<domain::OnDeviceModelStatus>(&module.onDeviceModel.get().status(),
                                                            [](domain::OnDeviceModelStatus*) {});
    });
    module.appScope.bind([] {
        return std::make_shared<util::TaskScope>(
            util::TaskScope::supervisor(util::Dispatchers::background()));
    });
}

}  // namespace cartavo::di

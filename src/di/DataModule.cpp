#include "di/DataModule.h"

#include "BuildKonfig.h"
#include "data/crash/BridgedCrashReporter.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/network/HttpDefaults.h"
#include "data/recognition/FreeGameRecognitionRepository.h"
#include "data/recognition/GeminiGameRecognitionRepository.h"
#include "data/recognition/OpenVlmGameRecognitionRepository.h"
#include "data/settings/SettingsRepositoryImpl.h"
#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "platform/settings/QSettingsKeyValueStore.h"
#include "util/concurrent/Dispatchers.h"
#include "util/files/AppFolders.h"

namespace cartavo::di {
namespace {

// The model clients and the remote recognizers. Keys and models are read on every call, so a key
// that loads later or a model the user changes takes effect with the next photo.
void bindRecognition(DataModule& module) {
    module.httpClient.bind(
        [] { return std::shared_ptr<data::HttpClient>(data::defaultHttpClient()); });
    module.geminiApi.bind([&module] {
        return std::make_shared<data::GeminiApi>(
            module.httpClient.get(), [&module] { return module.apiKeys.get().keys().gemini; },
            [&module] { return module.settings.get().currentGeminiModel(); },
            data::GeminiApiOptions{.baseUrl = module.addresses.gemini});
    });
    module.openVlmApi.bind([&module] {
        return std::make_shared<data::OpenVlmApi>(
            module.httpClient.get(), [&module] { return module.apiKeys.get().keys().openRouter; },
            module.addresses.openVlm,
            [&module] { return module.settings.get().currentOpenVlmModel(); },
            data::OpenVlmApiOptions{.openRouterBaseUrl = module.addresses.openRouter});
    });
    module.geminiRecognition.bind([&module] {
        return std::make_shared<data::GeminiGameRecognitionRepository>(module.geminiApi.get());
    });
    module.openVlmRecognition.bind([&module] {
        return std::make_shared<data::OpenVlmGameRecognitionRepository>(module.openVlmApi.get());
    });
    module.freeRecognition.bind([&module] {
        return data::freeRecognitionRepository(
            module.httpClient.get(), [&module] { return module.apiKeys.get().keys().gemini; },
            [&module] { return module.apiKeys.get().keys().openRouter; },
            data::FreeRecognitionSettings{.geminiBaseUrl = module.addresses.gemini,
                                          .openRouterBaseUrl = module.addresses.openRouter});
    });
}

}  // namespace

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
    bindRecognition(module);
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

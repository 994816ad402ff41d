#include "di/DataModule.h"

#include "BuildKonfig.h"
#include "data/crash/BridgedCrashReporter.h"
#include "data/image/FolderImageFileStore.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/own/OwnedItemLinks.h"
#include "data/own/OwnedRepositoryImpl.h"
#include "data/scannedgame/ScannedGameRepositoryImpl.h"
#include "data/settings/SettingsRepositoryImpl.h"
#include "platform/image/DesktopImageNormalizer.h"
#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "platform/settings/QSettingsKeyValueStore.h"
#include "util/concurrent/Dispatchers.h"
#include "util/files/AppFolders.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::di {
namespace {

data::PlatformKeyOf platformKeysOf(const data::LegacyPlatforms& platforms) {
    return [&platforms](std::string_view name) {
        return platforms.keyOf(name);
    };
}

// The scan photos with the normaliser that only they use.
struct ScanPhotos {
    explicit ScanPhotos(data::ImageFileStore& files)
        : normalizer(platform::createImageNormalizer(720, 80)),
          store(files, *normalizer, util::SystemClock::instance()) {}

    std::unique_ptr<data::ImageNormalizer> normalizer;
    data::ScanPhotoStore store;
};

// The scan repository with the owned-item links that only it uses.
struct ScanRepository {
    ScanRepository(const data::AppDatabase& database, const data::LegacyPlatforms& platforms,
                   data::ScanPhotoStore& photos)
        : links(database, platformKeysOf(platforms)),
          repository(database, photos, links, util::SystemClock::instance()) {}

    data::OwnedItemLinks links;
    data::ScannedGameRepositoryImpl repository;
};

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
    module.database.bind([&module] {
        return std::make_shared<data::AppDatabase>(data::AppDatabase::defaultFolder(),
                                                   util::SystemTimeZoneProvider::instance(),
                                                   module.platforms.get());
    });
    module.photoFiles.bind([] {
        return std::make_shared<data::FolderImageFileStore>(util::AppFolders::data(), "scans");
    });
    module.scanPhotos.bind([&module] {
        auto held = std::make_shared<ScanPhotos>(module.photoFiles.get());
        return std::shared_ptr<data::ScanPhotoStore>(held, &held->store);
    });
    module.scans.bind([&module] {
        auto held = std::make_shared<ScanRepository>(module.database.get(), module.platforms.get(),
                                                     module.scanPhotos.get());
        return std::shared_ptr<domain::ScannedGameRepository>(held, &held->repository);
    });
    module.owned.bind([&module] {
        return std::make_shared<data::OwnedRepositoryImpl>(
            module.database.get(), module.scanPhotos.get(), util::SystemClock::instance(),
            util::SystemTimeZoneProvider::instance(), platformKeysOf(module.platforms.get()));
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

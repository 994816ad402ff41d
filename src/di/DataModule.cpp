#include "di/DataModule.h"

#include "BuildKonfig.h"
#include "data/backup/BackupRepositoryImpl.h"
#include "data/backup/DatabaseBackupTables.h"
#include "data/crash/BridgedCrashReporter.h"
#include "data/files/DesktopExportFolder.h"
#include "data/image/FolderImageFileStore.h"
#include "data/lot/LotRepositoryImpl.h"
#include "data/settings/SettingsRepositoryImpl.h"
#include "platform/settings/QSettingsKeyValueStore.h"
#include "util/concurrent/Dispatchers.h"
#include "util/files/AppFolders.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::di {
namespace {

// The backup repository with the tables that only it uses.
struct Backups {
    Backups(const data::AppDatabase& database, data::ImageFileStore& photos)
        : tables(database), repository(tables, photos, util::SystemClock::instance()) {}

    data::DatabaseBackupTables tables;
    data::BackupRepositoryImpl repository;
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
    module.backups.bind([&module] {
        auto held = std::make_shared<Backups>(module.database.get(), module.photoFiles.get());
        return std::shared_ptr<domain::BackupRepository>(held, &held->repository);
    });
    module.exportFolder.bind([] {
        // The process's one export folder: not owned by the module.
        return std::shared_ptr<domain::ExportFolder>(&data::platformExportFolder(),
                                                     [](domain::ExportFolder*) {});
    });
    module.crashReporter.bind([] {
        // The process's one reporter: not owned by the module.
        return std::shared_ptr<domain::CrashReporter>(&data::createCrashReporter(),
                                                      [](domain::CrashReporter*) {});
    });
    module.appScope.bind([] {
        return std::make_shared<util::TaskScope>(
            util::TaskScope::supervisor(util::Dispatchers::background()));
    });
}

}  // namespace cartavo::di

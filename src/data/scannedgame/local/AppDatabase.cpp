#include "data/scannedgame/local/AppDatabase.h"

#include "data/scannedgame/local/AppDatabaseOpening.h"
#include "util/files/AppFolders.h"

namespace cartavo::data {
namespace {

db::Database::Options optionsFor(const std::filesystem::path& folder,
                                 const util::TimeZoneProvider& timeZones,
                                 const LegacyPlatforms& platforms) {
    util::AppFolders::ensurePrivate(folder);
    if (!util::AppFolders::isWritable(folder)) {
        return {.file = folder / DATABASE_NAME,
                .mode = db::OpenMode::ReadOnlyFolder,
                .onOpen = [](db::Connection& c) {
                    checkAppDatabase(c);
                }};
    }
    return {.file = folder / DATABASE_NAME,
            .mode = db::OpenMode::ReadWrite,
            .onOpen = [&timeZones, &platforms](db::Connection& c) {
                openAppDatabase(c, MigrationContext{timeZones, platforms});
            }};
}

}  // namespace

AppDatabase::AppDatabase(const std::filesystem::path& folder,
                         const util::TimeZoneProvider& timeZones, const LegacyPlatforms& platforms)
    : database_(optionsFor(folder, timeZones, platforms)),
      scans_(database_),
      owned_(database_),
      backup_(database_) {}

bool AppDatabase::readOnly() const noexcept {
    return database_.mode() != db::OpenMode::ReadWrite;
}

std::filesystem::path AppDatabase::defaultFolder() {
    return util::AppFolders::data();
}

}  // namespace cartavo::data

#include "data/scannedgame/local/AppDatabase.h"

#include "data/scannedgame/local/AppDatabaseOpening.h"
#include "util/files/AppFolders.h"

namespace cartavo::data {
namespace {

std::filesystem::path fileIn(const std::filesystem::path& folder) {
    util::AppFolders::ensurePrivate(folder);
    return folder / DATABASE_NAME;
}

}  // namespace

AppDatabase::AppDatabase(const std::filesystem::path& folder,
                         const util::TimeZoneProvider& timeZones, const LegacyPlatforms& platforms)
    : database_({.file = fileIn(folder),
                 .mode = db::OpenMode::ReadWrite,
                 .onOpen =
                     [&timeZones, &platforms](db::Connection& c) {
                         openAppDatabase(c, MigrationContext{timeZones, platforms});
                     }}),
      scans_(database_),
      owned_(database_),
      backup_(database_) {}

std::filesystem::path AppDatabase::defaultFolder() {
    return util::AppFolders::data();
}

}  // namespace cartavo::data

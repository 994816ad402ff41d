#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "data/scannedgame/local/AppDatabase.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "util/time/TimeZone.h"

namespace cartavo::testing {

/// An AppDatabase in a temporary folder of its own, in UTC and with no platform names, opened
/// on first use. reopen() starts a new AppDatabase on the same folder, as a restart would.
class TestAppDatabase {
public:
    TestAppDatabase() { reopen(); }

    void reopen() {
        db_.reset();
        db_ = std::make_unique<data::AppDatabase>(folder.path(), zones, platforms);
    }

    [[nodiscard]] data::AppDatabase& operator*() const { return *db_; }
    [[nodiscard]] data::AppDatabase* operator->() const { return db_.get(); }
    [[nodiscard]] std::filesystem::path file() const { return folder.path() / data::DATABASE_NAME; }

    /// Makes every `operation` ("INSERT", "UPDATE" or "DELETE") on `table` fail with "disk full",
    /// as a write that breaks in the middle of an operation of several steps would.
    void failEvery(const std::string& operation, const std::string& table) const {
        db_->database().read([&](data::db::Connection& c) {
            c.execute("CREATE TRIGGER fail_" + operation + "_" + table + " BEFORE " + operation
                      + " ON " + table + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        });
    }

    TempFolder folder;
    util::FixedTimeZoneProvider zones{util::TimeZone::utc()};
    FakeLegacyPlatforms platforms;

private:
    std::unique_ptr<data::AppDatabase> db_;
};

}  // namespace cartavo::testing

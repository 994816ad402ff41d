#pragma once

#include <string>
#include <string_view>

#include "domain/repository/BackupRepository.h"
#include "domain/repository/ExportFolder.h"
#include "domain/usecase/ExportFile.h"
#include "util/concurrent/Dispatcher.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::domain {

/// Writes the whole collection into a new archive in the export folder, named after today's
/// date in the device's time zone ("cartavo-backup-2025-03-07.zip"; a second backup of the day
/// replaces the first), and hands it back for sharing.
///
/// invoke blocks while the archive is written on `io` and is cancellable. When opening, writing
/// or closing the file fails, or the caller is cancelled meanwhile, the half-written file is
/// deleted before the error (or util::Cancelled) propagates.
class CreateBackupUseCase {
public:
    static constexpr std::string_view MIME_TYPE = "application/zip";

    CreateBackupUseCase(
        BackupRepository& backups, ExportFolder& folder, const util::Clock& clock,
        util::Dispatcher& io,
        const util::TimeZoneProvider& timeZone = util::SystemTimeZoneProvider::instance())
        : backups_(backups), folder_(folder), clock_(clock), io_(io), timeZone_(timeZone) {}

    [[nodiscard]] ExportFile invoke() const;

private:
    /// "cartavo-backup-" + today's local date (YYYY-MM-DD) + ".zip".
    [[nodiscard]] std::string fileName() const;

    BackupRepository& backups_;
    ExportFolder& folder_;
    const util::Clock& clock_;
    util::Dispatcher& io_;
    const util::TimeZoneProvider& timeZone_;
};

}  // namespace cartavo::domain

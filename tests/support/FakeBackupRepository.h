#pragma once

#include <mutex>

#include "domain/repository/BackupRepository.h"
#include "support/CallLog.h"
#include "util/time/Clock.h"

namespace cartavo::testing {

/// BackupRepository over a counted "collection" and a small text archive:
///
///     CARTAVO-BACKUP 1
///     scans=3 owned=2 photos=1 createdAt=<epoch ms>
///
/// create writes the first line, runs the "create" hook (so a hook that throws or blocks leaves
/// a half-written archive) and writes the second. inspect and restore read it back: a newer
/// version number is TOO_NEW, anything else unreadable NOT_A_BACKUP. restore runs its hook
/// "restore" after the check, then takes over the archive's counts (its commit point) and runs
/// "restored" as its clean-up after the commit: without the caller's cancellation, and with its
/// failures unreported. Other hooks run at the start.
class FakeBackupRepository final : public domain::BackupRepository {
public:
    explicit FakeBackupRepository(const util::Clock& clock) : clock_(clock) {}

    void create(domain::ByteSink& out) override;
    domain::BackupSummary current() override;
    domain::BackupSummary inspect(domain::RandomAccessBytes& zip) override;
    domain::BackupSummary restore(domain::RandomAccessBytes& zip) override;

    /// Sets what is stored now (its `createdAt` is ignored).
    void setStored(domain::BackupSummary stored);
    /// The archive text for `summary`, as create writes it.
    [[nodiscard]] static std::string archiveOf(const domain::BackupSummary& summary,
                                               int version = 1);

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    const util::Clock& clock_;
    std::mutex mutex_;
    domain::BackupSummary stored_;
    CallLog calls_;
};

}  // namespace cartavo::testing

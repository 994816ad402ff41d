#include "domain/usecase/RestoreBackupUseCase.h"

#include <memory>

#include "util/concurrent/RunOn.h"

namespace cartavo::domain {
namespace {

// Opens the archive on `io` for `read`, and closes it again however `read` ends.
template <class Read>
BackupSummary readArchive(util::Dispatcher& io, LocalFile& zip, Read read) {
    return util::runOn(io, [&] {
        const std::unique_ptr<RandomAccessBytes> bytes = zip.open();
        return read(*bytes);
    });
}

}  // namespace

std::pair<BackupSummary, BackupSummary> RestoreBackupUseCase::preview(LocalFile& zip) const {
    BackupSummary archive =
        readArchive(io_, zip, [&](RandomAccessBytes& bytes) { return backups_.inspect(bytes); });
    return {archive, backups_.current()};
}

BackupSummary RestoreBackupUseCase::invoke(LocalFile& zip) const {
    BackupSummary restored =
        readArchive(io_, zip, [&](RandomAccessBytes& bytes) { return backups_.restore(bytes); });
    refreshLog_.clear();
    return restored;
}

}  // namespace cartavo::domain

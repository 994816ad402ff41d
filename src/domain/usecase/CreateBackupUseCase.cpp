#include "domain/usecase/CreateBackupUseCase.h"

#include <exception>
#include <memory>
#include <stop_token>

#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/RunOn.h"

namespace cartavo::domain {
namespace {

// Opens the sink, lets the archive be written and closes it, also when writing fails; a failure
// to write then wins over one to close.
void writeArchive(BackupRepository& backups, LocalFile& file) {
    const std::unique_ptr<ByteSink> sink = file.sink();
    try {
        backups.create(*sink);
    } catch (...) {
        util::StopTokenScope cleanUp{std::stop_token()};
        try {
            sink->close();
        } catch (const std::exception&) {  // the first failure is the one to report
        }
        throw;
    }
    sink->close();
}

}  // namespace

std::string CreateBackupUseCase::fileName() const {
    return "cartavo-backup-" + timeZone_.current().localDate(clock_.now()).toString() + ".zip";
}

ExportFile CreateBackupUseCase::invoke() const {
    std::string name = fileName();
    return util::runOn(io_, [&] {
        std::shared_ptr<LocalFile> file = folder_.newFile(name);
        try {
            writeArchive(backups_, *file);
        } catch (...) {
            // Failed or cancelled alike: no half-written archive stays behind.
            file->remove();
            throw;
        }
        return ExportFile{
            .name = std::move(name), .mimeType = std::string(MIME_TYPE), .file = std::move(file)};
    });
}

}  // namespace cartavo::domain

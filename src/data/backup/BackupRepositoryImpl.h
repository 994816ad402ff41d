#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/backup/BackupRows.h"
#include "data/backup/BackupTables.h"
#include "data/image/ImageFileStore.h"
#include "domain/repository/BackupRepository.h"
#include "util/json/JsonCodec.h"
#include "util/time/Clock.h"
#include "util/time/Instant.h"
#include "util/zip/StoredZip.h"

namespace cartavo::data {

/// BackupRepository over the collection tables and the photo folder. The archive is a stored ZIP
/// of "backup.json" (BackupJson) followed by one entry "photos/" + name per photo the rows name,
/// by ascending name; a photo whose file is missing or no plain file in the photo folder has no
/// entry (ImageFileStore::readAnyName), while one whose name is no PhotoName has one. Restore
/// takes every entry named by one file name (no folder, no "." or ".."); one that is no
/// PhotoName comes back under a name the photo folder can hold (RestoredPhotos), never joined to
/// the folder as it is.
///
/// Threads: holds no state between calls and takes no lock; every operation blocks its calling
/// thread (the use cases run it on the I/O dispatcher) and handles one photo's bytes at a time,
/// never the whole archive. Cancellation is util::Cancelled, seen between photos, between the
/// chunks of the CRC checks and in every database statement. Errors, what a failure leaves behind
/// and the commit point of restore are those of BackupRepository; beyond them:
/// - a rejected archive is InvalidBackupException with one of the messages of `parse`, and
///   nothing is changed;
/// - a failing file (std::runtime_error) and the database's errors pass through unchanged;
/// - restore writes over no file of the photo folder, so none the stored rows use before they
///   are replaced: a photo of the archive whose name a file has keeps the name when its bytes
///   are the same, and otherwise is written under a free name that the restored rows then carry
///   (RestoredPhotos). The photos are written without waiting for the disk, which is waited for
///   once, before the rows are replaced. A photo the folder refuses fails the restore with
///   std::runtime_error "couldn't save photo " + name, photos that do not reach the disk with
///   "couldn't save the restored photos", and a photo whose bytes no longer match their CRC when
///   written with the codec's ZipException; each time the photos written so far are deleted again,
///   which leaves the folder as it was.
///
/// Durability of restore, against a crash of the process or of the machine (power cut): the
/// photos are written without waiting (each file's writeback started at once), then the folder's
/// flush waits for them (with FolderImageFileStore: fdatasync of each file written, several at a
/// time, then fsync of the folder), and only then are the rows replaced, in a transaction whose
/// commit is on the disk when `replace` returns (DatabaseBackupTables); the old photos are
/// deleted after that. So at any point the stored rows are the old ones with their photos, or
/// the new ones with theirs; what a crash can leave besides is unused files (photos written for
/// a restore that did not commit, or old photos not yet deleted). After the return the restored
/// collection is on the disk.
/// The three collaborators must outlive the repository.
class BackupRepositoryImpl final : public domain::BackupRepository {
public:
    /// The first look at a document: its format and application, both required.
    struct BackupHeader {
        int32_t format = 0;
        std::string app;

        bool operator==(const BackupHeader&) const = default;
    };

    /// Photo name to its archive entry, in the order of the archive.
    using PhotoEntries = std::vector<std::pair<std::string, util::StoredZip::Entry>>;

    /// An archive that passed every check.
    struct ParsedBackup {
        util::Instant createdAt;
        /// The rows to store: photos only those the archive holds, links and history only
        /// within the document, at least one copy of each item.
        BackupRows rows;
        /// The photos the rows name, each once.
        PhotoEntries photos;

        /// The counts of the rows and photos, and `createdAt`.
        [[nodiscard]] domain::BackupSummary summary() const;
    };

    BackupRepositoryImpl(BackupTables& tables, ImageFileStore& images, const util::Clock& clock)
        : tables_(tables), images_(images), clock_(clock) {}

    void create(domain::ByteSink& out) override;
    [[nodiscard]] domain::BackupSummary current() override;
    [[nodiscard]] domain::BackupSummary inspect(domain::RandomAccessBytes& zip) override;
    domain::BackupSummary restore(domain::RandomAccessBytes& zip) override;

    /// Reads and checks the whole archive, every entry's CRC included, and changes nothing. The
    /// first failing check ends it with InvalidBackupException:
    /// 1. NOT_A_BACKUP "not a backup ZIP: " + the codec's message: no readable stored ZIP, or an
    ///    entry, whatever its name, that fails its CRC;
    /// 2. NOT_A_BACKUP "no backup.json";
    /// 3. NOT_A_BACKUP "unreadable backup.json: " + the reader's message: no JSON, or no format
    ///    and app of the right types;
    /// 4. NOT_A_BACKUP "made by " + app, for any app but "Cartavo";
    /// 5. TOO_NEW "format " + format + ", this app reads 1", for a format above 1;
    /// 6. NOT_A_BACKUP "unreadable backup.json: " + the reader's message, for a document that
    ///    does not read whole (an unknown condition name among the reasons);
    /// 7. NOT_A_BACKUP "duplicate rows": a scan id, an item id, or an item and day twice.
    /// Of entries of one name the last counts. A photo entry is "photos/" + one file name (not
    /// empty, no "/", no NUL, not "." or ".."); other entries are ignored, and so are photos no
    /// row names.
    [[nodiscard]] static ParsedBackup parse(domain::RandomAccessBytes& zip);

private:
    BackupTables& tables_;
    ImageFileStore& images_;
    const util::Clock& clock_;
};

constexpr auto jsonFields(util::JsonTag<BackupRepositoryImpl::BackupHeader> /*unused*/) {
    using R = BackupRepositoryImpl::BackupHeader;
    namespace json = util::json;
    return json::fields(json::required("format", &R::format), json::required("app", &R::app));
}

}  // namespace cartavo::data

#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/backup/BackupRows.h"
#include "data/image/ImageFileStore.h"

namespace cartavo::data {

/// The photos of a restore on their way into the photo folder, placed so that the stored data
/// stays whole until the restored rows replace it: no file in the folder is written over, so
/// none that the stored rows use. An archive's photo whose name a file has keeps that name when
/// the bytes are the same, and otherwise goes to a free name ("r1-" + name, "r2-" + name, ...,
/// cut to the longest photo name from the front; no name in use, incoming or in the folder),
/// which `renamed` then gives the restored rows. A photo whose name the folder cannot hold (see
/// PhotoName: spaces, other letters, a leading dot, too long) is never joined to the folder as it
/// is: it goes to that name with each other byte as "_" (a free name again where that is taken).
/// `discard` deletes what was written, so that a restore that does not commit leaves the folder as
/// it was.
///
/// One restore, one thread; every call blocks on the photo folder. The folder must outlive it.
class RestoredPhotos {
public:
    /// `inUse`: the photos of the stored rows. `incoming`: the names of every photo the restore
    /// brings. A free name takes none of either.
    RestoredPhotos(ImageFileStore& images, const std::vector<std::string>& inUse,
                   const std::vector<std::string>& incoming);

    /// Puts one incoming photo in the folder, not yet waiting for the disk. Throws
    /// std::runtime_error "couldn't save photo " + name when the folder refuses it; what was
    /// placed before stays placed.
    void place(const std::string& name, const std::vector<uint8_t>& bytes);
    /// Waits until every photo placed is safe on the disk, before the rows that name them are
    /// stored (the folder's flush, unless no photo was placed). Throws std::runtime_error
    /// "couldn't save the restored photos" when that fails.
    void flush();
    /// The rows with each photo under the name it was placed as.
    [[nodiscard]] BackupRows renamed(BackupRows rows) const;
    /// Deletes every file `place` wrote, for a restore that did not commit. Never fails: a file
    /// that cannot go stays, unused.
    void discard() noexcept;

private:
    [[nodiscard]] std::string freeName(const std::string& name);

    ImageFileStore& images_;
    /// Names a free name must not take: in use, incoming, or given out already.
    std::unordered_set<std::string> taken_;
    std::unordered_map<std::string, std::string> placedAs_;
    std::vector<std::string> written_;
};

}  // namespace cartavo::data

#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/image/ImageFileStore.h"

namespace cartavo::data {

/// The photo folder on the local file system: the folder `directoryName` (the app passes
/// "scans") directly inside `dataFolder` (util::AppFolders::data() in the app, a temporary
/// folder in tests). The folder is made when a write needs it, also after it was deleted, and
/// kept owner-only (0700; the files in it are 0600). A
/// write goes to a hidden temporary file in the folder, is flushed to the disk and then renamed
/// over the target, so that even a crash leaves the old file or the new one; a temporary file
/// left by a crash never has a valid photo name. writeDeferred does the same without waiting for
/// the disk: it only starts the file's writeback, so the disk works while the caller goes on, and
/// notes the name. flush then waits for those files alone, not for the rest of the file system:
/// fdatasync of each noted file (on a few threads at once, so that the file system joins their
/// journal commits) and fsync of the folder for the names. A deferred file that is gone by then
/// needs no wait.
///
/// Thread contract and failures as ImageFileStore; the names waiting for flush are guarded by a
/// lock, so writes and flushes may come from several threads. A flush that fails forgets the
/// names it had, as the caller then gives those files up.
class FolderImageFileStore final : public ImageFileStore {
public:
    FolderImageFileStore(std::filesystem::path dataFolder, std::string directoryName);

    std::optional<std::string> write(std::string_view fileName,
                                     const std::vector<uint8_t>& bytes) override;
    std::optional<std::string> writeDeferred(std::string_view fileName,
                                             const std::vector<uint8_t>& bytes) override;
    bool flush() override;
    std::optional<std::vector<uint8_t>> read(std::string_view fileName) override;
    std::optional<std::vector<uint8_t>> readAnyName(std::string_view fileName) override;
    bool remove(std::string_view fileName) override;
    std::optional<std::string> uriFor(std::string_view fileName) const override;

    [[nodiscard]] std::filesystem::path folder() const { return dataFolder_ / directoryName_; }

private:
    std::optional<std::string> put(std::string_view fileName, const std::vector<uint8_t>& bytes,
                                   bool sync);

    std::filesystem::path dataFolder_;
    std::string directoryName_;
    std::mutex mutex_;
    /// Written by writeDeferred since the last flush.
    std::vector<std::string> unflushed_;
};

}  // namespace cartavo::data

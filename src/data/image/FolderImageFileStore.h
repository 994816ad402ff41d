#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/image/ImageFileStore.h"

namespace cartavo::data {

/// The photo folder on the local file system: the folder `directoryName` (the app passes
/// "scans") directly inside `dataFolder` (util::AppFolders::data() in the app, a temporary
/// folder in tests). The folder is made when a write needs it, also after it was deleted. A
/// write goes to a hidden temporary file in the folder, is flushed to the disk and then renamed
/// over the target, so that even a crash leaves the old file or the new one; a temporary file
/// left by a crash never has a valid photo name. writeDeferred does the same without waiting for
/// the disk, and flush waits for the disk once for all of them (syncfs of the folder's file
/// system), which saves one wait for each file.
///
/// Thread contract and failures as ImageFileStore.
class FolderImageFileStore final : public ImageFileStore {
public:
    FolderImageFileStore(std::filesystem::path dataFolder, std::string directoryName);

    std::optional<std::string> write(std::string_view fileName,
                                     const std::vector<uint8_t>& bytes) override;
    std::optional<std::string> writeDeferred(std::string_view fileName,
                                             const std::vector<uint8_t>& bytes) override;
    bool flush() override;
    std::optional<std::vector<uint8_t>> read(std::string_view fileName) override;
    bool remove(std::string_view fileName) override;
    std::optional<std::string> uriFor(std::string_view fileName) const override;

    [[nodiscard]] std::filesystem::path folder() const { return dataFolder_ / directoryName_; }

private:
    std::optional<std::string> put(std::string_view fileName, const std::vector<uint8_t>& bytes,
                                   bool sync);

    std::filesystem::path dataFolder_;
    std::string directoryName_;
};

}  // namespace cartavo::data

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "domain/repository/ExportFolder.h"

namespace cartavo::data {

/// The export folder on this machine: the app's private temporary folder
/// (util::AppFolders::temporary(), mode 0700, never a predictable name in a shared /tmp), where
/// backups and spreadsheets wait to be shared. Files are not made unique: a second file of one
/// name replaces the first once its sink is opened. Nothing here deletes them: the sharer does
/// once a file is handed over (FileSharing), and start-up clears what a run left
/// (util::TemporaryFolderClaim).
///
/// newFile is a plain call, safe from any thread. It makes the folder when missing and narrows
/// its rights to the owner (std::runtime_error when it cannot), and refuses a name that is not a
/// plain file name (empty, "." or "..", or holding a slash or a NUL) with std::invalid_argument,
/// so that no name can place a file outside the folder.
class DesktopExportFolder final : public domain::ExportFolder {
public:
    using FolderSource = std::function<std::filesystem::path()>;

    /// `folder` finds the folder at each request (tests pass their own).
    explicit DesktopExportFolder(FolderSource folder);
    DesktopExportFolder();

    [[nodiscard]] std::shared_ptr<domain::LocalFile> newFile(std::string_view name) override;

private:
    FolderSource folder_;
};

/// The process's one export folder, over util::AppFolders::temporary().
[[nodiscard]] domain::ExportFolder& platformExportFolder();

}  // namespace cartavo::data

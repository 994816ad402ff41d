#include "data/files/DesktopExportFolder.h"

#include <stdexcept>
#include <string>

#include "data/files/DesktopLocalFile.h"
#include "util/files/AppFolders.h"

namespace cartavo::data {
namespace {

bool isPlainFileName(std::string_view name) noexcept {
    return !name.empty() && name != "." && name != ".."
           && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

DesktopExportFolder::DesktopExportFolder(FolderSource folder) : folder_(std::move(folder)) {}

DesktopExportFolder::DesktopExportFolder() : DesktopExportFolder(&util::AppFolders::temporary) {}

std::shared_ptr<domain::LocalFile> DesktopExportFolder::newFile(std::string_view name) {
    if (!isPlainFileName(name))
        throw std::invalid_argument("not a file name: " + std::string(name));
    const std::filesystem::path folder = folder_();
    util::AppFolders::ensurePrivate(folder);
    return localFile((folder / name).string());
}

domain::ExportFolder& platformExportFolder() {
    static DesktopExportFolder folder;
    return folder;
}

}  // namespace cartavo::data

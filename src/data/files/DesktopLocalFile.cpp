#include "data/files/DesktopLocalFile.h"

#include <filesystem>
#include <system_error>

#include "util/files/FileBytes.h"
#include "util/files/FileSink.h"

namespace cartavo::data {

std::unique_ptr<domain::RandomAccessBytes> DesktopLocalFile::open() {
    return util::FileBytes::open(path_);
}

std::unique_ptr<domain::ByteSink> DesktopLocalFile::sink() {
    return util::FileSink::create(path_);
}

bool DesktopLocalFile::remove() noexcept {
    std::error_code error;
    return std::filesystem::remove(std::filesystem::path(path_), error) && !error;
}

std::shared_ptr<domain::LocalFile> localFile(std::string path) {
    return std::make_shared<DesktopLocalFile>(std::move(path));
}

}  // namespace cartavo::data

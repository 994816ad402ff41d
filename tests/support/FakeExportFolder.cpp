#include "support/FakeExportFolder.h"

#include <stdexcept>

namespace cartavo::testing {

std::shared_ptr<domain::LocalFile> FakeExportFolder::newFile(std::string_view name) {
    if (name.empty() || name == "." || name == ".."
        || name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        throw std::invalid_argument("not a file name: " + std::string(name));
    }
    return files_.file(pathOf(name));
}

std::string FakeExportFolder::pathOf(std::string_view name) const {
    return folder_ + "/" + std::string(name);
}

}  // namespace cartavo::testing

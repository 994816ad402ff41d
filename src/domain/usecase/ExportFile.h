#pragma once

#include <memory>
#include <string>

#include "domain/repository/LocalFile.h"

namespace cartavo::domain {

/// A file made for the user to share. Not compared by value.
struct ExportFile {
    /// The file's name as the user will see it.
    std::string name;
    /// The media type of its content.
    std::string mimeType;
    std::shared_ptr<LocalFile> file;
};

}  // namespace cartavo::domain

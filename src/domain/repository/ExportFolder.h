#pragma once

#include <memory>
#include <string_view>

#include "domain/repository/LocalFile.h"

namespace cartavo::domain {

/// The folder where exported files are prepared before sharing.
class ExportFolder {
public:
    virtual ~ExportFolder() = default;

    /// A file of that name in the folder; it need not exist yet, and nothing is written here. A
    /// plain call from any thread; a name that is not a plain file name (empty, "." or "..", or
    /// holding a separator or a NUL) is refused with std::invalid_argument.
    [[nodiscard]] virtual std::shared_ptr<LocalFile> newFile(std::string_view name) = 0;
};

}  // namespace cartavo::domain

#pragma once

#include <memory>
#include <string_view>

#include "domain/repository/LocalFile.h"

namespace cartavo::domain {

/// The folder where exported files are prepared before sharing.
class ExportFolder {
public:
    virtual ~ExportFolder() = default;

    /// A file of that name in the folder; it need not exist yet. A plain call from any thread;
    /// a name that is not a plain file name is refused with an error.
    [[nodiscard]] virtual std::shared_ptr<LocalFile> newFile(std::string_view name) = 0;
};

}  // namespace cartavo::domain

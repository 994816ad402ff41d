#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "domain/repository/ExportFolder.h"
#include "support/FakeFiles.h"

namespace cartavo::testing {

/// ExportFolder over FakeFiles: "<folder>/<name>"; a name that is not a plain file name (empty,
/// "." or "..", or holding a slash or a NUL) is refused with std::invalid_argument.
class FakeExportFolder final : public domain::ExportFolder {
public:
    explicit FakeExportFolder(FakeFiles& files, std::string folder = "/export")
        : files_(files), folder_(std::move(folder)) {}

    std::shared_ptr<domain::LocalFile> newFile(std::string_view name) override;

    [[nodiscard]] std::string pathOf(std::string_view name) const;

private:
    FakeFiles& files_;
    std::string folder_;
};

}  // namespace cartavo::testing

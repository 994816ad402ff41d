#pragma once

#include <memory>
#include <string>

#include "domain/repository/LocalFile.h"

namespace cartavo::data {

/// A LocalFile on this machine's file system, named by its UTF-8 path. It opens nothing until
/// open() or sink(), and each of those opens a stream of its own (util::FileBytes,
/// util::FileSink), so one file may have several; a sink opened while a reader is open empties
/// the file under it. Blocking calls, for the I/O dispatcher; safe from any thread.
class DesktopLocalFile final : public domain::LocalFile {
public:
    explicit DesktopLocalFile(std::string path) noexcept : path_(std::move(path)) {}

    [[nodiscard]] const std::string& path() const override { return path_; }
    /// Throws std::runtime_error "can't read " + path.
    [[nodiscard]] std::unique_ptr<domain::RandomAccessBytes> open() override;
    /// Throws std::runtime_error "can't create " + path.
    [[nodiscard]] std::unique_ptr<domain::ByteSink> sink() override;
    /// Removes the file (or an empty folder) at the path; false when nothing was removed.
    bool remove() noexcept override;

private:
    std::string path_;
};

/// A LocalFile for `path`; nothing is touched on disk.
[[nodiscard]] std::shared_ptr<domain::LocalFile> localFile(std::string path);

}  // namespace cartavo::data

#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "util/files/ByteSink.h"

namespace cartavo::util {

/// A file opened for writing from the start, through a buffer that close() flushes. Blocking; one
/// thread at a time. Bytes a failed write or close leaves behind stay in the file: the owner
/// deletes an incomplete file.
class FileSink final : public ByteSink {
public:
    /// Creates the missing parent folders of `path` (UTF-8), then creates the file readable and
    /// writable by its owner only (0600), or empties an existing one. Throws std::runtime_error
    /// "can't create " + path.
    static std::unique_ptr<FileSink> create(const std::string& path);

    /// Closes the file when still open, without reporting a failure.
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    /// Throws std::runtime_error "couldn't write " + path (a NoSpaceError when the file system
    /// is full), and std::logic_error after close().
    void write(std::span<const uint8_t> bytes) override;
    /// Throws std::runtime_error "couldn't write " + path (a NoSpaceError when the file system
    /// is full) when the buffer cannot be flushed or the file closed; the file is closed all the
    /// same. A second call does nothing.
    void close() override;

    [[nodiscard]] const std::string& path() const noexcept { return path_; }

private:
    FileSink(std::FILE* file, std::string path) noexcept : file_(file), path_(std::move(path)) {}

    std::FILE* file_;
    std::string path_;
};

}  // namespace cartavo::util

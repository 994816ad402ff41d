#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "util/files/RandomAccessBytes.h"

namespace cartavo::util {

/// A file opened for reading at any position. The size is taken once, when the file is opened;
/// a file that shrinks afterwards makes reads inside that size fail. Destroying it closes the
/// file. Blocking; one thread at a time.
class FileBytes final : public RandomAccessBytes {
public:
    /// Opens the file at `path` (UTF-8). Throws std::runtime_error "can't read " + path when it
    /// is missing, unreadable or a folder.
    static std::unique_ptr<FileBytes> open(const std::string& path);

    ~FileBytes() override;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    [[nodiscard]] uint64_t size() override { return size_; }
    /// Throws std::runtime_error "can't read " + path when the system refuses the read, and
    /// "read n of m bytes of " + path when fewer bytes than the size promised are left.
    size_t read(uint64_t position, std::span<uint8_t> into) override;

    [[nodiscard]] const std::string& path() const noexcept { return path_; }

private:
    FileBytes(int fd, uint64_t size, std::string path) noexcept
        : fd_(fd), size_(size), path_(std::move(path)) {}

    int fd_;
    uint64_t size_;
    std::string path_;
};

}  // namespace cartavo::util

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cartavo::data {

/// Named files in one flat folder: the photo folder. Names are bare file names; a name that is
/// not a valid PhotoName is refused by every operation but readAnyName (reads as absent, writes
/// and removals do nothing), so no name can reach outside the folder.
///
/// Thread contract: any thread; write, read and remove block their caller on the file system
/// (call them from a worker of Dispatchers::io()), uriFor does not touch the disk. No operation
/// throws: failures show as an absent result. Writes of one name replace the file atomically, so
/// a reader sees the old file or the new one, never a part; a failed write leaves the old file.
class ImageFileStore {
public:
    virtual ~ImageFileStore() = default;

    /// Writes the bytes under `fileName`, replacing a file of that name; the name, or none when
    /// the file could not be written.
    virtual std::optional<std::string> write(std::string_view fileName,
                                             const std::vector<uint8_t>& bytes) = 0;
    /// As write, also atomic, but it may return before the bytes are safe on the disk: for many
    /// files in a row (a restore), which then wait for the disk once, in flush().
    virtual std::optional<std::string> writeDeferred(std::string_view fileName,
                                                     const std::vector<uint8_t>& bytes) {
        return write(fileName, bytes);
    }
    /// Waits until every file written so far is safe on the disk; false when that failed.
    virtual bool flush() { return true; }
    /// The file's bytes (an empty file gives none of them), or none when it is missing or cannot
    /// be read.
    [[nodiscard]] virtual std::optional<std::vector<uint8_t>> read(std::string_view fileName) = 0;
    /// For a backup, which keeps every photo the rows name: as read, but for any name that is
    /// one plain file directly in the folder, also one outside the PhotoName pattern (older data
    /// may name such files). None for a name that is not a single path component (empty, "." or
    /// "..", holding "/" or a NUL), or that names no regular file; a link is never followed, so
    /// nothing outside the folder is read.
    [[nodiscard]] virtual std::optional<std::vector<uint8_t>> readAnyName(
        std::string_view fileName) {
        return read(fileName);
    }
    /// Deletes the file; true when one was deleted. A missing file is no error. (The name
    /// `delete` is taken by C++.)
    virtual bool remove(std::string_view fileName) = 0;
    /// The file's URL ("file://" and the escaped absolute path), whether or not the file exists.
    [[nodiscard]] virtual std::optional<std::string> uriFor(std::string_view fileName) const = 0;
};

}  // namespace cartavo::data

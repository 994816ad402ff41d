#pragma once

#include <memory>
#include <string>

#include "domain/repository/ByteSink.h"
#include "domain/repository/RandomAccessBytes.h"

namespace cartavo::domain {

/// A file on the device, named by its path: a new export file (ExportFolder::newFile) or an
/// archive the user picked. The backup use cases open it on the I/O dispatcher; open() and sink()
/// block and fail with a std::runtime_error of the message below. Safe from any thread, though one
/// file is used by one operation at a time.
class LocalFile {
public:
    virtual ~LocalFile() = default;

    [[nodiscard]] virtual const std::string& path() const = 0;
    /// Opens the file for reading. Fails with "can't read " followed by the path.
    [[nodiscard]] virtual std::unique_ptr<RandomAccessBytes> open() = 0;
    /// Creates the missing parent folders and opens the file for writing from the start (an
    /// existing file is emptied). Fails with "can't create " followed by the path.
    [[nodiscard]] virtual std::unique_ptr<ByteSink> sink() = 0;
    /// Deletes the file; true when it did. Never fails. (The name `delete` is taken by C++.)
    virtual bool remove() noexcept = 0;
};

}  // namespace cartavo::domain

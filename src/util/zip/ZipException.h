#pragma once

#include <stdexcept>
#include <string>

namespace cartavo::util {

/// An archive the codec cannot read ("not a ZIP archive", "truncated ZIP archive", "damaged ZIP
/// entry: " + name, ...) or one it will not write ("archive too large"). An invalid-argument
/// error: the bytes are at fault. Failures of the file underneath (std::runtime_error) are never
/// turned into one, so a caller can tell a damaged archive from a failing file.
class ZipException : public std::invalid_argument {
public:
    explicit ZipException(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace cartavo::util

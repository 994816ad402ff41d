#pragma once

#include <stdexcept>
#include <string>

namespace cartavo::data {

/// A photo the normaliser cannot decode: no JPEG or PNG, damaged or cut short, of more pixels
/// than it takes, or too large for the memory there is. The message names the cause for the log;
/// it is not for the user.
class UnreadablePhotoException : public std::runtime_error {
public:
    explicit UnreadablePhotoException(const std::string& cause) : std::runtime_error(cause) {}
};

}  // namespace cartavo::data

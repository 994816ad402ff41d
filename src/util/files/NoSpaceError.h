#pragma once

#include <stdexcept>
#include <string>

namespace cartavo::util {

/// A write that failed because the file system has no room left (full, or the user's quota
/// reached): a std::runtime_error with the writer's own message, told apart so that the user
/// can be told the cause.
class NoSpaceError : public std::runtime_error {
public:
    explicit NoSpaceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace cartavo::util

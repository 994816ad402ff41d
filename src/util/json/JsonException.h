#pragma once

#include <stdexcept>
#include <string>

namespace cartavo::util {

/// Malformed JSON, or JSON that does not fit the record it is read into. An invalid-argument
/// error: the input is at fault, never the program state.
class JsonException : public std::invalid_argument {
public:
    explicit JsonException(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace cartavo::util

#pragma once

#include <string_view>

#include "util/json/JsonValue.h"

namespace cartavo::util {

/// Reads JSON text leniently: object keys and texts may stand without quotes (a bare token is kept
/// as a literal), number literals keep their text. Everything else is strict: one value, nothing
/// after it but white space, no trailing commas, no comments.
///
/// Malformed input throws JsonException with the offset of the fault. Objects and arrays may nest
/// MAX_DEPTH levels at most, so no input can exhaust the stack; time is linear in the input.
class JsonReader {
public:
    static constexpr int MAX_DEPTH = 256;

    static JsonValue parse(std::string_view text);
};

}  // namespace cartavo::util

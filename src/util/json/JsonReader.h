#pragma once

#include <string_view>

#include "util/json/JsonValue.h"

namespace cartavo::util {

/// Reads JSON text leniently: object keys and texts may stand without quotes (a bare token is kept
/// as a literal), number literals keep their text, and a UTF-8 byte-order mark at the very start
/// is skipped. Everything else is strict: one value, nothing after it but white space, no trailing
/// commas, no comments. Texts come out as well-formed UTF-8: each byte that is not part of it,
/// and each escaped lone surrogate, becomes U+FFFD.
///
/// Malformed input throws JsonException with the offset of the fault. Objects and arrays may nest
/// MAX_DEPTH levels at most, so no input can exhaust the stack; time is linear in the input.
class JsonReader {
public:
    static constexpr int MAX_DEPTH = 256;

    static JsonValue parse(std::string_view text);
    /// As parse, with two of JSON's rules that parse forgives: every key is quoted, and a quoted
    /// text holds no raw control character (U+0000 to U+001F; they must be escaped). Bare values
    /// are still kept as literals, for the caller to judge (StrictJson).
    static JsonValue parseStrict(std::string_view text);

private:
    class Parser;
};

}  // namespace cartavo::util

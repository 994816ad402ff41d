#pragma once

#include <string>
#include <string_view>

#include "util/json/JsonValue.h"

namespace cartavo::util {

/// Writes compact JSON: no white space, members in their order, texts as UTF-8 with only the
/// quote, the backslash and control characters escaped. A byte that is not part of well-formed
/// UTF-8 is written as U+FFFD, so the output is always valid JSON text.
class JsonWriter {
public:
    static std::string write(const JsonValue& value);
    static void append(std::string& out, const JsonValue& value);
    /// Appends the text in quotes, escaped.
    static void appendString(std::string& out, std::string_view text);
    /// Appends a literal as it is when it is a JSON number, true or false, else quoted: a bare
    /// word that lenient reading accepted is written back as valid JSON.
    static void appendLiteral(std::string& out, std::string_view text);
};

}  // namespace cartavo::util

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/json/JsonValue.h"

namespace cartavo::data::firebase {

// Reading the replies of the backend services. A member counts as present when it exists and is
// not JSON null; numbers and Booleans are taken as their literal text.

/// The reply as a JSON object; ApiKeysFetchException SERVER "Unreadable Firebase reply" else.
[[nodiscard]] util::JsonValue parseObject(std::string_view text);

/// The member's text when present; util::JsonException when it is an object or an array.
[[nodiscard]] std::optional<std::string> stringField(const util::JsonValue& object,
                                                     std::string_view name);

/// fields[name].stringValue, trimmed; empty whenever any step finds nothing usable. Never fails.
[[nodiscard]] std::string documentString(const util::JsonValue& fields, std::string_view name);

/// "STATUS: message" from an {"error": {...}} reply, or the reply's first 200 characters when
/// that gives nothing. A status or message of the wrong kind fails as in stringField.
[[nodiscard]] std::string errorDetail(std::string_view text);

/// The lifetime in seconds a sign-in reply announces: a decimal signed 64-bit integer ("+" or
/// "-", then digits only); none when absent, malformed, out of range or above `longest`.
[[nodiscard]] std::optional<int64_t> lifetimeSeconds(const std::optional<std::string>& text,
                                                     int64_t longest);

}  // namespace cartavo::data::firebase

#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cartavo::data {

/// Characters (UTF-16 code units) of an error body's detail kept in an exception message.
inline constexpr std::size_t MAX_ERROR_DETAIL_CHARS = 300;

/// The detail of a model service's error body for an exception message: from a JSON object
/// whose "error" is an object, its "status" and "message" joined by ": " when both are given,
/// else its "message"; otherwise (no message, not JSON, no such object) the whole body. Trimmed
/// and cut to MAX_ERROR_DETAIL_CHARS; the active language's unknownError when blank. Never
/// throws (beyond memory). Both model clients use it.
[[nodiscard]] std::string errorMessage(std::string_view body);

/// The wait a Gemini error body asks for: the first object of "error"."details" that holds a
/// non-null "retryDelay", read as seconds ("12s", "12", "1.5s"); none when that value is no such
/// number, when there is none, or when the body is not shaped so. Never throws.
[[nodiscard]] std::optional<std::chrono::nanoseconds> retryDelayOf(std::string_view body);

}  // namespace cartavo::data

#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace cartavo::data {

/// The text with the value of every secret query parameter replaced by "***": a "?" or "&", one
/// of the names t, key, token or client_secret in any letter case, "=", then the value up to the
/// next "&", white space, "]", '"' or "'". Everything else stays as it was.
[[nodiscard]] std::string redactSecrets(std::string_view text);

/// The text that stands for a failed service call, safe to show and to log: the active
/// language's "Timed out" for the HTTP client's three time-outs, else the failure's message,
/// trimmed and with secret query values masked, or `fallback` when that is blank. Never fails
/// (beyond memory).
[[nodiscard]] std::string failureMessage(const std::exception& failure, std::string_view fallback);

}  // namespace cartavo::data

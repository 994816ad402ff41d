#pragma once

#include <string>
#include <string_view>

namespace cartavo::util {

/// The text with the value of every secret query parameter replaced by "***": a "?" or "&", one
/// of the names t, key, token or client_secret in any letter case, "=", then the value up to the
/// next "&", white space, "]", '"' or "'". Everything else stays as it was. The masking of
/// addresses in the request log, and of every debug-log line (AppLog). Pure; safe from any
/// thread.
[[nodiscard]] std::string redactSecrets(std::string_view text);

}  // namespace cartavo::util

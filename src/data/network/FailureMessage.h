#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "util/text/SecretRedaction.h"

namespace cartavo::data {

/// The masking of secret query values (util/text/SecretRedaction.h), under its name here.
using util::redactSecrets;

/// The text that stands for a failed service call, safe to show and to log: the active
/// language's "Timed out" for the HTTP client's three time-outs, else the failure's message,
/// trimmed and with secret query values masked, or `fallback` when that is blank. Never fails
/// (beyond memory).
[[nodiscard]] std::string failureMessage(const std::exception& failure, std::string_view fallback);

}  // namespace cartavo::data

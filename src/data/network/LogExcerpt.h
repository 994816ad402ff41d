#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cartavo::data {

/// Characters (UTF-16 code units) of outside text that one debug-log line may quote.
inline constexpr std::size_t LOG_EXCERPT_LIMIT = 1000;

/// Outside text (an answer body, a model's answer) as a debug-log line may quote it: every
/// occurrence of `secret` (when not blank) and every secret query value (redactSecrets) masked as
/// "***", then cut to LOG_EXCERPT_LIMIT characters, with "…" marking a cut. Masking comes first,
/// so a cut never leaves part of the secret behind. Pure; safe from any thread.
[[nodiscard]] std::string logExcerpt(std::string_view text, std::string_view secret = {});

/// The text with every occurrence of `secret` replaced by "***"; unchanged when `secret` is
/// blank.
[[nodiscard]] std::string maskSecret(std::string_view text, std::string_view secret);

}  // namespace cartavo::data

#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cartavo::data {

/// Characters (UTF-16 code units) of outside text that one debug-log line may quote.
inline constexpr std::size_t LOG_EXCERPT_LIMIT = 1000;

/// Outside text (an answer body, a model's answer) as a debug-log line may quote it: masked as
/// maskSecrets does with `secret`, then cut to LOG_EXCERPT_LIMIT characters, with "…" marking a
/// cut. Masking comes first, so a cut never leaves part of the secret behind. Pure; safe from any
/// thread.
[[nodiscard]] std::string logExcerpt(std::string_view text, std::string_view secret = {});

/// The text with every occurrence of `secret` replaced by "***"; unchanged when `secret` is
/// blank.
[[nodiscard]] std::string maskSecret(std::string_view text, std::string_view secret);

/// Outside text (an answer body, or a part of one) as a failure text may carry it, to the log,
/// the crash report or the screen: every occurrence of each secret that is not blank, then every
/// secret query value (redactSecrets), masked as "***": the request log's masking. Pure; safe
/// from any thread.
[[nodiscard]] std::string maskSecrets(std::string_view text,
                                      std::initializer_list<std::string_view> secrets);

}  // namespace cartavo::data

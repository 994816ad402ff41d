#pragma once

#include <string>
#include <string_view>

namespace cartavo::data {

/// A model's answer made ready for the answer parser: trimmed; a Markdown code fence ("```" with
/// an optional lower-case "json" tag, and a closing "```") removed; and, unless the text then
/// begins with "{" and ends with "}", the stretch from its first "{" to its last "}" when the one
/// lies before the other. Otherwise the trimmed text as it is. Pure; safe from any thread.
[[nodiscard]] std::string stripJsonFence(std::string_view text);

}  // namespace cartavo::data

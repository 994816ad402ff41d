#pragma once

#include <optional>
#include <string>

namespace cartavo::domain {

/// A console product code read from a label.
struct LabelCode {
    /// The code as printed.
    std::string code;
    /// The platform the code belongs to.
    std::string platform;
    /// The video region the code implies ("NTSC-U", "NTSC-J" or "PAL"), when it implies one.
    std::optional<std::string> region;

    bool operator==(const LabelCode&) const = default;
};

/// "LabelCode(code=..., platform=..., region=...)".
[[nodiscard]] std::string toString(const LabelCode& c);

}  // namespace cartavo::domain

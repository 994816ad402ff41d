#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cartavo::domain {

// The three video regions.
inline constexpr std::string_view NTSC_U = "NTSC-U";
inline constexpr std::string_view NTSC_J = "NTSC-J";
inline constexpr std::string_view PAL = "PAL";

/// Reduces a free region text ("NTSC-U/C", "U.S.A.", "PAL UK", "Japan (NTSC-J)") to one video
/// region; none when it names none or names conflicting ones ("USA, Europe"). The result views
/// one of the constants above.
[[nodiscard]] std::optional<std::string_view> videoRegion(std::optional<std::string_view> region);

/// Turns a lower-case region key into a label ("usa-europe" gives "USA-Europe"). A text with
/// any upper-case character is taken as a label already and comes back unchanged.
[[nodiscard]] std::string displayRegion(std::string_view region);

}  // namespace cartavo::domain

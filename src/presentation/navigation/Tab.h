#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "presentation/navigation/Screen.h"

namespace cartavo::presentation {

/// A tab of the bottom bar and the rail, in this order.
enum class Tab { Scan, LookUp, Own };

inline constexpr std::array<Tab, 3> TAB_ENTRIES{Tab::Scan, Tab::LookUp, Tab::Own};

/// The tab a device with a camera starts at (`Tab.START`).
inline constexpr Tab TAB_START = Tab::Scan;

/// "Scan", "LookUp", "Own".
[[nodiscard]] std::string_view name(Tab tab) noexcept;
[[nodiscard]] std::optional<Tab> tabFromName(std::string_view name) noexcept;
/// The screen at the bottom of the tab's stack: the scanner, the title search, the collection.
[[nodiscard]] Screen rootScreen(Tab tab) noexcept;

}  // namespace cartavo::presentation

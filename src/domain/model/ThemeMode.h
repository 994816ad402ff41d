#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// The appearance setting.
enum class ThemeMode : uint8_t { SYSTEM, LIGHT, DARK };

template <>
struct EnumTraits<ThemeMode> {
    static constexpr std::array<std::string_view, 3> names{"SYSTEM", "LIGHT", "DARK"};
    static constexpr ThemeMode DEFAULT = ThemeMode::SYSTEM;
};

/// Whether to draw dark: SYSTEM follows `systemIsDark`.
[[nodiscard]] constexpr bool isDark(ThemeMode mode, bool systemIsDark) noexcept {
    switch (mode) {
        case ThemeMode::LIGHT: return false;
        case ThemeMode::DARK: return true;
        case ThemeMode::SYSTEM: break;
    }
    return systemIsDark;
}

}  // namespace cartavo::domain

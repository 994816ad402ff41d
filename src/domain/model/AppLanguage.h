#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// The user-interface language setting: follow the device, or one of the five languages.
enum class AppLanguage : uint8_t { SYSTEM, ENGLISH, GERMAN, FRENCH, ITALIAN, SPANISH };

template <>
struct EnumTraits<AppLanguage> {
    static constexpr std::array<std::string_view, 6> names{"SYSTEM", "ENGLISH", "GERMAN",
                                                           "FRENCH", "ITALIAN", "SPANISH"};
    static constexpr AppLanguage DEFAULT = AppLanguage::SYSTEM;
};

struct AppLanguageProperties {
    /// Two-letter language code; none for SYSTEM.
    std::optional<std::string_view> code;
};

namespace detail {
inline constexpr std::array<AppLanguageProperties, 6> APP_LANGUAGE_TABLE{{
    {std::nullopt},
    {"en"},
    {"de"},
    {"fr"},
    {"it"},
    {"es"},
}};
}  // namespace detail

[[nodiscard]] constexpr const AppLanguageProperties& properties(AppLanguage l) noexcept {
    return rowOf(detail::APP_LANGUAGE_TABLE, l);
}

/// The language to show: a concrete setting stays; SYSTEM takes the language whose code is the
/// primary subtag of the device's language tag ("de-CH", "fr_CA", " ES "), ENGLISH otherwise.
[[nodiscard]] AppLanguage resolve(AppLanguage language,
                                  std::optional<std::string_view> deviceLanguage);

}  // namespace cartavo::domain

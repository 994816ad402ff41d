#pragma once

#include <array>
#include <string>
#include <string_view>

#include "i18n/screens/ScreenStrings.h"

namespace cartavo::domain {

/// The recognition providers the user can choose, by the identifiers the settings store saves
/// and the recognition chain switches on, with their display names.
struct RecognitionProvider {
    static constexpr std::string_view ON_DEVICE = "gemini_nano";
    static constexpr std::string_view GEMINI = "gemini";
    static constexpr std::string_view OPEN_SOURCE = "open_source";
    static constexpr std::string_view FREE = "free";
    static constexpr std::string_view DEFAULT = ON_DEVICE;
    static constexpr std::array<std::string_view, 4> supported{ON_DEVICE, GEMINI, OPEN_SOURCE,
                                                               FREE};

    /// The provider's name in the language active at the moment of the call (any thread); an
    /// identifier that names no provider (compared exactly) comes back unchanged.
    [[nodiscard]] static std::string label(std::string_view id);
    /// The same from the given screen texts.
    [[nodiscard]] static std::string label(std::string_view id, const i18n::ScreenStrings& texts);
};

}  // namespace cartavo::domain

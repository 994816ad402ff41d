#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cartavo::domain {

/// The recognition providers the user can choose, by the identifiers the settings store saves
/// and the recognition chain switches on (their display names are the presentation's:
/// presentation::recognitionProviderLabel).
struct RecognitionProvider {
    static constexpr std::string_view ON_DEVICE = "gemini_nano";
    static constexpr std::string_view GEMINI = "gemini";
    static constexpr std::string_view OPEN_SOURCE = "open_source";
    static constexpr std::string_view FREE = "free";
    static constexpr std::string_view DEFAULT = ON_DEVICE;
    static constexpr std::array<std::string_view, 4> supported{ON_DEVICE, GEMINI, OPEN_SOURCE,
                                                               FREE};
};

}  // namespace cartavo::domain

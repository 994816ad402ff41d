#pragma once

#include <string>
#include <string_view>

#include "i18n/screens/ScreenStrings.h"

namespace cartavo::presentation {

/// The display name of a recognition provider (domain::RecognitionProvider's identifiers) in the
/// language active at the moment of the call (any thread); an identifier that names no provider
/// (compared exactly) comes back unchanged.
[[nodiscard]] std::string recognitionProviderLabel(std::string_view id);
/// The same from the given screen texts.
[[nodiscard]] std::string recognitionProviderLabel(std::string_view id,
                                                   const i18n::ScreenStrings& texts);

}  // namespace cartavo::presentation

#pragma once

#include <string_view>

#include "domain/model/RecognizedGame.h"

namespace cartavo::domain {

/// The confidence of every game the user typed or chose instead of one recognised from a photo.
inline constexpr float USER_ENTERED_CONFIDENCE = 1.0f;

/// A game typed by the user: title and platform without surrounding white space, a blank
/// platform as "Unknown", no region or year, confidence USER_ENTERED_CONFIDENCE. The title may
/// come out blank; callers skip blank titles before they call.
[[nodiscard]] RecognizedGame typedGame(std::string_view title, std::string_view platform);

}  // namespace cartavo::domain

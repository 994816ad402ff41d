#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cartavo::data {

/// The catalog platform key a free platform name stands for ("Super Famicom" gives "snes"), none
/// for a name it does not know: the game identification's platform aliases in the app. Must not
/// throw and must be callable from any thread.
using PlatformKeyOf = std::function<std::optional<std::string>(std::string_view platformName)>;

}  // namespace cartavo::data

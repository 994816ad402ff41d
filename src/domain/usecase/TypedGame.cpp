#include "domain/usecase/TypedGame.h"

#include <string>

#include "util/text/Unicode.h"

namespace cartavo::domain {

RecognizedGame typedGame(std::string_view title, std::string_view platform) {
    const std::string_view trimmedPlatform = util::trim(platform);
    return RecognizedGame{
        .title = std::string(util::trim(title)),
        .platform = trimmedPlatform.empty() ? std::string("Unknown") : std::string(trimmedPlatform),
        .confidence = USER_ENTERED_CONFIDENCE};
}

}  // namespace cartavo::domain

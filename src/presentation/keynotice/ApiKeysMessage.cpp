#include "presentation/keynotice/ApiKeysMessage.h"

namespace cartavo::presentation {

std::optional<std::string> apiKeysMessage(const domain::ApiKeysStatus& status,
                                          const i18n::AppStrings& strings) {
    const auto* unavailable = std::get_if<domain::Unavailable>(&status);
    if (unavailable == nullptr) return std::nullopt;
    const i18n::ScreenStrings& screens = strings.screens();
    const bool retrying = unavailable->retrying;
    switch (unavailable->problem) {
        case domain::ApiKeysProblem::NOT_SET_UP: return std::string(screens.keysNotSetUp());
        case domain::ApiKeysProblem::OFFLINE:
            return screens.keysUnavailable(screens.keysOffline(), retrying);
        case domain::ApiKeysProblem::ACCESS_DENIED:
            return screens.keysUnavailable(screens.keysAccessDenied(), retrying);
        case domain::ApiKeysProblem::MISSING:
            return screens.keysUnavailable(screens.keysMissing(), retrying);
        case domain::ApiKeysProblem::SERVER: break;
    }
    return screens.keysUnavailable(screens.keysServerError(), retrying);
}

}  // namespace cartavo::presentation

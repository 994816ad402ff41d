#include "presentation/onboarding/OnboardingPages.h"

namespace cartavo::presentation {

std::vector<OnboardingPage> onboardingPages(bool hasCamera, const i18n::ScreenStrings& texts) {
    auto page = [](const char* picture, std::string_view title, std::string_view body,
                   bool isBadge) {
        return OnboardingPage{std::string(picture), std::string(title), std::string(body), isBadge};
    };
    return {
        page("app_badge", texts.welcomeTitle(), texts.welcomeBody(), true),
        hasCamera ? page("ic_camera", texts.scanTitle(), texts.scanBody(), false)
                  : page("ic_search", texts.searchTitle(), texts.searchBody(), false),
        page("ic_gamepad", texts.ownTitle(), texts.ownBody(), false),
    };
}

}  // namespace cartavo::presentation

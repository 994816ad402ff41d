#pragma once

#include <string>
#include <vector>

#include "i18n/screens/ScreenStrings.h"

namespace cartavo::presentation {

/// One page of the first run's introduction.
struct OnboardingPage {
    /// The name of a shipped drawable ("ic_camera").
    std::string picture;
    std::string title;
    std::string body;
    /// The picture shows as it is; otherwise it is an icon in a coloured circle.
    bool isBadge = false;

    bool operator==(const OnboardingPage&) const = default;
};

/// The three pages: welcome, then scanning (or, without a camera, searching), then the
/// collection, in the given texts.
[[nodiscard]] std::vector<OnboardingPage> onboardingPages(bool hasCamera,
                                                          const i18n::ScreenStrings& texts);

}  // namespace cartavo::presentation

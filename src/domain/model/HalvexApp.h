#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cartavo::domain {

/// One entry of the maker's list of apps, with the latest and lowest supported version of each
/// platform.
struct HalvexApp {
    /// Bundle or package identifier.
    std::string id;
    std::string title;
    /// Display version of the latest release.
    std::optional<std::string> version;
    /// Latest Android version code.
    int32_t versionCode = 0;
    std::optional<std::string> pageUrl;
    /// Download link of the Android release.
    std::optional<std::string> downloadUrl;
    std::optional<std::string> iconUrl;
    /// Shown in the list of the maker's apps.
    bool listed = false;
    /// Lowest Android version code still supported.
    int32_t minVersionCode = 0;
    /// Every older installation must update, on both platforms.
    bool forceUpdate = false;
    int32_t iosVersionCode = 0;
    int32_t iosMinVersionCode = 0;
    /// Download link of the iOS release.
    std::optional<std::string> ipaUrl;

    /// Whether `appId` is this app: equal to `id`, or `id` followed by "." and more.
    [[nodiscard]] bool isApp(std::string_view appId) const noexcept;

    bool operator==(const HalvexApp&) const = default;
};

}  // namespace cartavo::domain

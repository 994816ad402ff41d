#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cartavo::data {

/// Addresses of IGDB's images, from the image identifiers the catalog stores for covers and
/// screenshots. Pure functions; any thread; never throw but std::bad_alloc.
struct IgdbImageUrl {
    /// IGDB's image service, scheme and host.
    static constexpr std::string_view BASE = "https://images.igdb.com";

    /// The small cover (lists), none for none or a blank identifier.
    [[nodiscard]] static std::optional<std::string> coverSmall(
        const std::optional<std::string>& imageId);
    /// The big cover.
    [[nodiscard]] static std::optional<std::string> coverBig(
        const std::optional<std::string>& imageId);
    /// The medium screenshot.
    [[nodiscard]] static std::optional<std::string> screenshot(
        const std::optional<std::string>& imageId);
};

}  // namespace cartavo::data

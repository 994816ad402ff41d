#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cartavo::domain {

/// Addresses of images of the IGDB image service, by image identifier and size. Pure; safe from
/// any thread.
class IgdbImageUrl {
public:
    /// The image service; every address starts with it.
    static constexpr std::string_view BASE_URL = "https://images.igdb.com";

    /// The small cover ("t_cover_small"), for list thumbnails; none for a missing or blank id.
    [[nodiscard]] static std::optional<std::string> coverSmall(
        const std::optional<std::string>& imageId);
    /// The large cover ("t_cover_big").
    [[nodiscard]] static std::optional<std::string> coverBig(
        const std::optional<std::string>& imageId);
    /// A screenshot ("t_screenshot_med").
    [[nodiscard]] static std::optional<std::string> screenshot(
        const std::optional<std::string>& imageId);

private:
    [[nodiscard]] static std::optional<std::string> of(std::string_view size,
                                                       const std::optional<std::string>& imageId);
};

}  // namespace cartavo::domain

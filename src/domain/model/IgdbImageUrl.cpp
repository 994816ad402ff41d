#include "domain/model/IgdbImageUrl.h"

#include "util/text/Unicode.h"

namespace cartavo::domain {

std::optional<std::string> IgdbImageUrl::coverSmall(const std::optional<std::string>& imageId) {
    return of("t_cover_small", imageId);
}

std::optional<std::string> IgdbImageUrl::coverBig(const std::optional<std::string>& imageId) {
    return of("t_cover_big", imageId);
}

std::optional<std::string> IgdbImageUrl::screenshot(const std::optional<std::string>& imageId) {
    return of("t_screenshot_med", imageId);
}

std::optional<std::string> IgdbImageUrl::of(std::string_view size,
                                            const std::optional<std::string>& imageId) {
    if (!imageId || util::isBlank(*imageId)) return std::nullopt;
    std::string url(BASE_URL);
    url.append("/igdb/image/upload/").append(size).append("/").append(*imageId).append(".jpg");
    return url;
}

}  // namespace cartavo::domain

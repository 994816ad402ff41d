#include "data/igdb/IgdbImageUrl.h"

#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

// The identifier goes in as it is: not trimmed, not escaped.
std::optional<std::string> address(std::string_view size, const std::optional<std::string>& id) {
    if (!id || util::isBlank(*id)) return std::nullopt;
    std::string url(IgdbImageUrl::BASE);
    url += "/igdb/image/upload/";
    url += size;
    url += '/';
    url += *id;
    url += ".jpg";
    return url;
}

}  // namespace

std::optional<std::string> IgdbImageUrl::coverSmall(const std::optional<std::string>& imageId) {
    return address("t_cover_small", imageId);
}

std::optional<std::string> IgdbImageUrl::coverBig(const std::optional<std::string>& imageId) {
    return address("t_cover_big", imageId);
}

std::optional<std::string> IgdbImageUrl::screenshot(const std::optional<std::string>& imageId) {
    return address("t_screenshot_med", imageId);
}

}  // namespace cartavo::data

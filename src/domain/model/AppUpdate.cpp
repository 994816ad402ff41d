#include "domain/model/AppUpdate.h"

#include <algorithm>

namespace cartavo::domain {

std::optional<AppUpdate> findUpdate(const std::vector<HalvexApp>& apps, std::string_view ownId,
                                    int32_t ownVersionCode, AppRelease release) {
    auto entry =
        std::find_if(apps.begin(), apps.end(), [&](const HalvexApp& a) { return a.id == ownId; });
    if (entry == apps.end()) {
        entry = std::find_if(apps.begin(), apps.end(),
                             [&](const HalvexApp& a) { return a.isApp(ownId); });
    }
    if (entry == apps.end()) return std::nullopt;

    const bool ios = release == AppRelease::IOS;
    const int32_t latest = ios ? entry->iosVersionCode : entry->versionCode;
    const int32_t minimum = ios ? entry->iosMinVersionCode : entry->minVersionCode;
    const std::optional<std::string>& link = ios ? entry->ipaUrl : entry->downloadUrl;
    if (latest <= ownVersionCode) return std::nullopt;

    const std::optional<std::string>& url = link ? link : entry->pageUrl;
    if (!url) return std::nullopt;
    return AppUpdate{
        .versionCode = latest,
        .version = entry->version,
        .url = *url,
        .required = ownVersionCode < minimum || entry->forceUpdate,
    };
}

}  // namespace cartavo::domain

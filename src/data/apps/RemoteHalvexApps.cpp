#include "data/apps/RemoteHalvexApps.h"

#include <stdexcept>
#include <utility>

#include "data/apps/AppsListJson.h"
#include "data/network/HttpException.h"
#include "util/json/AppJson.h"
#include "util/text/Unicode.h"

namespace cartavo::data {

namespace {

std::optional<std::string> trimmedText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string_view trimmed = util::trim(*text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

}  // namespace

RemoteHalvexApps::RemoteHalvexApps(const HttpClient& client, std::string url)
    : client_(client), url_(std::move(url)) {}

std::optional<std::vector<domain::HalvexApp>> RemoteHalvexApps::cached() {
    std::shared_ptr<const std::vector<domain::HalvexApp>> list;
    {
        const std::lock_guard lock(mutex_);
        list = cached_;
    }
    if (!list) return std::nullopt;
    return *list;
}

std::vector<domain::HalvexApp> RemoteHalvexApps::parse(std::string_view text) {
    const auto entries = util::AppJson::decode<std::vector<AppsListJson::Entry>>(text);
    std::vector<domain::HalvexApp> apps;
    apps.reserve(entries.size());
    for (const AppsListJson::Entry& entry : entries) {
        std::optional<std::string> id = trimmedText(entry.applicationId);
        if (!id) continue;
        std::string title = trimmedText(entry.title).value_or(*id);
        apps.push_back(domain::HalvexApp{
            .id = std::move(*id),
            .title = std::move(title),
            .version = trimmedText(entry.version),
            .versionCode = entry.versionCode,
            .pageUrl = AppsListJson::trustedUrl(entry.webUrl),
            .downloadUrl = AppsListJson::trustedUrl(entry.apkUrl),
            .iconUrl = AppsListJson::trustedUrl(entry.imageUrl),
            .listed = entry.showApp,
            .minVersionCode = entry.minVersionCode,
            .forceUpdate = entry.forceUpdate,
            .iosVersionCode = entry.iosVersionCode,
            .iosMinVersionCode = entry.iosMinVersionCode,
            .ipaUrl = AppsListJson::trustedUrl(entry.ipaUrl),
        });
    }
    return apps;
}

domain::AppsLoad RemoteHalvexApps::load() {
    HttpResponse response;
    try {
        response = client_.execute(HttpRequest::get(url_));
    } catch (const HttpException&) {
        return domain::AppsLoadFailed{domain::AppsProblem::CONNECTION};
    } catch (const std::invalid_argument&) {
        // An address the client cannot use.
        return domain::AppsLoadFailed{domain::AppsProblem::CONNECTION};
    } catch (const HttpBodyTooLargeException&) {
        return domain::AppsLoadFailed{domain::AppsProblem::SERVER};
    }
    if (!response.isSuccess()) return domain::AppsLoadFailed{domain::AppsProblem::SERVER};

    std::vector<domain::HalvexApp> apps;
    try {
        apps = parse(response.text());
    } catch (const std::exception&) {
        return domain::AppsLoadFailed{domain::AppsProblem::SERVER};
    }
    auto published = std::make_shared<const std::vector<domain::HalvexApp>>(apps);
    {
        const std::lock_guard lock(mutex_);
        cached_ = std::move(published);
    }
    return domain::AppsLoaded{std::move(apps)};
}

}  // namespace cartavo::data

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// The maker's apps document as it is read: one JSON array of these entries, read leniently with
/// AppJson (unknown keys skipped, null as missing, quoted numbers and Booleans accepted). Every
/// key may be missing.
struct AppsListJson {
    /// The bare lower-case domain of the maker's web site; http links under it are upgraded.
    static constexpr std::string_view MAKER_DOMAIN = "halvex.com";

    struct Entry {
        std::optional<std::string> applicationId;
        std::optional<std::string> title;
        int32_t versionCode = 0;
        std::optional<std::string> version;
        std::optional<std::string> webUrl;
        std::optional<std::string> apkUrl;
        std::optional<std::string> imageUrl;
        bool showApp = false;
        int32_t minVersionCode = 0;
        bool forceUpdate = false;
        int32_t iosVersionCode = 0;
        int32_t iosMinVersionCode = 0;
        std::optional<std::string> ipaUrl;

        bool operator==(const Entry&) const = default;
    };

    /// A link from the document made safe, or none: surrounding white space goes, "https" links
    /// are kept (scheme written in lower case), "http" links whose host is the maker's domain or
    /// one under it are upgraded to "https"; everything else, and a link without a host, gives
    /// none. The host is the real one of the address: user information before an "@" and a port
    /// are not part of it. Apart from the scheme the link stays exactly as written. Pure.
    [[nodiscard]] static std::optional<std::string> trustedUrl(
        const std::optional<std::string>& link);
};

constexpr auto jsonFields(util::JsonTag<AppsListJson::Entry> /*unused*/) {
    using E = AppsListJson::Entry;
    return util::json::fields(
        util::json::field("applicationId", &E::applicationId),
        util::json::field("title", &E::title), util::json::field("versionCode", &E::versionCode),
        util::json::field("version", &E::version), util::json::field("webUrl", &E::webUrl),
        util::json::field("apkUrl", &E::apkUrl), util::json::field("imageUrl", &E::imageUrl),
        util::json::field("showApp", &E::showApp),
        util::json::field("minVersionCode", &E::minVersionCode),
        util::json::field("forceUpdate", &E::forceUpdate),
        util::json::field("iosVersionCode", &E::iosVersionCode),
        util::json::field("iosMinVersionCode", &E::iosMinVersionCode),
        util::json::field("ipaUrl", &E::ipaUrl));
}

}  // namespace cartavo::data

#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/network/HttpClient.h"
#include "domain/repository/HalvexAppsRepository.h"

namespace cartavo::data {

/// The maker's apps list from the document on the maker's web site, fetched with the shared HTTP
/// client. Only safe links survive (AppsListJson::trustedUrl); entries without an identifier are
/// dropped. The last good list is kept in memory for the process.
///
/// Threads: load blocks (any thread but the UI thread) and may run on several threads at once;
/// each returns its own result and the last successful one to finish becomes `cached`. `cached`
/// is a cheap call from any thread and hands out a whole list, never a part.
///
/// Errors: load never throws for network, status or document faults; they come back as
/// AppsLoadFailed (CONNECTION when no answer came, SERVER for an error status or a document that
/// does not read). A failure leaves `cached` as it was. Cancelling the calling task ends load
/// with util::Cancelled and leaves `cached` as it was. Nothing is retried or logged here.
class RemoteHalvexApps final : public domain::HalvexAppsRepository {
public:
    /// The document on the maker's web site.
    static constexpr std::string_view APPS_URL =
        "https://www.halvex.com/app/api/v1/appVersion.json";

    /// `client` must outlive this object.
    RemoteHalvexApps(const HttpClient& client, std::string url);

    std::optional<std::vector<domain::HalvexApp>> cached() override;
    domain::AppsLoad load() override;

    /// The list a document's text gives; throws util::JsonException when it is not such a
    /// document.
    [[nodiscard]] static std::vector<domain::HalvexApp> parse(std::string_view text);

private:
    const HttpClient& client_;
    std::string url_;
    std::mutex mutex_;
    std::shared_ptr<const std::vector<domain::HalvexApp>> cached_;
};

}  // namespace cartavo::data

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/AppRelease.h"
#include "domain/model/HalvexApp.h"

namespace cartavo::domain {

/// An offered update of this app.
struct AppUpdate {
    int32_t versionCode = 0;
    /// Display version.
    std::optional<std::string> version;
    /// Where to get it.
    std::string url;
    /// The installed version may no longer be used without updating.
    bool required = false;

    bool operator==(const AppUpdate&) const = default;
};

/// The update this installation should offer, if any: this app's entry (exact identifier first,
/// then `isApp`), the release's fields, a newer version code and a link (the platform's, else
/// the page). Required below the minimum or when the entry forces updates.
[[nodiscard]] std::optional<AppUpdate> findUpdate(const std::vector<HalvexApp>& apps,
                                                  std::string_view ownId, int32_t ownVersionCode,
                                                  AppRelease release);

}  // namespace cartavo::domain

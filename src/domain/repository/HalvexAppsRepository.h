#pragma once

#include <optional>
#include <vector>

#include "domain/model/HalvexApp.h"
#include "domain/repository/AppsLoad.h"

namespace cartavo::domain {

/// The maker's list of apps.
class HalvexAppsRepository {
public:
    virtual ~HalvexAppsRepository() = default;

    /// The list of the last successful load in this process; none before one. A plain call from
    /// any thread that does not fail.
    [[nodiscard]] virtual std::optional<std::vector<HalvexApp>> cached() = 0;
    /// Fetches the current list; on success it becomes `cached`, otherwise `cached` stays as it
    /// was. Failures come back as AppsLoadFailed, never as exceptions; cancellation still throws
    /// util::Cancelled. Blocks; any thread but the UI thread.
    [[nodiscard]] virtual AppsLoad load() = 0;
};

}  // namespace cartavo::domain

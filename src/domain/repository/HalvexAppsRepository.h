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

    /// The list of the last successful load in this process; none before one. A plain call.
    [[nodiscard]] virtual std::optional<std::vector<HalvexApp>> cached() = 0;
    /// Fetches the current list; on success it becomes `cached`. Failures come back as
    /// AppsLoadFailed, never as exceptions; cancellation still throws util::Cancelled. Blocks.
    [[nodiscard]] virtual AppsLoad load() = 0;
};

}  // namespace cartavo::domain

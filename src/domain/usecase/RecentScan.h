#pragma once

#include <string>

#include "domain/model/ScannedGame.h"

namespace cartavo::domain {

/// One scan of the recent-scans list.
struct RecentScan {
    ScannedGame scan;
    /// Some owned item links to the scan.
    bool owned = false;
    /// The scan has no price snapshot and waits for a price.
    bool awaitingPrice = false;

    bool operator==(const RecentScan&) const = default;
};

/// "RecentScan(scan=ScannedGame(...), owned=true, awaitingPrice=false)".
[[nodiscard]] std::string toString(const RecentScan& r);

}  // namespace cartavo::domain

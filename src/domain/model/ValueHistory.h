#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "domain/model/OwnedItem.h"
#include "domain/model/ValueChange.h"
#include "domain/model/ValuePoint.h"
#include "domain/model/ValueTrend.h"
#include "util/time/LocalDate.h"

namespace cartavo::domain {

/// The rules that derive changes and trends from the daily values of owned items. Each item's
/// points are expected oldest first, as storage delivers them; nothing is sorted or merged.
/// Products and sums are taken exactly and clamped, so no amount can overflow.
struct ValueHistory {
    static constexpr int32_t TREND_DAYS = 30;

    /// The change of the item's value since its first point in its value currency; none with
    /// fewer than two such points. The current value (or, without one, the last point's) stands
    /// on the last day.
    [[nodiscard]] static std::optional<ValueChange> changeOf(
        const OwnedItem& item, const std::vector<ValuePoint>& history);

    /// The daily totals of the items valued in `currency`, from the later of their oldest point
    /// and today - `days`, to today; none when there is no point or fewer than two days. On days
    /// before an item's first point its first value counts; today its current value.
    [[nodiscard]] static std::optional<ValueTrend> trend(
        const std::vector<OwnedItem>& items,
        const std::map<int64_t, std::vector<ValuePoint>>& history, util::LocalDate today,
        int32_t days, std::string_view currency);
};

}  // namespace cartavo::domain

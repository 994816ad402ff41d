#include "domain/model/ValueHistory.h"

#include <algorithm>

#include "util/CheckedMath.h"

namespace cartavo::domain {
namespace {

using util::Int128;

std::vector<ValuePoint> inCurrency(const std::vector<ValuePoint>& points,
                                   std::string_view currency) {
    std::vector<ValuePoint> kept;
    for (const ValuePoint& p : points) {
        if (p.currency == currency) kept.push_back(p);
    }
    return kept;
}

// One valued item's points in the trend's currency, as far as the window needs them: those on
// its days, and the last one on or before its first day; oldest first, as (epoch day, cents).
// Copying or searching a whole year of points for every item and day made one change of a
// large collection cost many frames.
struct ValuedItem {
    const OwnedItem* item;
    const std::vector<ValuePoint>* all = nullptr;
    std::vector<std::pair<int64_t, int64_t>> points;
    /// The value of its first point in the currency, which holds on the days before it.
    int64_t firstValue = 0;
};

}  // namespace

std::optional<ValueChange> ValueHistory::changeOf(const OwnedItem& item,
                                                  const std::vector<ValuePoint>& history) {
    std::vector<ValuePoint> points = inCurrency(history, item.valueCurrency);
    if (points.size() < 2) return std::nullopt;
    const int64_t current = item.valueCents.value_or(points.back().valueCents);
    const Int128 change =
        (static_cast<Int128>(current) - points.front().valueCents) * item.quantity;
    ValueChange result{
        .since = points.front().day,
        .changeCents = util::saturatingNarrow(change),
        .currency = item.valueCurrency,
    };
    points.back().valueCents = current;
    result.points = std::move(points);
    return result;
}

std::optional<ValueTrend> ValueHistory::trend(
    const std::vector<OwnedItem>& items, const std::map<int64_t, std::vector<ValuePoint>>& history,
    util::LocalDate today, int32_t days, std::string_view currency) {
    std::vector<ValuedItem> valued;
    std::optional<int64_t> first;
    for (const OwnedItem& item : items) {
        if (!item.isValuedIn(currency)) continue;
        ValuedItem v{.item = &item};
        if (auto it = history.find(item.id); it != history.end()) {
            const auto oldest =
                std::find_if(it->second.begin(), it->second.end(),
                             [&](const ValuePoint& p) { return p.currency == currency; });
            if (oldest != it->second.end()) {
                v.all = &it->second;
                v.firstValue = oldest->valueCents;
                const int64_t day = oldest->day.toEpochDay();
                first = first ? std::min(*first, day) : day;
            }
        }
        valued.push_back(std::move(v));
    }
    if (!first) return std::nullopt;

    const int64_t todayDay = today.toEpochDay();
    const int64_t start = std::max(*first, todayDay - days);
    if (start >= todayDay) return std::nullopt;

    for (ValuedItem& v : valued) {
        if (v.all == nullptr) continue;
        for (auto it = v.all->rbegin(); it != v.all->rend(); ++it) {
            if (it->currency != currency) continue;
            const int64_t day = it->day.toEpochDay();
            v.points.emplace_back(day, it->valueCents);
            if (day <= start) break;
        }
        std::reverse(v.points.begin(), v.points.end());
    }

    // Each item's value on each earlier day is its last point on or before that day, before its
    // first point that point's value, and without points its current value; today it is the
    // current value. The days go forward, so one cursor per item walks its points once.
    const auto dayCount = static_cast<size_t>(todayDay - start + 1);
    std::vector<Int128> sums(dayCount, 0);
    for (const ValuedItem& v : valued) {
        const Int128 quantity = v.item->quantity;
        size_t next = 0;
        int64_t value = v.all == nullptr ? *v.item->valueCents : v.firstValue;
        for (size_t i = 0; i + 1 < dayCount; ++i) {
            const int64_t d = start + static_cast<int64_t>(i);
            while (next < v.points.size() && v.points[next].first <= d) {
                value = v.points[next++].second;
            }
            sums[i] += static_cast<Int128>(value) * quantity;
        }
        sums[dayCount - 1] += static_cast<Int128>(*v.item->valueCents) * quantity;
    }
    std::vector<int64_t> totals;
    totals.reserve(dayCount);
    for (const Int128 sum : sums) totals.push_back(util::saturatingNarrow(sum));
    const int64_t startCents = totals.front();
    const int64_t changeCents = util::saturatingSub(totals.back(), startCents);
    return ValueTrend{
        .since = util::LocalDate::fromEpochDay(start),
        .startCents = startCents,
        .changeCents = changeCents,
        .dailyTotalsCents = std::move(totals),
        .currency = std::string(currency),
    };
}

}  // namespace cartavo::domain

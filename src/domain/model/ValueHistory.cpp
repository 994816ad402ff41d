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

struct ValuedItem {
    const OwnedItem* item;
    std::vector<ValuePoint> points;
};

// An item's value on an earlier day than today: the last point on or before it, searched from
// the newest backwards; before the first point, the first point's value.
int64_t valueOn(const ValuedItem& v, int64_t epochDay) {
    if (v.points.empty()) return *v.item->valueCents;
    for (auto it = v.points.rbegin(); it != v.points.rend(); ++it) {
        if (it->day.toEpochDay() <= epochDay) return it->valueCents;
    }
    return v.points.front().valueCents;
}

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
        ValuedItem v{&item, {}};
        if (auto it = history.find(item.id); it != history.end()) {
            v.points = inCurrency(it->second, currency);
        }
        if (!v.points.empty()) {
            const int64_t day = v.points.front().day.toEpochDay();
            first = first ? std::min(*first, day) : day;
        }
        valued.push_back(std::move(v));
    }
    if (!first) return std::nullopt;

    const int64_t todayDay = today.toEpochDay();
    const int64_t start = std::max(*first, todayDay - days);
    if (start >= todayDay) return std::nullopt;

    std::vector<int64_t> totals;
    totals.reserve(static_cast<size_t>(todayDay - start + 1));
    for (int64_t d = start; d <= todayDay; ++d) {
        Int128 total = 0;
        for (const ValuedItem& v : valued) {
            const int64_t value = d == todayDay ? *v.item->valueCents : valueOn(v, d);
            total += static_cast<Int128>(value) * v.item->quantity;
        }
        totals.push_back(util::saturatingNarrow(total));
    }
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

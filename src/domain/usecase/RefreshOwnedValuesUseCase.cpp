#include "domain/usecase/RefreshOwnedValuesUseCase.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "domain/model/Enums.h"
#include "domain/model/GamePricing.h"
#include "domain/model/Market.h"
#include "domain/model/Source.h"
#include "domain/pricing/PriceAnalyzer.h"
#include "util/concurrent/CurrentTask.h"
#include "util/text/Unicode.h"

namespace cartavo::domain {
namespace {

using GroupKey =
    std::tuple<std::string, std::string, std::optional<std::string>, std::optional<std::string>>;

// The items of each distinct game, groups in the order of their first items.
std::vector<std::vector<const OwnedItem*>> groupsOf(const std::vector<OwnedItem>& items) {
    std::vector<std::vector<const OwnedItem*>> groups;
    std::map<GroupKey, size_t> index;
    for (const OwnedItem& item : items) {
        GroupKey key{util::lowercase(item.title), util::lowercase(item.platform), item.region,
                     item.barcode};
        const auto [it, inserted] = index.try_emplace(std::move(key), groups.size());
        if (inserted) groups.emplace_back();
        groups[it->second].push_back(&item);
    }
    return groups;
}

bool noSourceConfigured(const GamePricing& pricing) {
    return std::all_of(entries<Source>.begin(), entries<Source>.end(),
                       [&](Source s) { return pricing.notConfigured.contains(s); });
}

// Some configured source came back without a failure.
bool someSourceAnswered(const GamePricing& pricing) {
    return std::any_of(entries<Source>.begin(), entries<Source>.end(), [&](Source s) {
        return !pricing.notConfigured.contains(s)
               && std::none_of(pricing.failures.begin(), pricing.failures.end(),
                               [&](const PricingFailure& f) { return f.source == s; });
    });
}

}  // namespace

bool RefreshOwnedValuesUseCase::isDue() const {
    const std::optional<util::Instant> last = log_.lastRefreshedAt();
    if (!last) return true;
    const util::TimeZone zone = timeZone_.current();
    return zone.localDate(*last) != zone.localDate(clock_.now());
}

ValueRefreshOutcome RefreshOwnedValuesUseCase::invoke(const std::vector<OwnedItem>& items,
                                                      const Progress& onProgress) const {
    const auto total = static_cast<int32_t>(items.size());
    const uint64_t clearsAtStart = log_.clearCount();
    int32_t done = 0;
    int32_t valued = 0;
    bool answered = false;
    std::optional<Market> pricedIn;
    bool marketChanged = false;
    for (const auto& group : groupsOf(items)) {
        util::checkCancelled();
        onProgress(done, total);
        const OwnedItem& first = *group.front();
        GamePricing pricing = pricing_.pricesFor(RecognizedGame{.title = first.title,
                                                                .platform = first.platform,
                                                                .region = first.region,
                                                                .confidence = 1.0f},
                                                 first.barcode);
        if (noSourceConfigured(pricing)) return NoPriceSources{};
        if (pricing.limited()) return Limited{.valued = valued, .total = total};
        answered = answered || someSourceAnswered(pricing);

        const Market market = pricing.market;
        marketChanged = marketChanged || (pricedIn && *pricedIn != market);
        pricedIn = market;
        const PriceAnalysis analysis =
            PriceAnalyzer::analyze(std::move(pricing), pricingPolicy(market));
        const std::string currency(analysis.currency());
        for (const OwnedItem* item : group) {
            const ConditionPricing* entry = analysis.get(item->condition);
            if (entry == nullptr || !entry->suggestion) continue;
            owned_.updateValue(item->id, entry->suggestion->listCents, currency);
            ++valued;
        }
        done += static_cast<int32_t>(group.size());
    }
    onProgress(total, total);
    if (total > 0 && !answered) return SourcesFailed{.total = total};
    // Values in two markets, or a clear since the start, make this run no day's refresh.
    if (answered && !marketChanged) (void)log_.recordRefresh(clock_.now(), clearsAtStart);
    return Updated{.valued = valued, .total = total};
}

}  // namespace cartavo::domain

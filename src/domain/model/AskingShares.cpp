#include "domain/model/AskingShares.h"

#include <algorithm>

#include "util/CheckedMath.h"

namespace cartavo::domain {

using util::Int128;

std::optional<int64_t> AskingShares::get(int64_t scanId) const noexcept {
    for (const auto& [id, cents] : entries) {
        if (id == scanId) return cents;
    }
    return std::nullopt;
}

AskingShares shareOfAsking(int64_t askingCents, const std::vector<ScannedGame>& games,
                           std::string_view currency) {
    if (games.empty() || askingCents < 0) return {};

    // Priced value per scan, first position kept for a repeated identifier, later value taken.
    std::vector<std::pair<int64_t, std::optional<int64_t>>> priced;
    priced.reserve(games.size());
    for (const ScannedGame& g : games) {
        std::optional<int64_t> value;
        if (g.priceSnapshot && g.priceSnapshot->currency == currency) {
            value = g.priceSnapshot->cents;
        }
        auto it = std::find_if(priced.begin(), priced.end(),
                               [&](const auto& p) { return p.first == g.id; });
        if (it == priced.end()) {
            priced.emplace_back(g.id, value);
        } else {
            it->second = value;
        }
    }

    struct Weighted {
        int64_t id;
        int64_t share;
        Int128 remainder;
    };
    const bool anyPositive =
        std::any_of(priced.begin(), priced.end(), [](const auto& p) { return p.second > 0; });
    std::vector<std::pair<int64_t, int64_t>> weights;  // id, weight
    for (const auto& [id, value] : priced) {
        if (!anyPositive) {
            weights.emplace_back(id, 1);
        } else if (value > 0) {
            weights.emplace_back(id, *value);
        }
    }

    Int128 totalWeight = 0;
    for (const auto& w : weights) totalWeight += w.second;

    std::vector<Weighted> shares;
    shares.reserve(weights.size());
    Int128 allotted = 0;
    for (const auto& [id, weight] : weights) {
        const Int128 product = static_cast<Int128>(weight) * askingCents;
        // weight <= totalWeight, so the floor share never exceeds askingCents.
        const auto share = static_cast<int64_t>(product / totalWeight);
        shares.push_back({id, share, product % totalWeight});
        allotted += share;
    }

    std::vector<size_t> order(shares.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return shares[a].remainder > shares[b].remainder; });
    // 0 <= leftover < number of weighted games; each game below gets at most one more cent.
    const auto leftover = static_cast<size_t>(static_cast<Int128>(askingCents) - allotted);
    for (size_t k = 0; k < leftover; ++k) ++shares[order[k]].share;

    AskingShares result;
    result.entries.reserve(shares.size());
    for (const Weighted& s : shares) result.entries.emplace_back(s.id, s.share);
    return result;
}

}  // namespace cartavo::domain

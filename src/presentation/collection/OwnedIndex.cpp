#include "presentation/collection/OwnedIndex.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::presentation {

OwnedIndex::OwnedIndex(std::vector<domain::OwnedItem> items) : items_(std::move(items)) {
    keys_.reserve(items_.size());
    for (const auto& item : items_) {
        keys_.push_back(Keys{.title = util::lowercase(item.title),
                             .notes = item.notes ? util::lowercase(*item.notes) : std::string(),
                             .platform = util::lowercase(item.platform),
                             .console = consoleId(item)});
    }
}

std::vector<std::size_t> OwnedIndex::apply(const OwnFilters& filters,
                                           std::string_view currency) const {
    const std::string query = util::lowercase(util::trim(filters.query));
    std::vector<std::size_t> kept;
    kept.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Keys& keys = keys_[i];
        if (filters.console && *filters.console != keys.console) continue;
        if (!query.empty() && keys.title.find(query) == std::string::npos
            && (!items_[i].notes || keys.notes.find(query) == std::string::npos)) {
            continue;
        }
        kept.push_back(i);
    }

    const auto byTitle = [&](std::size_t a, std::size_t b) {
        return util::compareUtf16(keys_[a].title, keys_[b].title);
    };
    switch (filters.sort) {
        case OwnSort::VALUE: {
            // Rank: 0 valued in the market's currency, 1 valued in another, 2 without a value.
            const auto rank = [&](std::size_t i) {
                const auto& item = items_[i];
                if (!item.valueCents) return 2;
                return item.valueCurrency == currency ? 0 : 1;
            };
            std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
                const int rankA = rank(a);
                const int rankB = rank(b);
                if (rankA != rankB) return rankA < rankB;
                if (rankA == 1 && items_[a].valueCurrency != items_[b].valueCurrency) {
                    return items_[a].valueCurrency < items_[b].valueCurrency;
                }
                if (rankA != 2) {
                    const int64_t totalA = *items_[a].totalValueCents();
                    const int64_t totalB = *items_[b].totalValueCents();
                    if (totalA != totalB) return totalA > totalB;
                }
                return byTitle(a, b) < 0;
            });
            break;
        }
        case OwnSort::RECENT:
            std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
                return items_[b].addedAt < items_[a].addedAt;
            });
            break;
        case OwnSort::TITLE:
            std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
                const int titles = byTitle(a, b);
                if (titles != 0) return titles < 0;
                return util::compareUtf16(keys_[a].platform, keys_[b].platform) < 0;
            });
            break;
    }
    return kept;
}

}  // namespace cartavo::presentation

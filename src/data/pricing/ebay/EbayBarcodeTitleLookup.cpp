#include "data/pricing/ebay/EbayBarcodeTitleLookup.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "util/concurrent/Cancelled.h"
#include "util/text/Unicode.h"

namespace cartavo::data {

std::vector<std::string> EbayBarcodeTitleLookup::titlesFor(const std::string& gtin) {
    if (!ebay_.auth().isConfigured()) return {};
    const std::optional<EbayBrowseResponse> answer = util::orFallback(
        [&] { return std::optional(ebay_.search(std::nullopt, gtin)); }, std::nullopt);
    if (!answer) return {};

    std::vector<std::string> titles;
    std::unordered_set<std::string> seen;
    const std::size_t looked = std::min(answer->itemSummaries.size(), LISTINGS_LOOKED_AT);
    for (std::size_t i = 0; i < looked && titles.size() < MAX_TITLES; ++i) {
        const std::optional<std::string>& title = answer->itemSummaries[i].title;
        if (!title) continue;
        const std::string_view trimmed = util::trim(*title);
        if (trimmed.empty()) continue;
        if (seen.insert(util::lowercase(trimmed)).second) titles.emplace_back(trimmed);
    }
    return titles;
}

}  // namespace cartavo::data

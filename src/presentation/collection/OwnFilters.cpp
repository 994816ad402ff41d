#include "presentation/collection/OwnFilters.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

#include "i18n/Strings.h"
#include "presentation/collection/OwnedIndex.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::presentation {

std::string label(OwnSort sort) {
    const auto& own = i18n::Strings::instance().current().own();
    switch (sort) {
        case OwnSort::VALUE: return std::string(own.sortValue());
        case OwnSort::RECENT: return std::string(own.sortRecent());
        case OwnSort::TITLE: return std::string(own.sortTitle());
    }
    return {};
}

std::string_view nameOf(OwnSort sort) noexcept {
    switch (sort) {
        case OwnSort::VALUE: return "VALUE";
        case OwnSort::RECENT: return "RECENT";
        case OwnSort::TITLE: return "TITLE";
    }
    return {};
}

std::optional<OwnSort> sortNamed(std::string_view name) noexcept {
    for (const OwnSort sort : OWN_SORTS) {
        if (nameOf(sort) == name) return sort;
    }
    return std::nullopt;
}

std::string consoleId(const domain::OwnedItem& item) {
    if (item.platformKey) return *item.platformKey;
    return util::lowercase(util::trim(item.platform));
}

std::vector<ConsoleFilter> consoleFilters(std::span<const domain::OwnedItem> items) {
    struct Group {
        std::string id;
        int64_t copies = 0;
        // Console texts in the order they first occur, with how many entries carry each.
        std::vector<std::pair<std::string_view, int32_t>> names;
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> indexOf;
    for (const auto& item : items) {
        std::string id = consoleId(item);
        auto [at, added] = indexOf.try_emplace(id, groups.size());
        if (added) groups.push_back(Group{.id = std::move(id)});
        Group& group = groups[at->second];
        group.copies += item.quantity;
        auto name = std::find_if(group.names.begin(), group.names.end(),
                                 [&](const auto& entry) { return entry.first == item.platform; });
        if (name == group.names.end()) {
            group.names.emplace_back(item.platform, 1);
        } else {
            ++name->second;
        }
    }

    std::vector<ConsoleFilter> chips;
    std::vector<std::string> lowered;
    chips.reserve(groups.size());
    for (const auto& group : groups) {
        // max_element keeps the first of equals, which is the text that occurs first.
        const auto name =
            std::max_element(group.names.begin(), group.names.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        const int64_t limit = std::numeric_limits<int32_t>::max();
        chips.push_back(ConsoleFilter{
            .id = group.id,
            .name = std::string(name->first),
            .count = static_cast<int32_t>(std::clamp<int64_t>(group.copies, -limit - 1, limit))});
        lowered.push_back(util::lowercase(name->first));
    }
    std::vector<std::size_t> order(chips.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (chips[a].count != chips[b].count) return chips[a].count > chips[b].count;
        return util::compareUtf16(lowered[a], lowered[b]) < 0;
    });
    std::vector<ConsoleFilter> sorted;
    sorted.reserve(chips.size());
    for (const std::size_t i : order) sorted.push_back(std::move(chips[i]));
    return sorted;
}

std::vector<domain::OwnedItem> applyFilters(std::span<const domain::OwnedItem> items,
                                            const OwnFilters& filters, std::string_view currency) {
    const OwnedIndex index(std::vector<domain::OwnedItem>(items.begin(), items.end()));
    std::vector<domain::OwnedItem> result;
    for (const std::size_t i : index.apply(filters, currency)) result.push_back(index.items()[i]);
    return result;
}

}  // namespace cartavo::presentation

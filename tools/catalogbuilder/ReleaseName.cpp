#include "catalogbuilder/ReleaseName.h"

#include <array>
#include <utility>
#include <vector>

namespace cartavo::tools {
namespace {

// The region names of the release lists and their keys.
// clang-format off
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> REGIONS{{
    {"USA", "usa"}, {"Europe", "europe"}, {"Japan", "japan"}, {"World", "world"},
    {"Asia", "asia"}, {"Korea", "korea"}, {"Brazil", "brazil"}, {"Australia", "australia"},
    {"UK", "uk"}, {"United Kingdom", "uk"}, {"Canada", "canada"}, {"Germany", "germany"},
    {"France", "france"}, {"Spain", "spain"}, {"Italy", "italy"}, {"Netherlands", "netherlands"},
    {"Sweden", "sweden"}, {"Scandinavia", "scandinavia"}, {"China", "china"},
    {"Taiwan", "taiwan"}, {"Hong Kong", "hongkong"}, {"Russia", "russia"},
    {"Portugal", "portugal"}, {"Poland", "poland"}, {"Denmark", "denmark"},
    {"Finland", "finland"}, {"Norway", "norway"}, {"Austria", "austria"},
    {"Switzerland", "switzerland"}, {"Belgium", "belgium"}, {"Greece", "greece"},
    {"Ireland", "ireland"}, {"India", "india"}, {"Israel", "israel"}, {"Turkey", "turkey"},
    {"Mexico", "mexico"}, {"Peru", "peru"}, {"Argentina", "argentina"},
    {"Latin America", "latinamerica"}, {"New Zealand", "newzealand"},
    {"South Africa", "southafrica"}, {"United Arab Emirates", "uae"}, {"Croatia", "croatia"},
    {"Czech", "czech"}, {"Singapore", "singapore"}, {"Unknown", "unknown"},
}};
// clang-format on

std::optional<std::string_view> keyOfRegion(std::string_view name) {
    for (const auto& [region, key] : REGIONS) {
        if (region == name) return key;
    }
    return std::nullopt;
}

// The texts of the name's groups in parentheses, in order.
std::vector<std::string_view> groupsOf(std::string_view name) {
    std::vector<std::string_view> groups;
    size_t pos = 0;
    while (true) {
        const size_t open = name.find('(', pos);
        if (open == std::string_view::npos) break;
        const size_t close = name.find(')', open + 1);
        if (close == std::string_view::npos) break;
        groups.push_back(name.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return groups;
}

bool isAltFlag(std::string_view group) {
    if (group == "Alt") return true;
    if (!group.starts_with("Alt ") || group.size() == 4) return false;
    for (const char c : group.substr(4)) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ReleaseName::regionKeyOf(std::string_view regions) {
    std::string key;
    size_t start = 0;
    while (start <= regions.size()) {
        size_t end = regions.find(", ", start);
        if (end == std::string_view::npos) end = regions.size();
        const auto part = keyOfRegion(regions.substr(start, end - start));
        if (!part) return std::nullopt;
        if (!key.empty()) key += '-';
        key += *part;
        start = end + 2;
    }
    return key;
}

ReleaseName ReleaseName::parse(std::string_view name) {
    ReleaseName parsed;
    for (const std::string_view group : groupsOf(name)) {
        if (!parsed.regionKey) {
            if (auto key = regionKeyOf(group)) {
                parsed.regionKey = std::move(key);
                parsed.regionText = std::string(group);
                continue;
            }
        }
        if (!parsed.version && group.size() >= 2 && group[0] == 'v' && group[1] >= '0'
            && group[1] <= '9') {
            parsed.version = std::string(group);
        } else if (!parsed.revision && group.starts_with("Rev ") && group.size() > 4) {
            parsed.revision = std::string(group.substr(4));
        } else if (!parsed.withoutAlt && isAltFlag(group)) {
            // "Name (Europe) (Alt 1)" is a second dump of "Name (Europe)".
            const size_t at = name.find("(" + std::string(group) + ")");
            std::string twin(name.substr(0, at));
            while (!twin.empty() && twin.back() == ' ') twin.pop_back();
            twin.append(name.substr(at + group.size() + 2));
            parsed.withoutAlt = std::move(twin);
        }
    }
    return parsed;
}

}  // namespace cartavo::tools

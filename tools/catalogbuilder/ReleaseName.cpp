#include "catalogbuilder/ReleaseName.h"

#include <algorithm>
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

// The words that make a group the name of one file of a release of several: "(Track 02)",
// "(Disk B)", "(Program Disk)", "(Side3)", "(Tape 2 - Side 1)".
constexpr std::array<std::string_view, 12> PART_WORDS{
    "Track", "Disk", "Disc", "Disquette", "Side",  "Part",
    "Tape",  "Teil", "Vol.", "Cassette",  "Level", "Levels",
};

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool isPartLabel(std::string_view group) {
    size_t start = 0;
    while (start < group.size()) {
        size_t end = group.find(' ', start);
        if (end == std::string_view::npos) end = group.size();
        std::string_view word = group.substr(start, end - start);
        while (!word.empty() && isDigit(word.back())) word.remove_suffix(1);
        if (std::find(PART_WORDS.begin(), PART_WORDS.end(), word) != PART_WORDS.end()) return true;
        start = end + 1;
    }
    return false;
}

// The disc lists' revision mark in a file name, "(RE)" or "(RE2)".
bool isRingRevision(std::string_view group) {
    if (!group.starts_with("RE")) return false;
    return std::all_of(group.begin() + 2, group.end(), isDigit);
}

// Equal but for the number of blanks between words ("Demo  2" and "Demo 2").
bool sameGroup(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == ' ' && b[j] == ' ') {
            while (i < a.size() && a[i] == ' ') ++i;
            while (j < b.size() && b[j] == ' ') ++j;
        } else if (a[i++] != b[j++]) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

// A file name without its extension: "Game (USA).nes" gives "Game (USA)".
std::string_view withoutExtension(std::string_view file) {
    const size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == file.size() || file.size() - dot > 6) {
        return file;
    }
    const std::string_view extension = file.substr(dot + 1);
    const bool plain = std::all_of(extension.begin(), extension.end(), [](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return plain ? file.substr(0, dot) : file;
}

// The text before the first group, without the blanks at its end.
std::string_view titleOf(std::string_view name) {
    std::string_view title = name.substr(0, std::min(name.find('('), name.size()));
    while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
    return title;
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

std::string ReleaseName::withRomFlags(std::string_view listName, std::string_view romName) {
    const std::string_view title = titleOf(listName);
    const std::string_view stem = withoutExtension(romName);
    if (title.empty() || titleOf(stem) != title) return std::string(listName);

    const std::vector<std::string_view> listGroups = groupsOf(listName);
    // Each flag the list's name lacks goes after the last of its groups that the rom name has
    // before it, so the flags keep the rom name's order.
    std::vector<std::pair<size_t, std::string_view>> added;
    size_t nextGroup = 0;
    size_t insertAt = title.size();
    for (const std::string_view group : groupsOf(stem.substr(title.size()))) {
        const auto same = [group](std::string_view other) {
            return sameGroup(group, other);
        };
        const auto found = std::find_if(listGroups.begin(), listGroups.end(), same);
        if (found != listGroups.end()) {
            const auto index = static_cast<size_t>(found - listGroups.begin());
            if (index >= nextGroup) {
                nextGroup = index + 1;
                insertAt = static_cast<size_t>(found->data() - listName.data()) + found->size() + 1;
            }
            continue;
        }
        if (isPartLabel(group) || isRingRevision(group)) continue;
        if (std::any_of(added.begin(), added.end(),
                        [&](const auto& flag) { return same(flag.second); })) {
            continue;
        }
        added.emplace_back(insertAt, group);
    }

    std::string name;
    size_t copied = 0;
    for (const auto& [at, group] : added) {
        name.append(listName.substr(copied, at - copied));
        name.append(" (").append(group).append(")");
        copied = at;
    }
    name.append(listName.substr(copied));
    return name;
}

}  // namespace cartavo::tools

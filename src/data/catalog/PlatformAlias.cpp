#include "data/catalog/PlatformAlias.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

#include "data/catalog/TitleText.h"
#include "util/text/TextForm.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

struct AliasGroup {
    std::string_view key;
    std::vector<std::string_view> aliases;
    std::optional<std::string_view> region;
};

// The groups in the order they are registered: a later group's alias replaces an earlier value.
// clang-format off
const std::array<AliasGroup, 62>& aliasGroups() {
    static const std::array<AliasGroup, 62> groups{{
        {"nes", {"nes", "nintendo entertainment system", "nintendo nes"}, {}},
        {"nes", {"famicom", "family computer"}, "japan"},
        {"fds", {"famicom disk system", "disk system"}, "japan"},
        {"snes", {"snes", "super nintendo", "super nintendo entertainment system", "super nes"}, {}},
        {"snes", {"super famicom", "sfc"}, "japan"},
        {"n64", {"n64", "nintendo 64"}, {}},
        {"gamecube", {"gamecube", "game cube", "gc", "ngc"}, {}},
        {"wii", {"wii"}, {}},
        {"wiiu", {"wii u", "wiiu"}, {}},
        {"switch", {"switch", "nintendo switch", "ns"}, {}},
        {"virtualboy", {"virtual boy", "virtualboy", "vb"}, {}},
        {"gameboy", {"game boy", "gameboy", "gb"}, {}},
        {"gbc", {"game boy color", "gameboy color", "gbc"}, {}},
        {"gba", {"game boy advance", "gameboy advance", "gba"}, {}},
        {"nds", {"ds", "nds", "nintendo ds", "dsi", "nintendo dsi"}, {}},
        {"n3ds", {"3ds", "n3ds", "nintendo 3ds", "new nintendo 3ds", "2ds"}, {}},
        {"mastersystem", {"master system", "sega master system", "sms"}, {}},
        {"mastersystem", {"mark iii", "sega mark iii"}, "japan"},
        {"genesis", {"genesis", "sega genesis"}, {}},
        {"genesis", {"mega drive", "megadrive", "sega mega drive"}, "europe"},
        {"segacd", {"sega cd", "segacd"}, {}},
        {"segacd", {"mega cd", "sega mega cd"}, "europe"},
        {"sega32x", {"32x", "sega 32x", "genesis 32x"}, {}},
        {"saturn", {"saturn", "sega saturn"}, {}},
        {"dreamcast", {"dreamcast", "sega dreamcast", "dc"}, {}},
        {"gamegear", {"game gear", "gamegear", "sega game gear", "gg"}, {}},
        {"ps1", {"playstation", "ps1", "psx", "psone", "ps one", "sony playstation", "playstation 1"}, {}},
        {"ps2", {"ps2", "playstation 2"}, {}},
        {"ps3", {"ps3", "playstation 3"}, {}},
        {"ps4", {"ps4", "playstation 4"}, {}},
        {"ps5", {"ps5", "playstation 5"}, {}},
        {"psp", {"psp", "playstation portable"}, {}},
        {"xbox", {"xbox", "original xbox"}, {}},
        {"xbox360", {"xbox 360", "xbox360", "x360"}, {}},
        {"xboxone", {"xbox one", "xboxone", "xbox series x", "xbox series s"}, {}},
        {"atari2600", {"atari 2600", "2600", "vcs", "atari vcs"}, {}},
        {"atari5200", {"atari 5200", "5200"}, {}},
        {"atari7800", {"atari 7800", "7800"}, {}},
        {"atari8bit", {"atari 8 bit", "atari 8bit", "atari 400", "atari 800", "atari xe", "atari xegs"}, {}},
        {"jaguar", {"jaguar", "atari jaguar"}, {}},
        {"lynx", {"lynx", "atari lynx"}, {}},
        {"tg16", {"turbografx 16", "turbografx", "tg16", "tg 16"}, {}},
        {"tg16", {"pc engine", "pce"}, "japan"},
        {"tgcd", {"turbografx cd", "tgcd", "turbo cd"}, {}},
        {"tgcd", {"pc engine cd", "cd rom2", "super cd rom2"}, "japan"},
        {"neogeo", {"neo geo", "neogeo", "neo geo aes", "aes"}, {}},
        {"neogeocd", {"neo geo cd", "neogeo cd"}, {}},
        {"ngp", {"neo geo pocket", "ngp"}, {}},
        {"ngpc", {"neo geo pocket color", "ngpc"}, {}},
        {"wonderswan", {"wonderswan", "wonder swan", "ws"}, {}},
        {"wsc", {"wonderswan color", "wonder swan color", "wsc"}, {}},
        {"threedo", {"3do", "3do interactive multiplayer", "panasonic 3do"}, {}},
        {"colecovision", {"colecovision", "coleco vision"}, {}},
        {"intellivision", {"intellivision", "mattel intellivision"}, {}},
        {"vectrex", {"vectrex", "gce vectrex"}, {}},
        {"c64", {"commodore 64", "c64"}, {}},
        {"amiga", {"amiga", "commodore amiga"}, {}},
        {"vic20", {"vic 20", "vic20", "commodore vic 20"}, {}},
        {"plus4", {"plus 4", "plus4", "commodore plus 4"}, {}},
        {"msx", {"msx"}, {}},
        {"msx2", {"msx2", "msx 2"}, {}},
        {"zxspectrum", {"zx spectrum", "spectrum", "zxspectrum", "sinclair zx spectrum"}, {}},
    }};
    return groups;
}

struct RegionGroup {
    std::string_view key;
    std::vector<std::string_view> words;
};

const std::array<RegionGroup, 8>& regionGroups() {
    static const std::array<RegionGroup, 8> groups{{
        {"usa", {"usa", "us", "ntsc u", "ntscu", "north america", "na"}},
        {"europe", {"europe", "pal", "eu", "eur", "uk"}},
        {"japan", {"japan", "jp", "jpn", "ntsc j", "ntscj"}},
        {"world", {"world"}},
        {"asia", {"asia"}},
        {"korea", {"korea"}},
        {"brazil", {"brazil"}},
        {"australia", {"australia", "au"}},
    }};
    return groups;
}
// clang-format on

// The alias map: the list in first-added order and an index into it.
struct AliasMap {
    PlatformAlias::AliasList list;
    std::unordered_map<std::string, size_t> index;

    void put(std::string alias, PlatformAlias::Resolved value) {
        if (const auto it = index.find(alias); it != index.end()) {
            list[it->second].second = std::move(value);
            return;
        }
        index.emplace(alias, list.size());
        list.emplace_back(std::move(alias), std::move(value));
    }

    [[nodiscard]] const PlatformAlias::Resolved* find(const std::string& alias) const {
        const auto it = index.find(alias);
        return it == index.end() ? nullptr : &list[it->second].second;
    }
};

// The key maps to itself without a region, then each alias to the key with the group's region.
void registerGroup(AliasMap& map, const AliasGroup& group) {
    map.put(std::string(group.key), {std::string(group.key), std::nullopt});
    for (const std::string_view alias : group.aliases) {
        map.put(std::string(alias),
                {std::string(group.key),
                 group.region ? std::optional<std::string>(*group.region) : std::nullopt});
    }
}

const AliasMap& aliasMap() {
    static const AliasMap map = [] {
        AliasMap built;
        for (const AliasGroup& group : aliasGroups()) registerGroup(built, group);
        return built;
    }();
    return map;
}

// Aliases sorted longest first; equal lengths keep the map's order.
PlatformAlias::AliasList longestFirst(PlatformAlias::AliasList list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return list;
}

bool isAsciiAlnum(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

const PlatformAlias::AliasList& PlatformAlias::aliases() {
    return aliasMap().list;
}

const std::vector<std::string_view>& PlatformAlias::makerPrefixes() {
    static const std::vector<std::string_view> prefixes{
        "nintendo ", "sega ",   "sony ",      "microsoft ", "atari ",  "nec ",
        "snk ",      "bandai ", "commodore ", "mattel ",    "coleco ", "panasonic "};
    return prefixes;
}

std::string PlatformAlias::clean(std::string_view text) {
    std::string lower = util::lowercase(text);
    for (char& c : lower) {
        if (c == '-' || c == '_' || c == '/' || c == '.') c = ' ';
    }
    std::string collapsed;
    collapsed.reserve(lower.size());
    for (size_t i = 0; i < lower.size(); ++i) {
        if (isPatternSpace(lower[i])) {
            while (i + 1 < lower.size() && isPatternSpace(lower[i + 1])) ++i;
            collapsed += ' ';
        } else {
            collapsed += lower[i];
        }
    }
    return std::string(util::trim(collapsed));
}

std::optional<PlatformAlias::Resolved> PlatformAlias::resolve(std::string_view name) {
    const std::string cleaned = clean(name);
    if (cleaned.empty()) return std::nullopt;
    const AliasMap& map = aliasMap();
    if (const Resolved* found = map.find(cleaned)) return *found;
    for (const std::string_view prefix : makerPrefixes()) {
        if (!cleaned.starts_with(prefix)) continue;
        const Resolved* found = map.find(cleaned.substr(prefix.size()));
        return found != nullptr ? std::optional<Resolved>(*found) : std::nullopt;
    }
    return std::nullopt;
}

const PlatformAlias::AliasList& PlatformAlias::longAliases() {
    static const AliasList list = [] {
        AliasList longOnes;
        for (const auto& entry : aliases()) {
            if (entry.first.size() >= 4) longOnes.push_back(entry);
        }
        return longestFirst(std::move(longOnes));
    }();
    return list;
}

namespace {

// The longest alias of four or more characters standing as whole words in the text.
std::optional<PlatformAlias::Resolved> longAliasIn(std::string_view text,
                                                   const PlatformAlias::AliasList& longAliases) {
    std::string words;
    words.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (isAsciiAlnum(text[i])) {
            words += text[i];
        } else {
            while (i + 1 < text.size() && !isAsciiAlnum(text[i + 1])) ++i;
            words += ' ';
        }
    }
    const std::string padded = " " + PlatformAlias::clean(words) + " ";
    for (const auto& [alias, resolved] : longAliases) {
        if (padded.find(" " + alias + " ") != std::string::npos) return resolved;
    }
    return std::nullopt;
}

// "NINTENDO64" as "NINTENDO 64": letters and the digits that follow them set apart.
std::string lettersApartFromDigits(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1])) != 0
            && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            out += ' ';
        }
        out += text[i];
    }
    return out;
}

// A short alias ("NES", "N64") as a logo: a line of three or four capitals and digits that is
// that alias and nothing else, but for marks misread at its ends ("\u201cNES").
std::optional<PlatformAlias::Resolved> logoLineIn(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const auto mark = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) == 0;  // any byte not ASCII too
        };
        while (!line.empty() && mark(line.front())) line.remove_prefix(1);
        while (!line.empty() && mark(line.back())) line.remove_suffix(1);
        if (line.size() < 3 || line.size() > 4) continue;
        const bool logo = std::all_of(line.begin(), line.end(), [](char c) {
            return std::isupper(static_cast<unsigned char>(c)) != 0
                   || std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
        if (!logo) continue;
        if (auto resolved = PlatformAlias::resolve(line)) return resolved;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PlatformAlias::Resolved> PlatformAlias::findIn(std::string_view text) {
    if (auto named = longAliasIn(text, longAliases())) return named;
    if (auto glued = longAliasIn(lettersApartFromDigits(text), longAliases())) return glued;
    return logoLineIn(text);
}

std::vector<std::string> PlatformAlias::searchKeys(std::string_view key) {
    if (key == "gameboy") return {"gameboy", "gbc"};
    if (key == "gbc") return {"gbc", "gameboy"};
    return {std::string(key)};
}

bool PlatformAlias::samePlatform(std::string_view a, std::string_view b) {
    return a == b || (a == "gameboy" && b == "gbc") || (a == "gbc" && b == "gameboy");
}

namespace {

std::string aliasPatternText() {
    std::string alternatives;
    for (const auto& [alias, resolved] : longestFirst(PlatformAlias::aliases())) {
        if (!alternatives.empty()) alternatives += '|';
        for (const char c : alias) {
            if (c == ' ') {
                alternatives += "-?";
            } else {
                alternatives += c;
            }
        }
    }
    return "\\b(" + alternatives + ")\\b";
}

}  // namespace

const re2::RE2& PlatformAlias::aliasPattern() {
    static const re2::RE2 pattern(aliasPatternText());
    return pattern;
}

std::optional<std::string> PlatformAlias::regionKey(std::string_view text) {
    const std::string cleaned = clean(text);
    if (cleaned.empty()) return std::nullopt;
    for (const RegionGroup& group : regionGroups()) {
        for (const std::string_view word : group.words) {
            if (cleaned == word) return std::string(group.key);
        }
    }
    return std::nullopt;
}

std::string toString(const PlatformAlias::Resolved& resolved) {
    return util::RecordText("Resolved")
        .add("key", resolved.key)
        .add("preferredRegion", resolved.preferredRegion)
        .str();
}

}  // namespace cartavo::data

#include "data/recognition/LabelCodeParser.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

// The patterns are matched by hand over the code points of the prepared text, with the meaning
// they would have as regular expressions:
//   Nintendo:    \b(PREFIX)-([A-Z0-9]{1,5})(?:-([A-Z0-9]{3,4}))?\b
//   PlayStation: \b(PREFIX)[- ]?(\d{3})[. ]?(\d{2})\b
// where \b stands between a letter, digit or underscore and anything else (or an end).

struct Platform {
    std::string_view prefix;
    std::string_view name;
};

constexpr std::array<Platform, 15> PLATFORM_BY_PREFIX{{
    {"NES", "NES"},
    {"SNS", "SNES"},
    {"SHVC", "Super Famicom"},
    {"NUS", "Nintendo 64"},
    {"DMG", "Game Boy"},
    {"CGB", "Game Boy Color"},
    {"AGB", "Game Boy Advance"},
    {"NTR", "Nintendo DS"},
    {"TWL", "Nintendo DS"},
    {"CTR", "Nintendo 3DS"},
    {"KTR", "Nintendo 3DS"},
    {"DOL", "GameCube"},
    {"RVL", "Wii"},
    {"WUP", "Wii U"},
    {"HAC", "Nintendo Switch"},
}};

struct Region {
    std::string_view key;
    std::string_view region;
};

constexpr std::array<Region, 17> REGION_BY_SUFFIX{{
    {"USA", "NTSC-U"},
    {"CAN", "NTSC-U"},
    {"JPN", "NTSC-J"},
    {"EUR", "PAL"},
    {"NOE", "PAL"},
    {"FRA", "PAL"},
    {"FRG", "PAL"},
    {"ESP", "PAL"},
    {"ITA", "PAL"},
    {"HOL", "PAL"},
    {"SCN", "PAL"},
    {"UKV", "PAL"},
    {"AUS", "PAL"},
    {"EEC", "PAL"},
    {"FAH", "PAL"},
    {"NFAH", "PAL"},
    {"SFRA", "PAL"},
}};

constexpr std::array<Region, 10> REGION_BY_LETTER{{
    {"E", "NTSC-U"},
    {"J", "NTSC-J"},
    {"P", "PAL"},
    {"D", "PAL"},
    {"F", "PAL"},
    {"S", "PAL"},
    {"I", "PAL"},
    {"U", "PAL"},
    {"X", "PAL"},
    {"Y", "PAL"},
}};

constexpr std::array<std::string_view, 21> SERIAL_PREFIXES{
    "SLUS", "SCUS", "SLES", "SCES", "SCED", "SLPS", "SCPS", "SLPM", "ULUS", "UCUS", "ULES",
    "UCES", "ULJS", "ULJM", "UCJS", "BLUS", "BCUS", "BLES", "BCES", "BLJM", "BCJS"};

constexpr size_t MAX_GAME_CODE = 5;
constexpr size_t MIN_SUFFIX = 3;
constexpr size_t MAX_SUFFIX = 4;

using Text = std::u32string;

// Upper-cased with the full mapping, dashes and underscores made "-".
Text prepare(std::string_view text) {
    const std::string upper = util::uppercase(text);
    Text out;
    out.reserve(upper.size());
    for (size_t pos = 0; pos < upper.size();) {
        const char32_t cp = util::decodeUtf8(upper, pos);
        out.push_back(cp == U'\u2013' || cp == U'\u2014' || cp == U'_' ? U'-' : cp);
    }
    return out;
}

bool isWord(char32_t cp) noexcept {
    return cp == U'_' || util::isLetterOrDigit(cp);
}
bool isAsciiDigit(char32_t cp) noexcept {
    return cp >= U'0' && cp <= U'9';
}
bool isCodeChar(char32_t cp) noexcept {
    return (cp >= U'A' && cp <= U'Z') || isAsciiDigit(cp);
}

// \b before position `i`, where the character at `i` is a word character.
bool startsWord(const Text& t, size_t i) noexcept {
    return i == 0 || !isWord(t[i - 1]);
}
// \b at position `i`, where the character before `i` is a word character.
bool endsWord(const Text& t, size_t i) noexcept {
    return i == t.size() || !isWord(t[i]);
}

bool hasAt(const Text& t, size_t i, std::string_view ascii) noexcept {
    if (t.size() - i < ascii.size()) return false;
    for (size_t k = 0; k < ascii.size(); ++k) {
        if (t[i + k] != static_cast<unsigned char>(ascii[k])) return false;
    }
    return true;
}

size_t runOf(const Text& t, size_t i, size_t limit, bool (*accepts)(char32_t) noexcept) {
    size_t n = 0;
    while (n < limit && i + n < t.size() && accepts(t[i + n])) ++n;
    return n;
}

std::string asciiOf(const Text& t, size_t begin, size_t end) {
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) out.push_back(static_cast<char>(t[i]));
    return out;
}

template <size_t N>
std::optional<std::string_view> lookUp(const std::array<Region, N>& table, std::string_view key) {
    for (const auto& row : table) {
        if (row.key == key) return row.region;
    }
    return std::nullopt;
}

std::optional<std::string_view> regionFromGameCode(std::string_view code) {
    if (code.size() != 4) return std::nullopt;
    return lookUp(REGION_BY_LETTER, code.substr(3));
}

struct NintendoMatch {
    const Platform* platform = nullptr;
    size_t begin = 0;
    size_t end = 0;
    std::string gameCode;
    std::optional<std::string> suffix;
};

// The match that starts at `i`, trying the longer game codes first and, for each, a suffix
// before none, as a backtracking matcher would.
std::optional<NintendoMatch> nintendoAt(const Text& t, size_t i) {
    if (!startsWord(t, i)) return std::nullopt;
    for (const auto& platform : PLATFORM_BY_PREFIX) {
        if (!hasAt(t, i, platform.prefix)) continue;
        const size_t dash = i + platform.prefix.size();
        if (dash >= t.size() || t[dash] != U'-') return std::nullopt;
        const size_t codeStart = dash + 1;
        for (size_t length = runOf(t, codeStart, MAX_GAME_CODE, isCodeChar); length > 0; --length) {
            const size_t codeEnd = codeStart + length;
            NintendoMatch match{&platform, i, codeEnd, asciiOf(t, codeStart, codeEnd), {}};
            if (codeEnd < t.size() && t[codeEnd] == U'-') {
                const size_t suffixStart = codeEnd + 1;
                for (size_t s = runOf(t, suffixStart, MAX_SUFFIX, isCodeChar); s >= MIN_SUFFIX;
                     --s) {
                    if (endsWord(t, suffixStart + s)) {
                        match.end = suffixStart + s;
                        match.suffix = asciiOf(t, suffixStart, match.end);
                        return match;
                    }
                }
            }
            if (endsWord(t, codeEnd)) return match;
        }
        return std::nullopt;  // prefixes never begin one another: no other can match here
    }
    return std::nullopt;
}

bool hasLetter(std::string_view code) {
    for (const char c : code) {
        if (c >= 'A' && c <= 'Z') return true;
    }
    return false;
}

domain::LabelCode nintendoCode(const Text& t, const NintendoMatch& m) {
    std::optional<std::string_view> region;
    if (m.platform->prefix == "SHVC") {
        region = "NTSC-J";
    } else if (m.suffix) {
        region = lookUp(REGION_BY_SUFFIX, *m.suffix);
        if (!region) region = regionFromGameCode(*m.suffix);
        if (!region) region = regionFromGameCode(m.gameCode);
    } else {
        region = regionFromGameCode(m.gameCode);
    }
    return {asciiOf(t, m.begin, m.end), std::string(m.platform->name),
            region ? std::optional<std::string>(*region) : std::nullopt};
}

std::optional<domain::LabelCode> firstNintendoCode(const Text& t) {
    size_t from = 0;
    while (from < t.size()) {
        std::optional<NintendoMatch> match;
        for (size_t i = from; i < t.size() && !match; ++i) match = nintendoAt(t, i);
        if (!match) return std::nullopt;
        // A game code of digits only is some other number; the search goes on after it.
        if (hasLetter(match->gameCode)) return nintendoCode(t, *match);
        from = match->end;
    }
    return std::nullopt;
}

std::string_view serialPlatform(std::string_view prefix, int number) {
    if (prefix.front() == 'U') return "PSP";
    if (prefix.front() == 'B') return "PlayStation 3";
    const bool playStation = number < 20000
                             || (prefix == "SCUS" && number >= 94000 && number < 95000)
                             || (prefix == "SLPM" && number >= 86000 && number < 88000)
                             || (prefix == "SCPS" && number >= 45000 && number < 46000);
    return playStation ? "PlayStation" : "PlayStation 2";
}

std::string_view serialRegion(std::string_view prefix) {
    if (prefix.ends_with("US")) return "NTSC-U";
    if (prefix.ends_with("ES") || prefix == "SCED") return "PAL";
    return "NTSC-J";
}

std::optional<domain::LabelCode> serialAt(const Text& t, size_t i) {
    if (!startsWord(t, i)) return std::nullopt;
    for (const std::string_view prefix : SERIAL_PREFIXES) {
        if (!hasAt(t, i, prefix)) continue;
        size_t p = i + prefix.size();
        if (p < t.size() && (t[p] == U'-' || t[p] == U' ')) ++p;
        if (runOf(t, p, 3, isAsciiDigit) != 3) return std::nullopt;
        std::string digits = asciiOf(t, p, p + 3);
        p += 3;
        if (p < t.size() && (t[p] == U'.' || t[p] == U' ')) ++p;
        if (runOf(t, p, 2, isAsciiDigit) != 2) return std::nullopt;
        digits += asciiOf(t, p, p + 2);
        p += 2;
        if (!endsWord(t, p)) return std::nullopt;
        int number = 0;
        for (const char d : digits) number = number * 10 + (d - '0');
        return domain::LabelCode{std::string(prefix) + "-" + digits,
                                 std::string(serialPlatform(prefix, number)),
                                 std::string(serialRegion(prefix))};
    }
    return std::nullopt;
}

std::optional<domain::LabelCode> firstSerial(const Text& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (auto code = serialAt(t, i)) return code;
    }
    return std::nullopt;
}

}  // namespace

std::optional<domain::LabelCode> LabelCodeParser::parse(std::string_view text) {
    const Text prepared = prepare(text);
    if (auto code = firstNintendoCode(prepared)) return code;
    return firstSerial(prepared);
}

namespace {

bool isCodeChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

char asLetter(char c) {
    switch (c) {
        case '0': return 'O';
        case '1': return 'I';
        case '5': return 'S';
        default: return c;
    }
}

char asDigit(char c) {
    switch (c) {
        case 'O':
        case 'o': return '0';
        case 'I':
        case 'l':
        case 'i': return '1';
        case 'S':
        case 's': return '5';
        default: return c;
    }
}

void repairPart(std::string& token, std::size_t from, std::size_t to, bool first) {
    if (first) {
        for (std::size_t i = from; i < to; ++i) token[i] = asLetter(token[i]);
        return;
    }
    std::size_t digits = 0;
    for (std::size_t i = from; i < to; ++i) digits += (token[i] >= '0' && token[i] <= '9') ? 1 : 0;
    if (to - from < 3 || 2 * digits < to - from) return;
    for (std::size_t i = from; i < to; ++i) token[i] = asDigit(token[i]);
}

}  // namespace

std::string LabelCodeParser::repairMisreads(std::string_view text) {
    std::string out(text);
    std::size_t start = 0;
    while (start < out.size()) {
        if (!isCodeChar(out[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < out.size() && isCodeChar(out[end])) ++end;
        const std::size_t hyphen = out.find('-', start);
        if (hyphen != std::string::npos && hyphen > start && hyphen < end) {
            std::size_t from = start;
            bool first = true;
            while (from < end) {
                std::size_t to = out.find('-', from);
                if (to == std::string::npos || to > end) to = end;
                repairPart(out, from, to, first);
                first = false;
                from = to + 1;
            }
        }
        start = end;
    }
    return out;
}

}  // namespace cartavo::data

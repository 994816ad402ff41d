/*
 * Works on region texts in two directions: videoRegion reduces free text to one of three video
 * regions, and displayRegion turns a lower-case key into a label. The first tries the whole
 * normalised text against a phrase table, then its single words. The second rebuilds the text part
 * by part and keeps its separators.
 */
#include "domain/model/RegionNames.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "domain/model/AsciiWords.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::domain {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// Whole normalised texts that name a region.
constexpr std::array<Entry, 17> PHRASES{{
    {"ntsc", NTSC_U},
    {"ntsc u", NTSC_U},
    {"ntscu", NTSC_U},
    {"ntsc uc", NTSC_U},
    {"ntsc u c", NTSC_U},
    {"ntsc us", NTSC_U},
    {"ntsc usa", NTSC_U},
    {"north america", NTSC_U},
    {"united states", NTSC_U},
    {"u s", NTSC_U},
    {"u s a", NTSC_U},
    {"ntsc j", NTSC_J},
    {"ntscj", NTSC_J},
    {"ntsc jp", NTSC_J},
    {"ntsc jpn", NTSC_J},
    {"united kingdom", PAL},
    {"great britain", PAL},
}};

// Single words that name a region.
constexpr std::array<Entry, 27> WORDS{{
    {"usa", NTSC_U},      {"us", NTSC_U},    {"america", NTSC_U},  {"canada", NTSC_U},
    {"brazil", NTSC_U},   {"japan", NTSC_J}, {"japanese", NTSC_J}, {"jp", NTSC_J},
    {"jpn", NTSC_J},      {"korea", NTSC_J}, {"asia", NTSC_J},     {"pal", PAL},
    {"europe", PAL},      {"european", PAL}, {"eu", PAL},          {"eur", PAL},
    {"uk", PAL},          {"england", PAL},  {"australia", PAL},   {"au", PAL},
    {"france", PAL},      {"germany", PAL},  {"spain", PAL},       {"italy", PAL},
    {"netherlands", PAL}, {"sweden", PAL},   {"scandinavia", PAL},
}};

// Parts of a label written in capitals whatever their length.
constexpr std::array<std::string_view, 6> UPPER_PARTS{"usa", "pal", "eur", "jpn", "ntsc", "secam"};

// Keys must match an entry exactly. The result views a table constant, so it outlives the local
// key it was found with.
std::optional<std::string_view> lookup(std::span<const Entry> table, std::string_view key) {
    for (const auto& [text, region] : table) {
        if (text == key) return region;
    }
    return std::nullopt;
}

// Parts under three UTF-16 units are taken as abbreviations, so "uk" gives "UK", while "asia"
// gives "Asia".
std::string labelPart(std::string_view part) {
    const bool upper =
        util::utf16Length(part) < 3
        || std::find(UPPER_PARTS.begin(), UPPER_PARTS.end(), part) != UPPER_PARTS.end();
    return upper ? util::uppercase(part) : util::titlecaseFirst(part);
}

}  // namespace

std::optional<std::string_view> videoRegion(std::optional<std::string_view> region) {
    if (!region) return std::nullopt;
    const std::string phrase = asciiWordKey(*region);
    if (phrase.empty()) return std::nullopt;
    // Whole phrases go first because their words may mean nothing alone: "ntsc j" has no word in
    // WORDS.
    if (auto found = lookup(PHRASES, phrase)) return found;

    const std::vector<std::string_view> words = asciiWords(phrase);

    std::optional<std::string_view> result;
    for (std::string_view w : words) {
        const auto found = lookup(WORDS, w);
        // Unknown words are passed over: in "japan ntsc j" just "japan" counts, which gives
        // NTSC-J.
        if (!found) continue;
        // Words that agree are fine, as in "pal uk"; "usa europe" yields NTSC-U and then PAL,
        // hence none.
        if (result && *result != *found) return std::nullopt;  // conflicting regions
        result = found;
    }
    return result;
}

std::string displayRegion(std::string_view region) {
    if (util::hasUpperCase(region)) return std::string(region);
    std::string out;
    out.reserve(region.size());
    size_t wordStart = 0;
    while (true) {
        // Without a further blank, find gives npos, which min turns into the end of the text; the
        // inner loop does the same for hyphens.
        const size_t wordEnd = std::min(region.find(' ', wordStart), region.size());
        const std::string_view word = region.substr(wordStart, wordEnd - wordStart);
        size_t partStart = 0;
        while (true) {
            const size_t partEnd = std::min(word.find('-', partStart), word.size());
            out += labelPart(word.substr(partStart, partEnd - partStart));
            // Leaving before the hyphen is added keeps one from appearing after the last part. A
            // text ending in a hyphen still keeps it, since an empty last part follows.
            if (partEnd == word.size()) break;
            out += '-';
            partStart = partEnd + 1;
        }
        if (wordEnd == region.size()) break;
        out += ' ';
        wordStart = wordEnd + 1;
    }
    return out;
}

}  // namespace cartavo::domain

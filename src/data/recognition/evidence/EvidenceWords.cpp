#include "data/recognition/evidence/EvidenceWords.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <unordered_set>

#include "data/catalog/CatalogTitleNormalizer.h"
#include "data/catalog/PlatformAlias.h"
#include "util/text/TextForm.h"

namespace cartavo::data {
namespace {

using WordSet = std::unordered_set<std::string_view>;

const WordSet& stopWords() {
    static const WordSet words{"the", "of", "a",  "an", "and", "in", "to",
                               "for", "on", "by", "tm", "r",   "c"};
    return words;
}

const WordSet& keptStopWords() {
    static const WordSet words{"c", "r"};
    return words;
}

const WordSet& droppedWords() {
    static const WordSet words{"s", "version"};
    return words;
}

const WordSet& labelNoiseWords() {
    static const WordSet words{
        "nintendo", "entertainment", "system",  "licensed",  "official", "seal",   "quality",
        "rev",      "game",          "pak",     "cartridge", "sega",     "sony",   "playstation",
        "inc",      "ltd",           "america", "usa",       "made",     "japan",  "rated",
        "everyone", "teen",          "mature",  "esrb",      "content",  "rating", "disc",
        "video",    "computer",      "play"};
    return words;
}

// Disc numbers, player counts and the two age ratings with a number, inside a title key.
const re2::RE2& labelNoisePattern() {
    static const re2::RE2 pattern(
        R"(\bdis[ck]-\d+(-of-\d+)?\b|\b(\d+-(or-|to-)?)+players?\b|\b(everyone-10|mature-17)\b)");
    return pattern;
}

std::string oneLine(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    return line;
}

std::vector<std::string> pieces(std::string_view key) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('-', start), key.size());
        if (end > start) out.emplace_back(key.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool contains(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Levenshtein distance over bytes, in two rows of the title word's length.
std::size_t editDistance(std::string_view a, std::string_view title) {
    std::vector<std::size_t> previous(title.size() + 1);
    std::vector<std::size_t> current(title.size() + 1);
    for (std::size_t j = 0; j <= title.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= title.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == title[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[title.size()];
}

}  // namespace

bool EvidenceWords::isStopWord(std::string_view word) {
    return stopWords().contains(word);
}

bool EvidenceWords::isLabelNoise(std::string_view word) {
    return labelNoiseWords().contains(word);
}

bool EvidenceWords::isDigits(std::string_view word) {
    return !word.empty()
           && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool EvidenceWords::isNumberWord(std::string_view word) {
    if (word.empty()) return false;
    return isDigits(word) || std::all_of(word.begin(), word.end(), [](char c) {
               return c == 'i' || c == 'v' || c == 'x';
           });
}

std::vector<std::string> EvidenceWords::significantWords(std::string_view text) {
    // Label noise is taken out line by line, so that a player count cannot take the number that
    // ends the line above it ("MORTAL KOMBAT 3" over "1-2 PLAYERS"); platform names may span
    // lines ("GAME BOY" over "ADVANCE") and are taken out of the whole.
    std::string key;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string line = CatalogTitleNormalizer::normalize(text.substr(start, end - start));
        re2::RE2::GlobalReplace(&line, labelNoisePattern(), "-");
        if (!line.empty()) key += (key.empty() ? "" : "-") + line;
        start = end + 1;
    }
    re2::RE2::GlobalReplace(&key, PlatformAlias::aliasPattern(), "-");
    std::vector<std::string> words;
    for (std::string& word : pieces(key)) {
        if (isStopWord(word) && !keptStopWords().contains(word)) continue;
        if (isLabelNoise(word) || droppedWords().contains(word)) continue;
        words.push_back(std::move(word));
    }
    return distinct(std::move(words));
}

std::vector<std::string> EvidenceWords::plainWords(std::string_view text) {
    std::vector<std::string> words;
    for (std::string& word : pieces(CatalogTitleNormalizer::normalize(oneLine(text)))) {
        if (!isStopWord(word)) words.push_back(std::move(word));
    }
    return words;
}

bool EvidenceWords::nearMatch(std::string_view labelWord, std::string_view titleWord) {
    if (titleWord.empty()) return false;
    const std::size_t lengthLess = titleWord.size() - 1;
    const std::size_t allowed = lengthLess >= 9 ? 2 : lengthLess / 3;
    if (allowed == 0) return false;
    if (isNumberWord(titleWord)) return false;
    const std::size_t difference = labelWord.size() > titleWord.size()
                                       ? labelWord.size() - titleWord.size()
                                       : titleWord.size() - labelWord.size();
    if (difference > allowed) return false;
    return editDistance(labelWord, titleWord) <= allowed;
}

std::optional<EvidenceWords::Shown> EvidenceWords::shownIn(
    const std::vector<std::string>& titleWords, const std::vector<std::string>& labelWords) {
    if (titleWords.empty()) return std::nullopt;
    std::vector<std::string_view> found;
    std::vector<std::string_view> rest;
    for (const std::string& word : titleWords) {
        (contains(labelWords, word) ? found : rest).push_back(word);
    }
    const auto exact = static_cast<int32_t>(found.size());
    if (std::any_of(rest.begin(), rest.end(), [](std::string_view w) { return isNumberWord(w); })) {
        return std::nullopt;
    }
    std::vector<std::string_view> pool;
    for (const std::string& word : labelWords) {
        if (!contains(titleWords, word)) pool.push_back(word);
    }
    for (const std::string_view word : rest) {
        const auto near = std::find_if(pool.begin(), pool.end(),
                                       [&](std::string_view p) { return nearMatch(p, word); });
        if (near == pool.end()) continue;
        pool.erase(near);
        found.push_back(word);
    }
    const auto total = static_cast<int32_t>(titleWords.size());
    const auto foundCount = static_cast<int32_t>(found.size());
    const int32_t missing = total - foundCount;
    if (missing > 0) {
        if (2 * foundCount < total) return std::nullopt;
        const bool carried = std::any_of(found.begin(), found.end(), [](std::string_view w) {
            return w.size() >= 3 && !isNumberWord(w);
        });
        if (!carried) return std::nullopt;
    }
    return Shown{foundCount, exact, missing};
}

std::vector<std::string> EvidenceWords::distinct(std::vector<std::string> words) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (std::string& word : words) {
        if (seen.insert(word).second) out.push_back(std::move(word));
    }
    return out;
}

std::vector<std::string> EvidenceWords::longestFirst(std::vector<std::string> words) {
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    return words;
}

std::string toString(const EvidenceWords::Shown& shown) {
    return util::RecordText("Shown")
        .add("found", shown.found)
        .add("exact", shown.exact)
        .add("missing", shown.missing)
        .str();
}

}  // namespace cartavo::data

#include "data/catalog/CatalogWordIndex.h"

#include <algorithm>

#include "data/catalog/TitleText.h"

namespace cartavo::data {
namespace {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// LIKE 'p%', LIKE '%s' and LIKE '%t%' without wildcards in p, s, t.
bool startsLike(std::string_view text, std::string_view prefix) noexcept {
    return text.size() >= prefix.size()
           && equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool endsLike(std::string_view text, std::string_view suffix) noexcept {
    return text.size() >= suffix.size()
           && equalsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

bool containsLike(std::string_view text, std::string_view part) noexcept {
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (equalsIgnoringAsciiCase(text.substr(at, part.size()), part)) return true;
    }
    return false;
}

void addWords(std::string_view key, std::vector<std::string>& words) {
    for (std::string& word : splitOn(key, '-')) {
        if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) {
            words.push_back(std::move(word));
        }
    }
}

}  // namespace

std::vector<std::string> CatalogWordIndex::wordsOf(std::string_view titleKey,
                                                   const std::optional<std::string>& altTitleKey) {
    std::vector<std::string> words;
    addWords(titleKey, words);
    if (altTitleKey) addWords(*altTitleKey, words);
    return words;
}

bool CatalogWordIndex::isPreRelease(std::string_view noIntroName) noexcept {
    return std::any_of(PRE_RELEASE_FLAGS.begin(), PRE_RELEASE_FLAGS.end(),
                       [&](std::string_view flag) { return containsLike(noIntroName, flag); });
}

int32_t CatalogWordIndex::releaseRank(const std::optional<std::string>& noIntroName,
                                      std::string_view region, bool europe) {
    const bool nonRetail =
        noIntroName
        && (containsLike(*noIntroName, "(Pirate)") || containsLike(*noIntroName, "(Unl)"));
    const bool inGroup = europe ? region == "europe" || startsLike(region, "europe-")
                                      || endsLike(region, "-europe") || region == "uk"
                                      || endsLike(region, "-uk") || region == "australia"
                                      || startsLike(region, "australia-")
                                : region == "usa" || startsLike(region, "usa-");
    const int32_t regionRank = inGroup ? 0 : region == "world" ? 1 : 2;
    const bool preRelease = noIntroName && isPreRelease(*noIntroName);
    return (nonRetail ? 10 : 0) + (preRelease ? 5 : 0) + regionRank;
}

}  // namespace cartavo::data

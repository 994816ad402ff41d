#include "data/recognition/evidence/TitleProof.h"

#include <algorithm>
#include <exception>
#include <set>

#include "data/catalog/PlatformAlias.h"
#include "data/recognition/evidence/EvidenceWords.h"
#include "util/AppLog.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

constexpr std::string_view TAG = "OcrAssistedRecognition";
constexpr std::size_t LOGGED_LABEL_CHARS = 200;

using Words = std::vector<std::string>;

std::optional<std::string> keyOf(std::string_view platform) {
    auto resolved = PlatformAlias::resolve(platform);
    if (!resolved) return std::nullopt;
    return std::move(resolved->key);
}

std::set<std::string> setOf(const Words& words) {
    return {words.begin(), words.end()};
}

// The word forms of a catalog row: its title and its No-Intro name, the same list once.
std::vector<Words> formsOf(const domain::CatalogGame& game) {
    std::vector<Words> forms{EvidenceWords::significantWords(game.title)};
    if (game.noIntroName) {
        Words other = EvidenceWords::significantWords(*game.noIntroName);
        if (other != forms.front()) forms.push_back(std::move(other));
    }
    return forms;
}

// Whether a competitor's showing displaces the best showing of the answer: more found, or as
// many found and more exact, or a tie there while the answer misses a word and it misses no more.
bool beatsOrTies(const EvidenceWords::Shown& s, const EvidenceWords::Shown& best) {
    if (s.found != best.found) return s.found > best.found;
    if (s.exact != best.exact) return s.exact > best.exact;
    return best.missing >= 1 && s.missing <= best.missing;
}

std::string loggedLabel(std::string_view text) {
    std::string line(util::takeUtf16(text, LOGGED_LABEL_CHARS));
    std::replace(line.begin(), line.end(), '\n', '|');
    return line;
}

}  // namespace

std::vector<domain::CatalogGame> TitleProof::candidates(
    const std::vector<std::string>& words, const std::optional<std::string>& platformKey) const {
    if (!platformKey) {
        return catalog_.searchByWords(words, std::nullopt, EvidenceWords::CANDIDATE_LIMIT);
    }
    std::vector<domain::CatalogGame> found;
    for (const std::string& key : PlatformAlias::searchKeys(*platformKey)) {
        auto rows = catalog_.searchByWords(words, key, EvidenceWords::CANDIDATE_LIMIT);
        found.insert(found.end(), std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
    }
    return found;
}

bool TitleProof::shows(std::string_view text, const std::optional<domain::LabelCode>& labelCode,
                       const domain::RecognizedGame& game, const Words& titleWords) const {
    const std::optional<std::string> gameKey = keyOf(game.platform);
    if (labelCode && gameKey) {
        const std::optional<std::string> codeKey = keyOf(labelCode->platform);
        if (codeKey && !PlatformAlias::samePlatform(*gameKey, *codeKey)) return false;
    }

    Words labelWords = EvidenceWords::significantWords(text);
    if (labelCode) {
        const Words codeWords = EvidenceWords::significantWords(labelCode->code);
        std::erase_if(labelWords, [&](const std::string& w) {
            return std::find(codeWords.begin(), codeWords.end(), w) != codeWords.end();
        });
    }
    if (titleWords.empty() || labelWords.empty()) return false;

    Words query;
    for (const std::string& word : titleWords) {
        const bool seen = std::any_of(labelWords.begin(), labelWords.end(), [&](const auto& l) {
            return l == word || EvidenceWords::nearMatch(l, word);
        });
        if (seen) query.push_back(word);
    }
    for (std::string& word : EvidenceWords::longestFirst(labelWords)) query.push_back(word);
    query = EvidenceWords::distinct(std::move(query));
    if (query.size() > EvidenceWords::MAX_QUERY_WORDS) query.resize(EvidenceWords::MAX_QUERY_WORDS);

    std::optional<std::string> searchKey = gameKey;
    if (!searchKey) {
        if (auto named = PlatformAlias::findIn(text)) searchKey = std::move(named->key);
    }
    std::vector<domain::CatalogGame> results;
    try {
        results = candidates(query, searchKey);
    } catch (const std::exception&) {
        results.clear();  // an unreadable catalog supports nothing
    }

    const std::set<std::string> titleSet = setOf(titleWords);
    std::vector<std::vector<Words>> forms;
    std::vector<bool> twin;
    std::set<int64_t> twinIds;
    for (const domain::CatalogGame& row : results) {
        forms.push_back(formsOf(row));
        const bool isTwin = std::any_of(forms.back().begin(), forms.back().end(),
                                        [&](const Words& f) { return setOf(f) == titleSet; });
        twin.push_back(isTwin);
        if (isTwin && row.igdbId) twinIds.insert(*row.igdbId);
    }

    std::vector<Words> variants;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (twin[i]) variants.insert(variants.end(), forms[i].begin(), forms[i].end());
    }
    variants.push_back(titleWords);
    std::optional<EvidenceWords::Shown> best;
    for (const Words& variant : variants) {
        const auto shown = EvidenceWords::shownIn(variant, labelWords);
        if (shown && (!best || *shown > *best)) best = shown;
    }
    if (!best) return false;
    if (results.empty() && best->missing > 0) return false;

    for (std::size_t i = 0; i < results.size(); ++i) {
        if (twin[i]) continue;
        if (results[i].igdbId && twinIds.contains(*results[i].igdbId)) continue;
        for (const Words& form : forms[i]) {
            const auto shown = EvidenceWords::shownIn(form, labelWords);
            if (shown && beatsOrTies(*shown, *best)) return false;
        }
    }
    return true;
}

std::optional<domain::Identified> TitleProof::prove(
    const domain::Identified& identified, std::string_view labelText,
    const std::optional<domain::LabelCode>& labelCode,
    const std::vector<std::string>& barcodeTitles) const {
    const domain::RecognizedGame& game = identified.game;
    const Words titleWords = EvidenceWords::significantWords(game.title);
    bool shown = shows(labelText, labelCode, game, titleWords);
    for (std::size_t i = 0; !shown && i < barcodeTitles.size(); ++i) {
        const Words listingWords = EvidenceWords::significantWords(barcodeTitles[i]);
        const bool holdsAll = std::all_of(titleWords.begin(), titleWords.end(), [&](const auto& w) {
            return std::find(listingWords.begin(), listingWords.end(), w) != listingWords.end();
        });
        if (holdsAll) shown = shows(barcodeTitles[i], labelCode, game, titleWords);
    }
    util::AppLog::log(TAG, [&] {
        return "'" + game.title + "' needs proof: " + (shown ? "shown" : "not shown")
               + " by the label '" + loggedLabel(labelText) + "' or "
               + std::to_string(barcodeTitles.size()) + " barcode listings";
    });
    if (!shown) return std::nullopt;
    domain::Identified proved = identified;
    proved.needsProof = false;
    return proved;
}

}  // namespace cartavo::data

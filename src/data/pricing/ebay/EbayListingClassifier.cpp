#include "data/pricing/ebay/EbayListingClassifier.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "domain/model/Enums.h"
#include "domain/model/RegionNames.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

using domain::ItemCondition;
using Comparable = EbayListingClassifier::Comparable;
using Rejected = EbayListingClassifier::Rejected;
using Verdict = EbayListingClassifier::Verdict;

const EbayListingTerms& terms() {
    return EbayListingTerms::instance();
}

bool hasNonDigit(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return c < '0' || c > '9'; });
}

bool containsWord(const Words& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

Words canonical(const Words& words) {
    Words out;
    out.reserve(words.size());
    for (std::string_view w : words) out.push_back(terms().canonicalWord(w));
    return out;
}

// The words of a game title that the title rule compares, prepared once per listing.
struct GameTitle {
    explicit GameTitle(std::string_view title)
        : normalized(EbayListingTerms::normalizeTitle(title)) {
        const EbayListingTerms& vocabulary = terms();
        const Words all = EbayListingTerms::split(normalized);
        for (std::string_view w : all) {
            allWords.insert(vocabulary.canonicalWord(w));
            if (!vocabulary.stopWords.contains(w)) words.push_back(vocabulary.canonicalWord(w));
        }
        gameWordSet = WordSet(words.begin(), words.end());
        for (std::string_view w : words) {
            if (!hasNonDigit(w)) numbers.push_back(w);
        }
        core = words;
        for (const Words& prefix : vocabulary.franchisePrefixes) {
            if (prefix.size() < words.size()
                && std::equal(prefix.begin(), prefix.end(), words.begin())) {
                core.assign(words.begin() + static_cast<long>(prefix.size()), words.end());
                break;
            }
        }
        std::erase_if(core,
                      [&](std::string_view w) { return vocabulary.versionWords.contains(w); });
        if (core.empty()) core = words;
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            compounds.emplace(std::string(words[i]) + std::string(words[i + 1]),
                              std::pair(words[i], words[i + 1]));
        }
        for (std::string_view w : words) {
            if (vocabulary.versionColours.contains(w)) colours.push_back(w);
        }
        // "Crash Bandicoot 2: Cortex Strikes Back" is sold as "Crash Bandicoot 2": a numbered
        // main title names the game on its own.
        const std::size_t colon = title.find(':');
        if (colon != std::string_view::npos) {
            auto head = std::make_unique<GameTitle>(title.substr(0, colon));
            if (!head->numbers.empty() && head->words.size() >= 2) mainTitle = std::move(head);
        }
    }
    // The word lists view `normalized`.
    GameTitle(const GameTitle&) = delete;
    GameTitle& operator=(const GameTitle&) = delete;

    std::string normalized;
    /// Canonical words without stop words (the game words of the title rule).
    Words words;
    WordSet gameWordSet;
    /// Canonical words, stop words kept.
    WordSet allWords;
    Words numbers;
    /// Without a franchise prefix and version words.
    Words core;
    /// Two neighbouring game words written as one ("megaman"), to their two words.
    std::unordered_map<std::string, std::pair<std::string_view, std::string_view>> compounds;
    /// The colours that name this version of the game ("red").
    Words colours;
    /// The title before its colon when that names the game alone (it holds a number).
    std::unique_ptr<GameTitle> mainTitle;
};

// The listing's words as the title rules compare them: canonical, split game words joined and
// game words written together split again.
Words listingWords(const Words& text, const GameTitle& game) {
    Words joined = EbayListingTerms::joinSplitWords(canonical(text), game.gameWordSet);
    if (game.compounds.empty()) return joined;
    Words out;
    out.reserve(joined.size() + 2);
    for (std::string_view w : joined) {
        const auto it = game.gameWordSet.contains(w) ? game.compounds.end()
                                                     : game.compounds.find(std::string(w));
        if (it == game.compounds.end()) {
            out.push_back(w);
        } else {
            out.push_back(it->second.first);
            out.push_back(it->second.second);
        }
    }
    return out;
}

bool matchesTitle(const Words& text, const GameTitle& game) {
    if (game.words.empty()) return false;
    const EbayListingTerms& vocabulary = terms();
    const Words listing = listingWords(text, game);
    for (std::string_view number : game.numbers) {
        if (!containsWord(listing, number)) return false;
    }
    const std::size_t n = game.core.size();
    const std::size_t needed = n < 4 ? n : (3 * n + 3) / 4;
    const auto found = static_cast<std::size_t>(
        std::count_if(game.core.begin(), game.core.end(),
                      [&](std::string_view w) { return containsWord(listing, w); }));
    if (found < needed) return false;

    if (n == 1) {
        const std::string_view only = game.core.front();
        const Words masked = vocabulary.maskPlatformNames(listing, only);
        bool alone = false;
        for (std::size_t i = 0; i < masked.size() && !alone; ++i) {
            if (masked[i] != only) continue;
            const auto before = i > 0 ? std::optional(masked[i - 1]) : std::nullopt;
            const auto after = i + 1 < masked.size() ? std::optional(masked[i + 1]) : std::nullopt;
            alone = vocabulary.isFillerWord(before) && vocabulary.isFillerWord(after);
        }
        if (!alone) return false;
    }
    if (!game.numbers.empty()) return true;

    const std::string_view last = game.core.back();
    for (std::size_t i = 0; i + 1 < listing.size(); ++i) {
        if (listing[i] == last && vocabulary.sequelNumerals.contains(listing[i + 1])) return false;
    }
    return true;
}

// Rule: a platform name stands after two or more words that are not the game's.
bool namesAnotherGameFirst(const Words& t, const GameTitle& game) {
    const EbayListingTerms& vocabulary = terms();
    const std::optional<std::size_t> first = vocabulary.aliasPhrases.firstPosition(t);
    if (!first) return false;
    const Words before(t.begin(), t.begin() + static_cast<long>(*first));
    if (matchesTitle(before, game)) return false;
    int strangers = 0;
    for (std::string_view w : before) {
        const std::string_view word = vocabulary.canonicalWord(w);
        if (!game.allWords.contains(word) && !vocabulary.fillerWords().contains(word)
            && !vocabulary.stopWords.contains(word) && hasNonDigit(word)) {
            ++strangers;
        }
    }
    return strangers >= 2;
}

std::optional<std::string> subtitleWord(std::string_view rawTitle, const GameTitle& game,
                                        const std::vector<std::string_view>& platformKeys) {
    const EbayListingTerms& vocabulary = terms();
    if (std::none_of(platformKeys.begin(), platformKeys.end(), [&](std::string_view k) {
            return vocabulary.subtitlePlatforms.contains(k);
        })) {
        return std::nullopt;
    }
    for (std::size_t colon = rawTitle.find(':'); colon != std::string_view::npos;
         colon = rawTitle.find(':', colon + 1)) {
        const std::string headText = EbayListingTerms::normalizeTitle(rawTitle.substr(0, colon));
        const Words head = EbayListingTerms::split(headText);
        const Words joinedHead = EbayListingTerms::joinSplitWords(canonical(head), game.allWords);
        if (joinedHead.empty() || !game.allWords.contains(joinedHead.back())) continue;
        if (!matchesTitle(head, game)) continue;

        const std::string tailText = EbayListingTerms::normalizeTitle(rawTitle.substr(colon + 1));
        const Words tail = EbayListingTerms::split(tailText);
        const bool known = std::any_of(vocabulary.knownSubtitles.begin(),
                                       vocabulary.knownSubtitles.end(), [&](const Words& k) {
                                           return k.size() <= tail.size()
                                                  && std::equal(k.begin(), k.end(), tail.begin());
                                       });
        if (known) continue;
        for (std::string_view masked : vocabulary.maskPlatformNames(tail, std::nullopt)) {
            const std::string_view w = vocabulary.canonicalWord(masked);
            if (w.empty() || vocabulary.stopWords.contains(w)) continue;
            if (game.allWords.contains(w) || vocabulary.isFillerWord(w)
                || vocabulary.variantWords.contains(w)) {
                break;
            }
            return std::string(w);
        }
    }
    return std::nullopt;
}

bool isOrdinal(std::string_view word) {
    if (word.size() < 3) return false;
    const std::string_view suffix = word.substr(word.size() - 2);
    const std::string_view digits = word.substr(0, word.size() - 2);
    return !hasNonDigit(digits)
           && (suffix == "st" || suffix == "nd" || suffix == "rd" || suffix == "th");
}

bool isYear(std::string_view word) {
    return word.size() == 4 && !hasNonDigit(word)
           && (word.starts_with("19") || word.starts_with("20"));
}

// A word that may stand beside the game's title words without naming another game or item.
bool isNeutral(std::string_view word, const GameTitle& game) {
    const EbayListingTerms& vocabulary = terms();
    if (game.allWords.contains(word)) return true;
    if (!hasNonDigit(word)) return word == "1" || isYear(word);
    // A single letter is a scrap of punctuated praise ("L@@K") rather than a title.
    return word.size() == 1 || vocabulary.stopWords.contains(word)
           || vocabulary.fillerWords().contains(word) || vocabulary.tradeWords.contains(word)
           || vocabulary.versionWords.contains(word) || vocabulary.variantWords.contains(word)
           || isOrdinal(word);
}

bool isStranger(std::string_view word, const GameTitle& game) {
    return hasNonDigit(word) && !isNeutral(word, game);
}

// Rule: the listing's title goes on where the game's title ends ("Super Mario Bros. 3",
// "Street Fighter II Turbo", "Wii Sports Resort"), breaks it with a word of another title
// ("Street Fighter Alpha 2"), opens with one ("Super Street Fighter II"), or names another
// colour of a game told apart by colours. The word that shows it, or none.
std::optional<std::string> otherTitleWord(const Words& t, const GameTitle& game) {
    const EbayListingTerms& vocabulary = terms();
    const Words listing = listingWords(t, game);
    if (!game.colours.empty()) {
        for (std::string_view w : listing) {
            if (vocabulary.versionColours.contains(w) && !game.allWords.contains(w)) {
                return "version " + std::string(w);
            }
        }
    }
    std::size_t lo = listing.size();
    std::size_t hi = 0;
    for (std::string_view w : game.core) {
        const auto it = std::find(listing.begin(), listing.end(), w);
        if (it == listing.end()) continue;
        const auto at = static_cast<std::size_t>(it - listing.begin());
        lo = std::min(lo, at);
        hi = std::max(hi, at);
    }
    if (lo == listing.size()) return std::nullopt;
    for (std::size_t i = lo + 1; i < hi; ++i) {
        if (isStranger(listing[i], game)) return std::string(listing[i]);
    }
    std::size_t next = hi + 1;
    while (next < listing.size() && vocabulary.stopWords.contains(listing[next])) ++next;
    if (next < listing.size() && !vocabulary.aliasPhrases.startsAt(listing, next)) {
        const Words rest(listing.begin() + static_cast<long>(hi + 1), listing.end());
        const bool known = std::any_of(vocabulary.knownSubtitles.begin(),
                                       vocabulary.knownSubtitles.end(), [&](const Words& k) {
                                           return k.size() <= rest.size()
                                                  && std::equal(k.begin(), k.end(), rest.begin());
                                       });
        if (!known && !isNeutral(listing[next], game)) return std::string(listing[next]);
    }
    std::size_t before = lo;
    while (before > 0 && vocabulary.stopWords.contains(listing[before - 1])) --before;
    if (before > 0 && isStranger(listing[before - 1], game)) {
        return std::string(listing[before - 1]);
    }
    return std::nullopt;
}

// Rule: several items in one listing, without a lot word: a count of games ("3 games", "2 in
// 1"), or titles joined by "+", "&" or "/" where more than one part names a game or a thing.
std::optional<std::string> severalItems(std::string_view rawTitle, const Words& t,
                                        const GameTitle& game) {
    const EbayListingTerms& vocabulary = terms();
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (hasNonDigit(t[i]) || game.allWords.contains(t[i + 1])) continue;
        if (vocabulary.countedItemWords.contains(t[i + 1])) {
            return std::string(t[i]) + " " + std::string(t[i + 1]);
        }
        if (t[i + 1] == "in" && i + 2 < t.size() && t[i + 2] == "1") {
            return std::string(t[i]) + " in 1";
        }
    }
    if (rawTitle.find_first_of("+&/") == std::string_view::npos) return std::nullopt;
    int items = 0;
    std::size_t start = 0;
    while (start <= rawTitle.size()) {
        std::size_t end = rawTitle.find_first_of("+&/", start);
        if (end == std::string_view::npos) end = rawTitle.size();
        const std::string text =
            EbayListingTerms::normalizeTitle(rawTitle.substr(start, end - start));
        const Words part = EbayListingTerms::split(text);
        const Words masked = vocabulary.maskPlatformNames(listingWords(part, game), std::nullopt);
        const bool names = matchesTitle(part, game)
                           || std::any_of(masked.begin(), masked.end(),
                                          [&](std::string_view w) { return isStranger(w, game); });
        if (names && ++items >= 2) return "joined titles";
        start = end + 1;
    }
    return std::nullopt;
}

// Rule: a listing of one or two words that names no platform must carry the game's whole title.
bool tooShort(const Words& t, const GameTitle& game) {
    const EbayListingTerms& vocabulary = terms();
    if (t.size() > 2 || vocabulary.aliasPhrases.firstPosition(t)) return false;
    const Words listing = listingWords(t, game);
    return !std::all_of(game.words.begin(), game.words.end(),
                        [&](std::string_view w) { return containsWord(listing, w); });
}

// Rule: a part of the package sold alone: a part word ("manual", "Anleitung", "notice") neither
// joined to the game nor denied, in a listing that names neither the game itself (cartridge,
// disc) nor a condition of it.
std::optional<std::string> partAlone(const Words& t, const Words& g) {
    const EbayListingTerms& vocabulary = terms();
    if (vocabulary.cibTerms.anyIn(t) || vocabulary.looseTerms.anyIn(t)
        || vocabulary.caseTerms.anyIn(t) || vocabulary.newTerms.anyIn(t)
        || vocabulary.sealedTerms.anyIn(t)) {
        return std::nullopt;
    }
    const Words masked = vocabulary.maskPlatformNames(t, std::nullopt);
    if (std::any_of(masked.begin(), masked.end(),
                    [&](std::string_view w) { return vocabulary.itemWords.contains(w); })) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < masked.size(); ++i) {
        if (!vocabulary.partWords.startsAt(masked, i) || containsWord(g, masked[i])) continue;
        if (i > 0 && vocabulary.partJoiners.contains(masked[i - 1])) continue;
        return std::string(masked[i]);
    }
    return std::nullopt;
}

// Rule: the box or case is there but the manual is not: priced neither as loose nor as complete.
std::optional<std::string_view> betweenConditions(const Words& t, const Words& g, bool disc,
                                                  bool casedCartridge) {
    const EbayListingTerms& vocabulary = terms();
    const std::optional<std::string_view> missing = vocabulary.noManualTerms.firstForeign(t, g);
    if (!missing) return std::nullopt;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (vocabulary.boxWords.contains(t[i])
            && (i == 0 || !vocabulary.denialWords.contains(t[i - 1]))) {
            return missing;
        }
    }
    if ((disc || casedCartridge) && vocabulary.caseTerms.anyIn(t)) return missing;
    if (disc && !vocabulary.bareItemTerms.anyIn(t)) return missing;
    return std::nullopt;
}

bool isDiscPlatform(const Words& platform) {
    return terms().discPlatforms.anyIn(platform);
}

bool isCasedCartridge(const std::vector<std::string_view>& platformKeys) {
    return std::any_of(platformKeys.begin(), platformKeys.end(), [](std::string_view key) {
        return terms().casedCartridgePlatforms.contains(key);
    });
}

Verdict judgeCondition(const Words& t, const Words& platform,
                       const std::vector<std::string_view>& platformKeys,
                       std::optional<std::string_view> conditionText,
                       std::optional<std::string_view> conditionId) {
    const EbayListingTerms& vocabulary = terms();
    // An opened copy is used, whatever eBay's condition or the words for new say.
    const bool opened = vocabulary.openedTerms.anyIn(t) && !vocabulary.neverOpenedTerms.anyIn(t);
    const bool sealed = !opened && vocabulary.sealedTerms.anyIn(t);
    const bool newByEbay =
        !opened
        && (conditionId == EbayListingTerms::CONDITION_ID_NEW
            || (conditionText
                && vocabulary.newConditionTexts.contains(util::lowercase(*conditionText))));
    Words withoutLikeNew = t;
    for (const Words& phrase : vocabulary.likeNewPhrases) {
        withoutLikeNew = replacePhrase(withoutLikeNew, phrase, std::nullopt);
    }
    if (sealed || newByEbay || (!opened && vocabulary.newTerms.anyIn(withoutLikeNew))) {
        const bool modern = std::any_of(platformKeys.begin(), platformKeys.end(), [&](auto key) {
            return vocabulary.isModernPlatformKey(key);
        });
        if (sealed || modern) return Comparable{ItemCondition::NEW};
        return Rejected{"new but not sealed (likely repro)"};
    }
    if (vocabulary.looseTerms.anyIn(t)) return Comparable{ItemCondition::LOOSE};
    if (vocabulary.cibTerms.anyIn(t)) return Comparable{ItemCondition::CIB};
    const bool disc = isDiscPlatform(platform);
    if (vocabulary.caseTerms.anyIn(t)) {
        return Comparable{disc || isCasedCartridge(platformKeys) ? ItemCondition::CIB
                                                                 : ItemCondition::LOOSE};
    }
    return Comparable{disc ? ItemCondition::CIB : ItemCondition::LOOSE};
}

const PhraseList& foreignRegionTerms(const std::optional<std::string>& region) {
    const EbayListingTerms& vocabulary = terms();
    const auto video =
        domain::videoRegion(region ? std::optional<std::string_view>(*region) : std::nullopt);
    if (video == domain::PAL) return vocabulary.foreignToPal;
    if (video == domain::NTSC_J) return vocabulary.foreignToJapan;
    return vocabulary.foreignToUs;
}

// The game's side of the rules, the same for every listing of one search: kept for the last game
// each thread judged, so that an answer of 200 listings prepares it once. Only a memo: the
// verdicts stay those of the arguments alone.
struct PreparedGame {
    PreparedGame(std::string_view gameTitle, std::string_view gamePlatform)
        : key(gameTitle),
          platformName(gamePlatform),
          title(gameTitle),
          g(EbayListingTerms::split(title.normalized)),
          platformText(EbayListingTerms::normalizeTitle(gamePlatform)),
          platform(EbayListingTerms::split(platformText)),
          platformKeys(terms().platformKeysIn(platform)) {}
    PreparedGame(const PreparedGame&) = delete;
    PreparedGame& operator=(const PreparedGame&) = delete;

    static const PreparedGame& of(const domain::RecognizedGame& game) {
        thread_local std::unique_ptr<PreparedGame> last;
        if (!last || last->key != game.title || last->platformName != game.platform) {
            last = std::make_unique<PreparedGame>(game.title, game.platform);
        }
        return *last;
    }

    std::string key;
    std::string platformName;
    GameTitle title;
    Words g;
    std::string platformText;
    Words platform;
    std::vector<std::string_view> platformKeys;
};

}  // namespace

Verdict EbayListingClassifier::classify(std::string_view title,
                                        std::optional<std::string_view> condition,
                                        std::optional<std::string_view> conditionId,
                                        const domain::RecognizedGame& game, bool byBarcode) {
    const EbayListingTerms& vocabulary = terms();
    if (conditionId == EbayListingTerms::CONDITION_ID_FOR_PARTS
        || (condition
            && vocabulary.forPartsConditions.anyIn(
                EbayListingTerms::split(EbayListingTerms::normalizeTitle(*condition))))) {
        return Rejected{"for parts"};
    }
    const std::string listingText = EbayListingTerms::normalizeTitle(title);
    const Words t = EbayListingTerms::split(listingText);
    const PreparedGame& prepared = PreparedGame::of(game);
    const GameTitle& gameTitle = prepared.title;
    const Words& g = prepared.g;
    const Words& platform = prepared.platform;

    if (const auto term = vocabulary.junkTerms.firstForeign(t, g)) {
        return Rejected{"junk: " + std::string(*term)};
    }
    if (const auto term = vocabulary.romHackTerms.firstForeign(t, g)) {
        return Rejected{"rom hack: " + std::string(*term)};
    }
    const std::vector<std::string_view>& platformKeys = prepared.platformKeys;
    if (byBarcode) return judgeCondition(t, platform, platformKeys, condition, conditionId);

    if (const auto term = foreignRegionTerms(game.region).firstForeign(t, g)) {
        return Rejected{"region: " + std::string(*term)};
    }
    if (!platformKeys.empty()) {
        std::vector<std::string_view> own = vocabulary.platformKeysIn(g);
        std::erase_if(own, [&](std::string_view k) { return containsWord(platformKeys, k); });
        std::vector<std::string_view> named = vocabulary.platformKeysIn(t);
        std::erase_if(named, [&](std::string_view k) { return containsWord(own, k); });
        const bool ownPlatformNamed = std::any_of(
            named.begin(), named.end(), [&](auto k) { return containsWord(platformKeys, k); });
        if (!named.empty() && !ownPlatformNamed) {
            return Rejected{"other platform: " + std::string(named.front())};
        }
    }
    const bool modern = std::any_of(platformKeys.begin(), platformKeys.end(),
                                    [&](auto key) { return vocabulary.isModernPlatformKey(key); });
    if (!modern) {
        if (const auto term = vocabulary.remakeTerms.firstForeign(t, g)) {
            return Rejected{"remake: " + std::string(*term)};
        }
    }
    if (!matchesTitle(t, gameTitle)
        && !(gameTitle.mainTitle && matchesTitle(t, *gameTitle.mainTitle))) {
        return Rejected{"other game"};
    }
    if (namesAnotherGameFirst(t, gameTitle)) return Rejected{"other game named first"};
    if (auto word = subtitleWord(title, gameTitle, platformKeys)) {
        return Rejected{"other subtitle: " + *word};
    }
    if (auto word = otherTitleWord(t, gameTitle)) return Rejected{"other title: " + *word};
    if (auto items = severalItems(title, t, gameTitle)) {
        return Rejected{"several items: " + *items};
    }
    if (tooShort(t, gameTitle)) return Rejected{"title too short"};
    if (auto part = partAlone(t, g)) return Rejected{"part alone: " + *part};
    if (auto missing =
            betweenConditions(t, g, isDiscPlatform(platform), isCasedCartridge(platformKeys))) {
        return Rejected{"between conditions: " + std::string(*missing)};
    }
    return judgeCondition(t, platform, platformKeys, condition, conditionId);
}

bool EbayListingClassifier::titleMatches(const Words& text, std::string_view gameTitle) {
    return matchesTitle(text, GameTitle(gameTitle));
}

std::optional<std::string> EbayListingClassifier::otherSubtitle(
    std::string_view rawTitle, const domain::RecognizedGame& game) {
    const std::string platformText = EbayListingTerms::normalizeTitle(game.platform);
    return subtitleWord(rawTitle, GameTitle(game.title),
                        terms().platformKeysIn(EbayListingTerms::split(platformText)));
}

std::string toString(const EbayListingClassifier::Comparable& verdict) {
    return "Comparable(condition=" + std::string(domain::nameOf(verdict.condition)) + ")";
}

std::string toString(const EbayListingClassifier::Rejected& verdict) {
    return "Rejected(reason=" + verdict.reason + ")";
}

std::string toString(const EbayListingClassifier::Verdict& verdict) {
    return std::visit([](const auto& v) { return toString(v); }, verdict);
}

}  // namespace cartavo::data

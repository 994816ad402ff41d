#include "data/pricing/ebay/EbayListingClassifier.h"

#include <algorithm>
#include <cstddef>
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
};

bool matchesTitle(const Words& text, const GameTitle& game) {
    if (game.words.empty()) return false;
    const EbayListingTerms& vocabulary = terms();
    const Words listing = EbayListingTerms::joinSplitWords(canonical(text), game.gameWordSet);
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

Verdict judgeCondition(const Words& t, const Words& platform,
                       const std::vector<std::string_view>& platformKeys,
                       std::optional<std::string_view> conditionText,
                       std::optional<std::string_view> conditionId) {
    const EbayListingTerms& vocabulary = terms();
    const bool sealed = vocabulary.sealedTerms.anyIn(t);
    const bool newByEbay =
        conditionId == EbayListingTerms::CONDITION_ID_NEW
        || (conditionText
            && vocabulary.newConditionTexts.contains(util::lowercase(*conditionText)));
    Words withoutLikeNew = t;
    for (const Words& phrase : vocabulary.likeNewPhrases) {
        withoutLikeNew = replacePhrase(withoutLikeNew, phrase, std::nullopt);
    }
    if (sealed || newByEbay || vocabulary.newTerms.anyIn(withoutLikeNew)) {
        const bool modern = std::any_of(platformKeys.begin(), platformKeys.end(), [&](auto key) {
            return vocabulary.isModernPlatformKey(key);
        });
        if (sealed || modern) return Comparable{ItemCondition::NEW};
        return Rejected{"new but not sealed (likely repro)"};
    }
    if (vocabulary.looseTerms.anyIn(t)) return Comparable{ItemCondition::LOOSE};
    if (vocabulary.cibTerms.anyIn(t)) return Comparable{ItemCondition::CIB};
    const bool disc = vocabulary.discPlatforms.anyIn(platform);
    if (vocabulary.caseTerms.anyIn(t)) {
        const bool casedCartridge = std::any_of(
            platformKeys.begin(), platformKeys.end(),
            [&](std::string_view key) { return vocabulary.casedCartridgePlatforms.contains(key); });
        return Comparable{disc || casedCartridge ? ItemCondition::CIB : ItemCondition::LOOSE};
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

}  // namespace

Verdict EbayListingClassifier::classify(std::string_view title,
                                        std::optional<std::string_view> condition,
                                        std::optional<std::string_view> conditionId,
                                        const domain::RecognizedGame& game, bool byBarcode) {
    if (conditionId == EbayListingTerms::CONDITION_ID_FOR_PARTS) return Rejected{"for parts"};
    const EbayListingTerms& vocabulary = terms();
    const std::string listingText = EbayListingTerms::normalizeTitle(title);
    const std::string platformText = EbayListingTerms::normalizeTitle(game.platform);
    const Words t = EbayListingTerms::split(listingText);
    const Words platform = EbayListingTerms::split(platformText);
    const GameTitle gameTitle(game.title);
    const Words g = EbayListingTerms::split(gameTitle.normalized);

    if (const auto term = vocabulary.junkTerms.firstForeign(t, g)) {
        return Rejected{"junk: " + std::string(*term)};
    }
    if (const auto term = vocabulary.romHackTerms.firstForeign(t, g)) {
        return Rejected{"rom hack: " + std::string(*term)};
    }
    const std::vector<std::string_view> platformKeys = vocabulary.platformKeysIn(platform);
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
    if (!matchesTitle(t, gameTitle)) return Rejected{"other game"};
    if (namesAnotherGameFirst(t, gameTitle)) return Rejected{"other game named first"};
    if (auto word = subtitleWord(title, gameTitle, platformKeys)) {
        return Rejected{"other subtitle: " + *word};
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace cartavo::data {

/// A normalised text as its words, in order. A padded text (" a b ") is its words: a phrase is in
/// it exactly when the phrase's words stand in it one after the other. The views point into the
/// text they were split from, into the tables, or at PLATFORM_MARK.
using Words = std::vector<std::string_view>;
using WordSet = std::unordered_set<std::string_view>;

/// A fixed list of phrases, each searched as whole words; the list's order decides which phrase
/// counts as the first one found.
class PhraseList {
public:
    PhraseList() = default;
    explicit PhraseList(const std::vector<std::string_view>& phrases);

    [[nodiscard]] std::size_t size() const noexcept { return phrases_.size(); }
    [[nodiscard]] std::string_view text(std::size_t i) const noexcept { return texts_[i]; }
    [[nodiscard]] const Words& words(std::size_t i) const noexcept { return phrases_[i]; }

    /// Some phrase of the list is in `text`.
    [[nodiscard]] bool anyIn(const Words& text) const;
    /// The first phrase, in list order, that is in `text` but not in `exempt` (a phrase the
    /// game's own title carries never counts against a listing of it).
    [[nodiscard]] std::optional<std::string_view> firstForeign(const Words& text,
                                                               const Words& exempt) const;
    /// The smallest position of `text` at which some phrase begins.
    [[nodiscard]] std::optional<std::size_t> firstPosition(const Words& text) const;
    /// Some phrase begins at `text[at]` (false beyond the end).
    [[nodiscard]] bool startsAt(const Words& text, std::size_t at) const;

private:
    // The phrases that start at `text[at]`, by index.
    template <class Visit>
    void startingAt(const Words& text, std::size_t at, Visit&& visit) const;

    std::vector<std::string_view> texts_;
    std::vector<Words> phrases_;
    std::unordered_map<std::string_view, std::vector<uint16_t>> byFirstWord_;
};

/// Whether `phrase` stands in `text` as consecutive words.
[[nodiscard]] bool containsPhrase(const Words& text, const Words& phrase) noexcept;

/// `text` with every occurrence of `phrase`, from left to right without overlap, replaced by
/// `with` (or removed when none). As with the text replacement of " p " in a padded text, the
/// word right after an occurrence cannot begin the next one.
[[nodiscard]] Words replacePhrase(const Words& text, const Words& phrase,
                                  std::optional<std::string_view> with);

/// The fixed vocabulary of the eBay listing classifier in five languages (term tables, platform
/// aliases, word variants, filler words) and the text primitives its rules use. One process-wide,
/// read-only object built on first use (concurrent first uses build it once); every member is
/// pure and may be called from any thread at once. Nothing here fails on any input.
class EbayListingTerms {
public:
    /// Left where a platform alias was masked.
    static constexpr std::string_view PLATFORM_MARK = "#";
    static constexpr std::string_view CONDITION_ID_NEW = "1000";
    static constexpr std::string_view CONDITION_ID_FOR_PARTS = "7000";

    struct Alias {
        std::string_view text;
        Words words;
        /// The platform key it names ("snes").
        std::string_view key;
    };

    [[nodiscard]] static const EbayListingTerms& instance();

    /// Lower case, accents folded, "ß" as "ss", apostrophes dropped ("Disney's" gives
    /// "disneys"), every run of other characters than a-z and 0-9 one blank, no blank at either
    /// end. Letters that are not folded (other scripts, "œ") separate words.
    [[nodiscard]] static std::string normalizeTitle(std::string_view text);
    /// The words of a normalised text; none for the empty text.
    [[nodiscard]] static Words split(std::string_view normalized);

    /// A roman numeral's number, else a word variant's English form, else the word (looked up
    /// once: "x" gives "10", "edicion" gives "version").
    [[nodiscard]] std::string_view canonicalWord(std::string_view word) const;
    /// The platform keys that `text` names, in the order of the alias table (longest alias
    /// first), each once; an alias found is masked, so that a shorter one inside it is not
    /// found again ("game boy advance" names "gba" alone).
    [[nodiscard]] std::vector<std::string_view> platformKeysIn(const Words& text) const;
    /// `text` with every alias but `keep` replaced by PLATFORM_MARK, longest alias first.
    [[nodiscard]] Words maskPlatformNames(const Words& text,
                                          std::optional<std::string_view> keep) const;
    /// An absent word, the mark, a word of digits only (the empty word included) or a filler
    /// word: it tells nothing about which game a listing is.
    [[nodiscard]] bool isFillerWord(std::optional<std::string_view> word) const;
    /// Two neighbouring words that together spell a word of `gameWords` become that word; only
    /// pairs are joined, and a joined word is not joined again.
    [[nodiscard]] static Words joinSplitWords(const Words& words, const WordSet& gameWords);
    /// The platform name names one of the modern platforms (whose new copies are not suspect).
    [[nodiscard]] bool isModernPlatform(std::string_view platformName) const;
    [[nodiscard]] bool isModernPlatformKey(std::string_view key) const;

    [[nodiscard]] const WordSet& fillerWords() const noexcept { return fillerWords_; }
    [[nodiscard]] const std::vector<Alias>& platformAliases() const noexcept { return aliases_; }

    // The tables the rules read.
    WordSet stopWords;
    WordSet sequelNumerals;
    std::vector<Words> franchisePrefixes;
    WordSet versionWords;
    PhraseList remakeTerms;
    PhraseList junkTerms;
    PhraseList romHackTerms;
    WordSet subtitlePlatforms;
    std::vector<Words> knownSubtitles;
    WordSet variantWords;
    std::vector<Words> likeNewPhrases;
    WordSet newConditionTexts;
    PhraseList sealedTerms;
    /// The foreign region terms of a game of each video region.
    PhraseList foreignToPal;
    PhraseList foreignToJapan;
    PhraseList foreignToUs;
    PhraseList newTerms;
    PhraseList looseTerms;
    PhraseList cibTerms;
    PhraseList caseTerms;
    WordSet casedCartridgePlatforms;
    PhraseList discPlatforms;
    /// Every alias of the alias table, for the first position at which a platform is named.
    PhraseList aliasPhrases;

    // The tables of the rules on what a listing sells beside the game's title words: another
    // title, several items, a part of the package alone, a copy between two conditions.
    /// Words that may stand beside a game's title without naming another game.
    WordSet tradeWords;
    PhraseList partWords;
    WordSet itemWords;
    /// Words that join a part to the game or deny it, before the part word.
    WordSet partJoiners;
    PhraseList forPartsConditions;
    WordSet denialWords;
    PhraseList noManualTerms;
    WordSet boxWords;
    /// The loose terms that say the game is sold bare (all but the missing-manual ones).
    PhraseList bareItemTerms;
    PhraseList openedTerms;
    PhraseList neverOpenedTerms;
    WordSet countedItemWords;
    WordSet versionColours;

    EbayListingTerms(const EbayListingTerms&) = delete;
    EbayListingTerms& operator=(const EbayListingTerms&) = delete;

private:
    EbayListingTerms();

    std::unordered_map<std::string_view, std::string_view> romanNumerals_;
    std::unordered_map<std::string_view, std::string_view> wordVariants_;
    WordSet modernPlatforms_;
    std::vector<Alias> aliases_;
    std::unordered_map<std::string_view, std::vector<uint16_t>> aliasesByFirstWord_;
    WordSet fillerWords_;
};

}  // namespace cartavo::data

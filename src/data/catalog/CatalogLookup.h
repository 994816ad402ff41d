#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "domain/model/CatalogGame.h"

namespace cartavo::data {

/// The rules of the title search over the catalog: what typed text looks for (each word with the
/// titles it abbreviates and its roman or decimal numeral, and the title keys the whole text may
/// stand for) and in which order the rows found are shown.
///
/// Threads: pure functions over tables built once on first use; any thread, at the same time.
/// Nothing here throws but std::bad_alloc.
class CatalogLookup {
public:
    /// One alternative of a query word: a title-key word, or a whole title key of several words
    /// for an abbreviation.
    struct WordMatch {
        std::string text;
        /// True: matches only a complete word of a title key. False: the beginning of one.
        bool wholeWord = false;

        bool operator==(const WordMatch&) const = default;
    };

    /// Parsed search text.
    struct Query {
        /// One list per distinct word of the text, in its order; each holds the word's
        /// alternatives, the word itself first.
        std::vector<std::vector<WordMatch>> words;
        /// Title keys the whole text may stand for: at most MAX_SPELLINGS, none empty.
        std::vector<std::string> spellings;

        bool operator==(const Query&) const = default;
    };

    /// The order of search rows for one typed text (see rank()). Keys compare as tuples:
    /// false before true, smaller numbers first.
    class Ranking {
    public:
        using Key = std::tuple<bool, bool, bool, bool, int32_t, int32_t, size_t>;

        [[nodiscard]] Key keyOf(const domain::CatalogGame& game) const;
        /// Whether `a` sorts before `b`.
        [[nodiscard]] bool operator()(const domain::CatalogGame& a,
                                      const domain::CatalogGame& b) const {
            return keyOf(a) < keyOf(b);
        }
        /// 0 exact, 1 begins with a spelling, 2 holds every word of a spelling, 3 otherwise.
        [[nodiscard]] int32_t matchClass(const domain::CatalogGame& game) const;

    private:
        friend class CatalogLookup;
        [[nodiscard]] int32_t classOf(const std::string& key) const;

        std::set<std::string, std::less<>> exact_;
        std::vector<std::string> spellings_;
        std::vector<std::vector<std::string>> spellingWords_;
    };

    /// At most this many spellings: each adds three parameters to the search statement.
    static constexpr size_t MAX_SPELLINGS = 16;
    /// At most this many words are taken from a text, so that the statement of a pasted page
    /// stays within SQLite's limits.
    static constexpr size_t MAX_WORDS = 32;

    /// What the typed text looks for. A text without words gives a query without words and
    /// without spellings.
    [[nodiscard]] static Query query(std::string_view text);

    /// The order in which the title search shows the rows it found for `text`: exact titles of a
    /// known region first, then pirate and unlicensed releases last, then builds never sold
    /// (betas, prototypes, demos) after sold ones, then other regions last,
    /// then by match class, platform position and shorter title key.
    [[nodiscard]] static Ranking rank(std::string_view text);

    /// The position of a platform in platform lists: the retro platforms in their order (0 to
    /// 32), then platforms neither list knows (500), then the modern ones (1000 to 1003).
    [[nodiscard]] static int32_t platformOrder(std::string_view platformKey);

    /// Whether one of the region key's hyphen-separated parts is a known region.
    [[nodiscard]] static bool hasKnownRegion(std::string_view region);
    /// The No-Intro name carries "(Pirate)" or "(Unl)".
    [[nodiscard]] static bool isPirateOrUnlicensed(const domain::CatalogGame& game);
    /// Any region but the USA, world, European, British, Australian and Canadian ones.
    [[nodiscard]] static bool isOtherRegion(std::string_view region);

    [[nodiscard]] static const std::set<std::string, std::less<>>& otherRegions();
    [[nodiscard]] static const std::set<std::string, std::less<>>& knownRegions();
    [[nodiscard]] static const std::vector<std::string>& retroPlatforms();
    [[nodiscard]] static const std::vector<std::string>& modernPlatforms();
    [[nodiscard]] static const std::vector<std::string>& romanNumerals();
    /// Abbreviation to the title keys it stands for, in the order they are tried.
    [[nodiscard]] static const std::map<std::string, std::vector<std::string>, std::less<>>&
    abbreviations();
};

/// "WordMatch(text=ff, wholeWord=false)".
[[nodiscard]] std::string toString(const CatalogLookup::WordMatch& match);
/// "Query(words=[[WordMatch(...), ...], ...], spellings=[ff-7, ...])".
[[nodiscard]] std::string toString(const CatalogLookup::Query& query);

}  // namespace cartavo::data

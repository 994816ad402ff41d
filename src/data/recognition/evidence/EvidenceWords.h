#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cartavo::data {

/// The word vocabulary with which the recognition weighs a model's answer against the text read
/// on the label: which words of a label or title count, and how well a title's words show in a
/// label's words.
///
/// Threads: pure functions over tables and patterns built once on first use; any thread, at the
/// same time. Nothing here throws but std::bad_alloc.
class EvidenceWords {
public:
    /// How well one title's words show in a label's words.
    struct Shown {
        /// Title words found in the label, exactly or nearly.
        int32_t found = 0;
        /// Title words found exactly.
        int32_t exact = 0;
        /// Title words not found.
        int32_t missing = 0;

        bool operator==(const Shown&) const = default;
        /// By found, then exact, then fewer missing: the greater shows the title better.
        [[nodiscard]] auto operator<=>(const Shown& other) const {
            if (auto c = found <=> other.found; c != 0) return c;
            if (auto c = exact <=> other.exact; c != 0) return c;
            return other.missing <=> missing;
        }
    };

    /// The most words sent to one catalog word search.
    static constexpr std::size_t MAX_QUERY_WORDS = 12;
    /// The most rows asked of one catalog word search.
    static constexpr int32_t CANDIDATE_LIMIT = 40;

    [[nodiscard]] static bool isStopWord(std::string_view word);
    /// Printed on cartridges, discs and boxes, naming no game.
    [[nodiscard]] static bool isLabelNoise(std::string_view word);
    /// Digits only, or a Roman numeral of the letters i, v and x only.
    [[nodiscard]] static bool isNumberWord(std::string_view word);
    /// Digits only (and at least one).
    [[nodiscard]] static bool isDigits(std::string_view word);

    /// The words of a text as the catalog writes them (its title key), without platform names,
    /// label noise (disc numbers, player counts, age ratings and the noise words), stop words but
    /// "c" and "r", "s" and "version"; each word once, in the order of the text.
    [[nodiscard]] static std::vector<std::string> significantWords(std::string_view text);

    /// The words of the text's title key without any stop word ("c" and "r" too); repeats and
    /// platform names and noise stay, in the order of the text.
    [[nodiscard]] static std::vector<std::string> plainWords(std::string_view text);

    /// Whether `labelWord` is an acceptable misspelling of `titleWord`: no edit for words of up
    /// to 3 characters (so never), 1 for 4 to 6, 2 from 7 on; never for a number word.
    [[nodiscard]] static bool nearMatch(std::string_view labelWord, std::string_view titleWord);

    /// How the title words show among the label words; none when there are no title words, when
    /// a number word of the title is not printed exactly, or, with a word missing, when less than
    /// half the words show or none found carries 3 characters without being a number.
    [[nodiscard]] static std::optional<Shown> shownIn(const std::vector<std::string>& titleWords,
                                                      const std::vector<std::string>& labelWords);

    /// `words` without repeats, the first of each staying where it stands.
    [[nodiscard]] static std::vector<std::string> distinct(std::vector<std::string> words);
    /// `words` sorted by length, longest first, equal lengths in their order.
    [[nodiscard]] static std::vector<std::string> longestFirst(std::vector<std::string> words);
};

/// "Shown(found=2, exact=1, missing=0)".
[[nodiscard]] std::string toString(const EvidenceWords::Shown& shown);

}  // namespace cartavo::data

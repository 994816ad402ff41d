/*
 * Holds the language-neutral assembly behind the component texts: the language classes pass in
 * their own names, marks and clauses, and these helpers choose and join them. Optional parts
 * collapse to an empty string when nothing is given, so a line can be joined without checking each
 * part again. Apart from constant tables nothing is shared between calls.
 */
#include "i18n/components/ComponentStrings.h"

#include <algorithm>

#include "i18n/TextPieces.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::i18n {

std::string ComponentStrings::currencyFrom(std::string_view currency,
                                           const std::array<std::string_view, 5>& names) {
    // The order is a contract with the callers: names[i] must be the name of CODES[i], so names[2]
    // belongs to GBP.
    static constexpr std::array<std::string_view, 5> CODES{"USD", "CAD", "GBP", "AUD", "EUR"};
    // A missing currency is the legacy one everywhere else too.
    const std::string_view code = isGiven(currency) ? currency : domain::LEGACY_CURRENCY;
    for (size_t i = 0; i < CODES.size(); ++i) {
        if (CODES[i] == code) return std::string(names[i]);
    }
    // An unknown code stays readable as it is; the match is case-sensitive, so "usd" comes back as
    // "usd".
    return std::string(code);
}

std::string_view ComponentStrings::monthOf(util::LocalDate date,
                                           const std::array<std::string_view, 12>& months) {
    // Clamping keeps the index within 0 to 11: month 3 reads index 2, while 0 would give January
    // and 13 December.
    return months[static_cast<size_t>(std::clamp(date.month, 1, 12) - 1)];
}

std::string ComponentStrings::percentOf(int64_t tenths, std::string_view zero,
                                        std::string_view decimalMark, std::string_view suffix) {
    if (tenths == 0) return std::string(zero);
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    const uint64_t magnitude =
        tenths < 0 ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
    // The sign is written separately because the quotient loses it for small values: -5 gives the
    // minus sign, 0, the mark and 5, while 125 gives 12, the mark and 5.
    return concat(tenths < 0 ? "\u2212" : "", magnitude / 10, decimalMark, magnitude % 10, suffix);
}

std::string ComponentStrings::changeLine(std::string_view lead, std::string_view amount,
                                         std::optional<std::string_view> percent,
                                         std::string_view sinceClause) {
    // No spaces are added here: the parenthesized part brings its own leading space, and the lead
    // and the clause must bring theirs.
    return concat(lead, amount, parenthesized(percent), sinceClause);
}

std::string ComponentStrings::sinceClause(std::string_view joiner, std::string_view since) {
    return isGiven(since) ? concat(joiner, since) : std::string();
}

std::string parenthesized(std::optional<std::string_view> text) {
    if (!isGiven(text)) return {};
    return concat(" (", *text, ")");
}

std::string frenchDe(std::string_view word) {
    if (!word.empty()) {
        size_t pos = 0;
        // Only the first code point is decoded: "École" gives "é" and becomes "d'École", while
        // "Nintendo" becomes "de Nintendo".
        const char32_t first = util::lowercaseSimple(util::decodeUtf8(word, pos));
        if (frenchVowels.find(first) != std::u32string_view::npos) return concat("d'", word);
    }
    return concat("de ", word);
}

std::string italianSince(std::string_view preposition, std::string_view date) {
    // The space after the number matters, since it limits the match to the whole day. With "dal",
    // "8 gen" becomes "dall'8 gen", as the added "l'" doubles the l.
    if (date.starts_with("8 ") || date.starts_with("11 ")) return concat(preposition, "l'", date);
    return concat(preposition, " ", date);
}

std::string ComponentStrings::saveFailure(std::string failure, SaveProblem problem,
                                          std::string_view noFolder, std::string_view notAllowed) {
    // The reason is appended without a separator, so its text must start with a space; OTHER
    // leaves the failure sentence on its own.
    switch (problem) {
        case SaveProblem::NO_FOLDER: return failure.append(noFolder);
        case SaveProblem::NOT_ALLOWED: return failure.append(notAllowed);
        case SaveProblem::OTHER: break;
    }
    return failure;
}

}  // namespace cartavo::i18n

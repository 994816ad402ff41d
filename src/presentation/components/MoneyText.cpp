#include "presentation/components/MoneyText.h"

#include <array>

#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::presentation {
namespace {

constexpr std::string_view MINUS_SIGN = "\u2212";
constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\u202F";

// The magnitude of any int64_t, INT64_MIN included.
uint64_t magnitude(int64_t cents) noexcept {
    return cents < 0 ? ~static_cast<uint64_t>(cents) + 1 : static_cast<uint64_t>(cents);
}

std::string utf8Of(char16_t mark) {
    std::string out;
    util::appendUtf8(out, mark);
    return out;
}

std::string groupedUnits(uint64_t units, std::string_view grouping) {
    const std::string digits = std::to_string(units);
    std::string out;
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) out.append(grouping).append(digits, i, 3);
    return out;
}

std::string twoDigits(uint64_t rest) {
    return rest <= 9 ? "0" + std::to_string(rest) : std::to_string(rest);
}

std::string amountOfMagnitude(uint64_t cents, char16_t decimal, char16_t grouping) {
    return groupedUnits(cents / 100, utf8Of(grouping)) + utf8Of(decimal) + twoDigits(cents % 100);
}

std::string signedText(bool negative, std::string text) {
    return negative ? std::string(MINUS_SIGN) + text : text;
}

std::string priceOfMagnitude(uint64_t cents, std::string_view currency,
                             const i18n::AppStrings& strings) {
    return withCurrency(
        amountOfMagnitude(cents, strings.decimalSeparator(), strings.groupingSeparator()), currency,
        strings);
}

// --- Reading a typed price: hand-written forms of the six patterns of the reading rules. ---

bool isAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
// `\s` of the patterns: ASCII white space only.
bool isAsciiSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
size_t digitRun(std::string_view text, size_t at) noexcept {
    size_t end = at;
    while (end < text.size() && isAsciiDigit(text[end])) ++end;
    return end - at;
}
char asciiUpper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    }
    return true;
}

// The currency marks of patterns 1 and 2, in their order of alternation.
constexpr std::array<std::string_view, 13> CURRENCY_MARKS{
    "CA$", "C$", "US$", "AU$", "A$", "$", "\u00A3", "\u20AC", "USD", "CAD", "GBP", "AUD", "EUR"};

// Pattern 1, "^(marks)\s*" ignoring case: the text after the first mark it starts with and the
// white space behind that mark.
std::string_view withoutLeadingCurrency(std::string_view text) {
    for (std::string_view mark : CURRENCY_MARKS) {
        if (text.size() >= mark.size()
            && equalsIgnoringAsciiCase(text.substr(0, mark.size()), mark)) {
            size_t at = mark.size();
            while (at < text.size() && isAsciiSpace(text[at])) ++at;
            return text.substr(at);
        }
    }
    return text;
}

// Pattern 2, "\s*(marks)$" ignoring case, at its leftmost match: the longest mark that ends the
// text, with the white space before it.
std::string_view withoutTrailingCurrency(std::string_view text) {
    size_t longest = 0;
    for (std::string_view mark : CURRENCY_MARKS) {
        if (mark.size() > longest && text.size() >= mark.size()
            && equalsIgnoringAsciiCase(text.substr(text.size() - mark.size()), mark)) {
            longest = mark.size();
        }
    }
    if (longest == 0) return text;
    size_t start = text.size() - longest;
    while (start > 0 && isAsciiSpace(text[start - 1])) --start;
    return text.substr(0, start);
}

// "\d{1,3}" at the start: the length of the leading run of digits when it is 1 to 3, else 0.
size_t leadingGroup(std::string_view text) noexcept {
    const size_t run = digitRun(text, 0);
    return run >= 1 && run <= 3 ? run : 0;
}

// Consumes repeats of `separator` followed by exactly three digits; returns how many.
size_t thousandGroups(std::string_view text, size_t& at, char separator) noexcept {
    size_t groups = 0;
    while (at < text.size() && text[at] == separator && digitRun(text, at + 1) == 3) {
        at += 4;
        ++groups;
    }
    return groups;
}

// "," followed by one or two digits and the end of the text.
bool decimalCommaTail(std::string_view text, size_t at) noexcept {
    if (at >= text.size() || text[at] != ',') return false;
    const size_t run = digitRun(text, at + 1);
    return run >= 1 && run <= 2 && at + 1 + run == text.size();
}

// Pattern 3: "\d{1,3}( \d{3})+(,\d{1,2})?".
bool groupedBySpaces(std::string_view text) noexcept {
    size_t at = leadingGroup(text);
    if (at == 0 || thousandGroups(text, at, ' ') == 0) return false;
    return at == text.size() || decimalCommaTail(text, at);
}

// Pattern 4: "\d{1,3}(\.\d{3})*,\d{1,2}|\d*,\d{1,2}".
bool decimalComma(std::string_view text) noexcept {
    size_t at = leadingGroup(text);
    if (at > 0) {
        (void)thousandGroups(text, at, '.');
        if (decimalCommaTail(text, at)) return true;
    }
    return decimalCommaTail(text, digitRun(text, 0));
}

// Pattern 5: "\d{1,3}(\.\d{3})+".
bool groupedByPoints(std::string_view text) noexcept {
    size_t at = leadingGroup(text);
    return at > 0 && thousandGroups(text, at, '.') > 0 && at == text.size();
}

// Pattern 6: "(\d{1,7})(?:\.(\d{0,2}))?|\.(\d{1,2})", as whole units and decimals.
struct PlainNumber {
    std::string_view units;
    std::string_view decimals;
};
std::optional<PlainNumber> plainNumber(std::string_view text) noexcept {
    const size_t units = digitRun(text, 0);
    if (units >= 1 && units <= 7) {
        if (units == text.size()) return PlainNumber{text.substr(0, units), {}};
        if (text[units] != '.') return std::nullopt;
        const size_t decimals = digitRun(text, units + 1);
        if (decimals > 2 || units + 1 + decimals != text.size()) return std::nullopt;
        return PlainNumber{text.substr(0, units), text.substr(units + 1, decimals)};
    }
    if (units == 0 && !text.empty() && text[0] == '.') {
        const size_t decimals = digitRun(text, 1);
        if (decimals >= 1 && decimals <= 2 && 1 + decimals == text.size()) {
            return PlainNumber{{}, text.substr(1, decimals)};
        }
    }
    return std::nullopt;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string without(std::string_view text, char removed) {
    std::string out;
    for (char c : text) {
        if (c != removed) out.push_back(c);
    }
    return out;
}

}  // namespace

std::string formatAmount(int64_t cents, char16_t decimal, char16_t grouping) {
    return signedText(cents < 0, amountOfMagnitude(magnitude(cents), decimal, grouping));
}

std::string currencySymbol(std::string_view currency) {
    const std::string code = util::uppercase(currency);
    if (code == "USD") return "$";
    if (code == "CAD") return "CA$";
    if (code == "GBP") return "\u00A3";
    if (code == "AUD") return "A$";
    if (code == "EUR") return "\u20AC";
    return code + " ";
}

std::string withCurrency(std::string_view amount, std::string_view currency,
                         const i18n::AppStrings& strings) {
    const std::string symbol = currencySymbol(currency);
    if (strings.currencyAfterAmount()) {
        std::string out(amount);
        out.append(NO_BREAK_SPACE).append(util::trim(symbol));
        return out;
    }
    return symbol + std::string(amount);
}

std::string formatPrice(int64_t cents, std::string_view currency, const i18n::AppStrings& strings) {
    return signedText(cents < 0, priceOfMagnitude(magnitude(cents), currency, strings));
}

std::string formatRoundPrice(int64_t cents, std::string_view currency,
                             const i18n::AppStrings& strings) {
    const uint64_t m = magnitude(cents);
    if (m <= 999) return formatPrice(cents, currency, strings);
    // The magnitude is at most 2^63, so adding half a unit cannot overflow.
    const uint64_t units = (m + 50) / 100;
    return signedText(
        cents < 0,
        withCurrency(groupedUnits(units, utf8Of(strings.groupingSeparator())), currency, strings));
}

std::string formatSignedPrice(int64_t cents, std::string_view currency,
                              const i18n::AppStrings& strings) {
    return std::string(cents < 0 ? MINUS_SIGN : "+")
           + priceOfMagnitude(magnitude(cents), currency, strings);
}

std::string editablePrice(int64_t cents, const i18n::AppStrings& strings) {
    const uint64_t m = magnitude(cents);
    std::string text = std::to_string(m / 100);
    if (m % 100 != 0) text += utf8Of(strings.decimalSeparator()) + twoDigits(m % 100);
    return signedText(cents < 0, std::move(text));
}

std::optional<int64_t> parsePriceCents(std::string_view typed) {
    std::string spaced(typed);
    replaceAll(spaced, NO_BREAK_SPACE, " ");
    replaceAll(spaced, NARROW_NO_BREAK_SPACE, " ");
    std::string_view rest = util::trim(spaced);
    rest = withoutTrailingCurrency(withoutLeadingCurrency(rest));
    std::string text(util::trim(rest));

    if (groupedBySpaces(text)) text = without(text, ' ');
    if (decimalComma(text)) {
        text = without(text, '.');
        for (char& c : text) {
            if (c == ',') c = '.';
        }
    } else if (groupedByPoints(text)) {
        text = without(text, '.');
    } else {
        text = without(text, ',');
    }
    if (text.empty()) return std::nullopt;

    const std::optional<PlainNumber> number = plainNumber(text);
    if (!number) return std::nullopt;
    int64_t units = 0;
    for (char c : number->units) units = units * 10 + (c - '0');
    std::string decimals(number->decimals);
    decimals.resize(2, '0');
    return units * 100 + (decimals[0] - '0') * 10 + (decimals[1] - '0');
}

}  // namespace cartavo::presentation

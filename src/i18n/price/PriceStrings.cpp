/*
 * Lays out the lines that the languages share: each language passes in its own words, and optional
 * parts that are empty are dropped with their punctuation.
 */
#include "i18n/price/PriceStrings.h"

#include "i18n/TextPieces.h"
#include "util/text/Unicode.h"

namespace cartavo::i18n {

std::string PriceStrings::mediaTypeFrom(std::string_view raw,
                                        const std::array<std::string_view, 7>& words) {
    // KEYS and words are matched by index, so both must keep this order: "disk" is at index 5 and
    // yields words[5].
    static constexpr std::array<std::string_view, 7> KEYS{"cartridge", "disc", "cd",  "dvd",
                                                          "bluray",    "disk", "tape"};
    const std::string key = util::lowercase(raw);
    for (size_t i = 0; i < KEYS.size(); ++i) {
        if (KEYS[i] == key) return std::string(words[i]);
    }
    // An unknown type is returned as given, in its original case.
    return std::string(raw);
}

std::string PriceStrings::lastPriceLine(std::string_view prefix, std::string_view price,
                                        std::string_view condition, std::string_view age) {
    std::string line = concat(prefix, price);
    if (isGiven(condition)) line += concat(" (", condition, ")");
    if (isGiven(age)) line += concat(", ", age);
    return line;
}

std::string PriceStrings::sharedPriceLine(std::string_view game, std::string_view condition,
                                          std::string_view price, std::string_view source,
                                          std::string_view about, std::string_view aboutFirst,
                                          std::string_view on) {
    std::string head;
    if (isGiven(game)) head = game;
    // Without a game the condition opens the line and needs no dash. If both are missing,
    // aboutFirst takes the place of about.
    if (isGiven(condition))
        head += head.empty() ? std::string(condition) : concat(" \u2013 ", condition);
    std::string line = head.empty() ? concat(aboutFirst, price) : concat(head, about, price);
    if (isGiven(source)) line += concat(on, source);
    return line;
}

}  // namespace cartavo::i18n

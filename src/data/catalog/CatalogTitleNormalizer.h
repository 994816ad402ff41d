#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cartavo::data {

/// Title keys: a title in a plain form in which letter case, accents, punctuation and remarks in
/// brackets no longer matter, so that two spellings of one title compare equal. A key is made of
/// the letters a to z and the digits 0 to 9 in runs joined by single hyphens, never beginning or
/// ending with one; the empty key stands for a title with nothing left (blank, punctuation only,
/// another script only). The catalog stores its keys in this form, so its builder and every
/// lookup must make them here.
///
/// The text is first brought to NFC and lower-cased one code point at a time, so that a
/// decomposed "Pokémon", "POKÉMON" and "Pokémon" give one key, and "STRAẞE" gives "strase" like
/// "Straße". A remark in parentheses or brackets leaves a word boundary behind ("Super(Mario)Bros"
/// gives "super-bros"), and "&" counts as the word "and" ("Sonic & Knuckles" gives
/// "sonic-and-knuckles", like "Sonic and Knuckles").
///
/// Threads: pure functions over tables built once on first use; any thread, at the same time.
/// Nothing here throws but std::bad_alloc.
class CatalogTitleNormalizer {
public:
    /// The title key of `title` (possibly empty).
    [[nodiscard]] static std::string normalize(std::string_view title);

    /// The keys under which a title is looked up: none for a title whose key is empty, else its
    /// own key and, when it begins with the article "the", "a" or "an" (any case) followed by
    /// white space and more, the key of the catalog's form with the article moved behind the main
    /// title ("The Legend of Zelda: A Link to the Past" also gives
    /// "legend-of-zelda-the-a-link-to-the-past"). Two distinct keys at most, the own key first.
    [[nodiscard]] static std::vector<std::string> spellings(std::string_view title);

    /// The 127 accented letters that fold to a plain letter ("é" to "e", "ß" to "s", "Æ" to "A").
    [[nodiscard]] static const std::unordered_map<char32_t, char>& foldTable();
};

}  // namespace cartavo::data

// The classifier's text primitives on the examples that pin them down.

#include "data/pricing/ebay/EbayListingTerms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cartavo::data {
namespace {

const EbayListingTerms& terms() {
    return EbayListingTerms::instance();
}

Words wordsOf(const std::string& normalized) {
    return EbayListingTerms::split(normalized);
}

std::string joinedWords(const Words& words) {
    std::string out;
    for (std::string_view w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

TEST(EbayListingTermsTest, NormalizeTitleFoldsCaseAccentsAndPunctuation) {
    struct Case {
        const char* text;
        const char* normalized;
    };
    const Case cases[] = {
        {"Pokémon Édition Rouge", "pokemon edition rouge"},
        {"Straße", "strasse"},
        {"Disney's  Aladdin (SEGA Mega-Drive)", "disneys aladdin sega mega drive"},
        {"Zelda: Link’s Awakening DX", "zelda links awakening dx"},
        {"Ōkami", "kami"},  // ō is not folded and separates
        {"", ""},
        {"!!!", ""},
        {"L`eau d´or", "leau dor"},
        {"Ça Coûte Ñandú ÿ", "ca coute nandu y"},
        {"Cœur", "c ur"},  // œ is no folded letter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EbayListingTerms::normalizeTitle(c.text), c.normalized) << c.text;
    }
}

TEST(EbayListingTermsTest, CanonicalWordLooksUpOnce) {
    struct Case {
        const char* word;
        const char* canonical;
    };
    const Case cases[] = {{"ii", "2"},
                          {"2", "2"},
                          {"x", "10"},
                          {"rosso", "red"},
                          {"mario", "mario"},
                          {"brothers", "bros"},
                          {"edicion", "version"},
                          {"edition", "version"},
                          {"pokemon", "pokemon"},
                          {"rouge", "red"},
                          {"smaragd", "emerald"},
                          {"rubi", "ruby"}};
    for (const Case& c : cases) EXPECT_EQ(terms().canonicalWord(c.word), c.canonical) << c.word;
}

TEST(EbayListingTermsTest, PlatformKeysTakeTheLongestAliasFirstAndMaskIt) {
    struct Case {
        const char* text;
        std::vector<std::string_view> keys;
    };
    const Case cases[] = {
        {"game boy advance", {"gba"}},
        {"game boy advance sp", {"gba"}},
        {"playstation 2", {"ps2"}},
        {"super mario bros nes snes", {"snes", "nes"}},
        {"mario kart switch", {}},  // the bare word is no alias
        {"mario kart nintendo switch", {"switch"}},
        {"turbografx 16", {"tg16"}},
        {"sonic sega mega drive", {"genesis"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terms().platformKeysIn(wordsOf(c.text)), c.keys) << c.text;
    }
}

TEST(EbayListingTermsTest, ModernPlatformsAreFoundByTheirLongestAlias) {
    EXPECT_TRUE(terms().isModernPlatform("Nintendo Switch"));
    EXPECT_TRUE(terms().isModernPlatform("Wii U"));  // "wii u" is found before "wii"
    EXPECT_TRUE(terms().isModernPlatform("New Nintendo 3DS XL"));
    EXPECT_TRUE(terms().isModernPlatform("PlayStation Vita"));
    EXPECT_FALSE(terms().isModernPlatform("Wii"));
    EXPECT_FALSE(terms().isModernPlatform("Switch"));
    EXPECT_FALSE(terms().isModernPlatform("Super Nintendo"));
    EXPECT_FALSE(terms().isModernPlatform(""));
}

TEST(EbayListingTermsTest, FillerWordsTellNothingAboutTheGame) {
    for (const char* word : {"#", "1998", "", "cartridge", "nintendo", "pal", "disney", "tested",
                             "jeu", "sistema", "ovp", "boxed", "sealed", "meiers",
                             "y"}) {  // excluded as a word of "y fold", but Spanish "and"
        EXPECT_TRUE(terms().isFillerWord(std::string_view(word))) << word;
    }
    EXPECT_TRUE(terms().isFillerWord(std::nullopt));
    // Excluded although platform names carry them, and words that do name games.
    for (const char* word : {"super", "mega", "neo", "master", "mario", "man", "in"}) {
        EXPECT_FALSE(terms().isFillerWord(std::string_view(word))) << word;
    }
}

TEST(EbayListingTermsTest, JoinSplitWordsJoinsPairsThatSpellAGameWord) {
    const WordSet game{"spiderman", "2"};
    EXPECT_EQ(EbayListingTerms::joinSplitWords({"spider", "man", "2"}, game),
              (Words{"spiderman", "2"}));
    EXPECT_EQ(EbayListingTerms::joinSplitWords({"spider"}, game), (Words{"spider"}));
    // Only pairs, and a joined word is not joined again.
    EXPECT_EQ(
        EbayListingTerms::joinSplitWords({"sp", "ider", "man"}, WordSet{"spider", "spiderman"}),
        (Words{"spider", "man"}));
}

TEST(EbayListingTermsTest, MaskPlatformNamesKeepsTheGivenAlias) {
    EXPECT_EQ(joinedWords(terms().maskPlatformNames(wordsOf("tetris game boy"), "tetris")),
              "tetris #");
    EXPECT_EQ(joinedWords(terms().maskPlatformNames(wordsOf("genesis sega genesis"), "genesis")),
              "genesis #");  // "sega genesis" is longer than the kept alias
    EXPECT_EQ(joinedWords(terms().maskPlatformNames(wordsOf("snes super nintendo"), std::nullopt)),
              "# #");
}

TEST(EbayListingTermsTest, ReplacementLeavesTheWordAfterAnOccurrenceAlone) {
    // As replacing " p " in a padded text: the blank after an occurrence is used up by it.
    EXPECT_EQ(joinedWords(replacePhrase(wordsOf("a p p b"), {"p"}, "#")), "a # p b");
    EXPECT_EQ(joinedWords(replacePhrase(wordsOf("a p x p b"), {"p"}, "#")), "a # x # b");
    EXPECT_EQ(joinedWords(replacePhrase(wordsOf("wie neu wie neu"), {"wie", "neu"}, std::nullopt)),
              "wie neu");
    EXPECT_EQ(joinedWords(replacePhrase(wordsOf("a b"), {"c"}, "#")), "a b");
}

TEST(EbayListingTermsTest, PhrasesMatchWholeWordsOnly) {
    const PhraseList list({"cart only", "cart", "box"});
    EXPECT_TRUE(list.anyIn(wordsOf("mario cart only nes")));
    EXPECT_FALSE(list.anyIn(wordsOf("cartridge boxed")));
    EXPECT_EQ(list.firstForeign(wordsOf("box cart only"), {}), "cart only");  // list order
    EXPECT_EQ(list.firstForeign(wordsOf("box cart"), wordsOf("the cart")), "box");
    EXPECT_EQ(list.firstPosition(wordsOf("x y box")), 2u);
    EXPECT_EQ(list.firstPosition(wordsOf("x y")), std::nullopt);
}

}  // namespace
}  // namespace cartavo::data

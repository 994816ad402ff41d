#include "util/text/Unicode.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace cartavo::util {
namespace {

// A Turkish default locale must not leak into the mappings ("i" stays "I", not "İ").
class UnicodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = icu::Locale::getDefault();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved_, status);
    }

private:
    icu::Locale saved_;
};

TEST_F(UnicodeTest, CaseMappingIsLocaleIndependentAndFull) {
    struct Case {
        const char* in;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"Mario Kart", "mario kart", "MARIO KART"},
        {"istanbul", "istanbul", "ISTANBUL"},
        {"Straße", "straße", "STRASSE"},
        {"İ", "i\u0307", "İ"},
        {"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2",
         "\u039F\u0394\u039F\u03A3"},  // final sigma
        {"Pokémon", "pokémon", "POKÉMON"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lowercase(c.in), c.lower) << c.in;
        EXPECT_EQ(uppercase(c.in), c.upper) << c.in;
    }
}

TEST_F(UnicodeTest, SimpleLowercaseMapsOneCodePoint) {
    EXPECT_EQ(lowercaseSimple(U'É'), U'é');
    EXPECT_EQ(lowercaseSimple(U'İ'), U'i');  // the full mapping would add a combining dot
    EXPECT_EQ(lowercaseSimple(U'I'), U'i');  // not the Turkish dotless ı
    EXPECT_EQ(lowercaseSimple(U'h'), U'h');
    EXPECT_EQ(lowercaseSimple(U'7'), U'7');
}

TEST_F(UnicodeTest, NfcComposesWhatLooksTheSame) {
    EXPECT_EQ(toNfc("Poke\u0301mon"), "Pok\u00E9mon");  // e and a combining acute
    EXPECT_EQ(toNfc("Pok\u00E9mon"), "Pok\u00E9mon");   // already composed
    EXPECT_EQ(toNfc("\u212B"), "\u00C5");               // the angstrom sign is a singleton
    EXPECT_EQ(toNfc("\uFB01"), "\uFB01");               // a ligature is no canonical form
    EXPECT_EQ(toNfc("plain ascii"), "plain ascii");
    EXPECT_EQ(toNfc("a\xFF"
                    "e\u0301"),
              "a\xFF\u00E9");  // a malformed byte stays
}

TEST_F(UnicodeTest, TitlecasesOnlyTheFirstCodePoint) {
    EXPECT_EQ(titlecaseFirst("japan"), "Japan");
    EXPECT_EQ(titlecaseFirst("iTALY"), "ITALY");
    EXPECT_EQ(titlecaseFirst("\u01C6emal"), "\u01C5emal");  // dž has its own title case
    EXPECT_EQ(titlecaseFirst("ßa"), "Ssa");
    EXPECT_EQ(titlecaseFirst("école"), "École");
    EXPECT_EQ(titlecaseFirst("1up"), "1up");
    EXPECT_EQ(titlecaseFirst(""), "");
}

TEST_F(UnicodeTest, UpperCasePropertyCoversMoreThanLetters) {
    EXPECT_TRUE(hasUpperCase("japan, USA"));
    EXPECT_TRUE(hasUpperCase("final fantasy \u2167"));  // Roman numeral eight
    EXPECT_TRUE(hasUpperCase("\u24B6"));                // circled capital A
    EXPECT_TRUE(hasUpperCase("émile Ü"));
    EXPECT_FALSE(hasUpperCase("japan, usa"));
    EXPECT_FALSE(hasUpperCase("final fantasy \u2177"));  // small Roman numeral eight
    EXPECT_FALSE(hasUpperCase("123 ゼルダ"));
}

TEST_F(UnicodeTest, WhiteSpaceIncludesNoBreakSpaces) {
    EXPECT_EQ(trim(" \t\u00A0 Zelda \u202F\u2003\n"), "Zelda");
    EXPECT_EQ(trimStart("  a b  "), "a b  ");
    EXPECT_EQ(trimEnd("  a b  "), "  a b");
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank(" \u00A0\u3000\r\n"));
    EXPECT_FALSE(isBlank(" . "));
    EXPECT_FALSE(isWhitespace(U'\u200B'));  // zero width space is a format character
    EXPECT_TRUE(isLetterOrDigit(U'é'));
    EXPECT_TRUE(isLetterOrDigit(U'٣'));  // Arabic-Indic three
    EXPECT_FALSE(isLetterOrDigit(U'-'));
}

}  // namespace
}  // namespace cartavo::util

// The typography of each language, compared byte by byte: the spaces before the percent sign,
// the minus sign of falling values, French no-break spaces and "1er", Italian elision, and the
// marks around quoted names.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "i18n/AppStrings.h"
#include "i18n/TextChecks.h"

namespace cartavo::i18n {
namespace {

using testing::allBundles;
using testing::bytesOf;
using testing::nameOf;

TEST(TypographyTest, PercentSignSpacingPerLanguage) {
    struct Case {
        const AppStrings& strings;
        const char* twelveAndAHalf;  // percent(125)
        const char* lessThanATenth;  // percent(0)
    };
    const Case cases[] = {
        {englishStrings(), "31 32 2E 35 25", "3C 30 2E 31 25"},
        {germanStrings(), "31 32 2C 35 20 25", "3C 30 2C 31 20 25"},              // plain space
        {frenchStrings(), "31 32 2C 35 E2 80 AF 25", "3C 30 2C 31 E2 80 AF 25"},  // U+202F
        {italianStrings(), "31 32 2C 35 25", "3C 30 2C 31 25"},
        {spanishStrings(), "31 32 2C 35 C2 A0 25", "3C 30 2C 31 C2 A0 25"},  // U+00A0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bytesOf(c.strings.components().percent(125)), c.twelveAndAHalf)
            << nameOf(c.strings);
        EXPECT_EQ(bytesOf(c.strings.components().percent(0)), c.lessThanATenth)
            << nameOf(c.strings);
    }
    const ComponentStrings& en = englishStrings().components();
    EXPECT_EQ(en.percent(1), "0.1%");
    EXPECT_EQ(en.percent(10), "1.0%");
    EXPECT_EQ(en.percent(1000), "100.0%");
    // The deal lines close their percentage the same way.
    EXPECT_NE(frenchStrings().own().dealMore("5 €", 12, false).find("(12\u202F%)"),
              std::string::npos);
    EXPECT_NE(spanishStrings().own().dealMore("5 €", 12, false).find("(12\u00A0%)"),
              std::string::npos);
    EXPECT_NE(germanStrings().own().dealMore("5 €", 12, false).find("(12 %)"), std::string::npos);
    EXPECT_NE(italianStrings().own().dealMore("5 €", 12, false).find("(12%)"), std::string::npos);
}

TEST(TypographyTest, NegativePercentagesTakeTheMinusSign) {
    const ComponentStrings& en = englishStrings().components();
    // Division and remainder of a negative number would give "-1.-5%".
    EXPECT_EQ(bytesOf(en.percent(-15)), "E2 88 92 31 2E 35 25");
    EXPECT_EQ(bytesOf(en.percent(-5)), "E2 88 92 30 2E 35 25");
    EXPECT_EQ(germanStrings().components().percent(-15), "\u22121,5 %");
    EXPECT_EQ(en.percent(std::numeric_limits<int64_t>::min()), "\u2212922337203685477580.8%");
    EXPECT_EQ(en.percent(std::numeric_limits<int64_t>::max()), "922337203685477580.7%");
}

TEST(TypographyTest, FallingValuesAndLossesStartWithTheMinusSign) {
    for (const AppStrings* s : allBundles()) {
        const std::string down = s->components().valueDown("5 €", std::nullopt, "5 mar");
        const std::string loss = s->own().lossUnderPaid("5 €");
        const std::string gain = s->own().gainOverPaid("0 €");
        if (s->language() == domain::AppLanguage::ENGLISH) {
            EXPECT_EQ(down.substr(0, 5), "Down ");  // English words the direction
        } else {
            EXPECT_EQ(bytesOf(down.substr(0, 3)), "E2 88 92") << nameOf(*s);
            EXPECT_EQ(s->components().valueUp("5 €", std::nullopt, "5 mar").substr(0, 1), "+");
        }
        EXPECT_EQ(bytesOf(loss.substr(0, 3)), "E2 88 92") << nameOf(*s);
        EXPECT_EQ(gain.substr(0, 1), "+") << nameOf(*s);  // also for a gain of zero
    }
}

TEST(TypographyTest, DatesPerLanguage) {
    const util::LocalDate first{2024, 3, 1}, second{2024, 3, 2}, fifth{2024, 3, 5};
    EXPECT_EQ(englishStrings().components().dateThisYear(fifth), "Mar 5");
    EXPECT_EQ(englishStrings().components().dateWithYear(fifth), "Mar 5, 2024");
    EXPECT_EQ(germanStrings().components().dateThisYear(fifth), "5. März");
    EXPECT_EQ(germanStrings().components().dateWithYear({2024, 9, 30}), "30. Sept. 2024");
    EXPECT_EQ(frenchStrings().components().dateThisYear(first), "1er mars");
    EXPECT_EQ(frenchStrings().components().dateWithYear(first), "1er mars 2024");
    EXPECT_EQ(frenchStrings().components().dateThisYear(second), "2 mars");
    EXPECT_EQ(italianStrings().components().dateWithYear(fifth), "5 mar 2024");
    EXPECT_EQ(spanishStrings().components().dateThisYear({2024, 9, 1}), "1 sept");
    // A month outside 1..12 (a hand-made date) reads the nearest month instead of past the table.
    EXPECT_EQ(englishStrings().components().dateThisYear({2024, 13, 1}), "Dec 1");
    EXPECT_EQ(englishStrings().components().dateThisYear({2024, 0, 1}), "Jan 1");
}

TEST(TypographyTest, ItalianElidesThePrepositionBeforeTheEighthAndEleventh) {
    struct Case {
        const char* date;
        const char* noChange;
    };
    const Case cases[] = {
        {"8 gen", "Invariato dall'8 gen"},  {"11 gen", "Invariato dall'11 gen"},
        {"18 gen", "Invariato dal 18 gen"},  // only the very start counts
        {"1 gen", "Invariato dal 1 gen"},   {"81 gen", "Invariato dal 81 gen"},
    };
    const AppStrings& it = italianStrings();
    for (const Case& c : cases) EXPECT_EQ(it.components().noChangeSince(c.date), c.noChange);
    EXPECT_EQ(it.own().totalValueSince("8 gen"), "Valore totale giorno per giorno dall'8 gen");
    EXPECT_EQ(it.price().valueSince("18 gen"), "Valore dal 18 gen");
    EXPECT_EQ(it.components().valueUp("5 €", "1,0%", "11 gen"), "+5 € (1,0%) dall'11 gen");
    EXPECT_EQ(it.screens().restoreMessage("8 gen 2024", 1, 1, 0, 0).substr(0, 19),
              "Il backup dell'8 ge");
    EXPECT_EQ(it.screens().restoreMessage("18 gen 2024", 1, 1, 0, 0).substr(0, 17),
              "Il backup del 18 ");
}

TEST(TypographyTest, FrenchDeElidesBeforeVowelsOnly) {
    struct Case {
        const char* word;
        const char* expected;
    };
    const Case cases[] = {
        {"eBay", "d'eBay"},  {"Astrolog", "d'Astrolog"},
        {"Écho", "d'Écho"},  // a capital with an accent is lowered first
        {"ô", "d'ô"},        {"yoshi", "d'yoshi"},
        {"Halo", "de Halo"},  // h is no vowel here
        {"hier", "de hier"}, {"PriceCharting", "de PriceCharting"},
        {"1942", "de 1942"}, {"", "de "},
    };
    for (const Case& c : cases) EXPECT_EQ(frenchDe(c.word), c.expected) << c.word;
    const PriceStrings& fr = frenchStrings().price();
    EXPECT_EQ(fr.boxArtFor("Earthworm Jim"), "Jaquette d'Earthworm Jim");
    EXPECT_EQ(fr.boxArtFor("Halo"), "Jaquette de Halo");
    EXPECT_EQ(bytesOf(fr.sourceFailed("eBay", "x")),
              bytesOf("\u00C9chec du chargement d'eBay\u00A0: x"));
    EXPECT_EQ(fr.sourceFailed("PriceCharting", "x"),
              "\u00C9chec du chargement de PriceCharting\u00A0: x");
    EXPECT_EQ(frenchStrings().screens().openPageOf("Astrolog"), "Ouvrir la page d'Astrolog");
}

TEST(TypographyTest, FrenchNoBreakSpacesAndSpanishOpeningMarks) {
    EXPECT_EQ(bytesOf(frenchStrings().own().addLotTitle(2)),
              bytesOf("Ajouter 2 jeux \u00E0 la collection\u00A0?"));
    EXPECT_EQ(bytesOf(spanishStrings().own().addLotTitle(2).substr(0, 2)), "C2 BF");
    EXPECT_EQ(bytesOf(frenchStrings().messages().ebaySearchFailed(503, "x")),
              bytesOf("\u00E9chec de la recherche (503)\u00A0: x"));
    EXPECT_EQ(frenchStrings().screens().updateAvailable(std::nullopt),
              "Une nouvelle mise \u00E0 jour est disponible au t\u00E9l\u00E9chargement\u00A0!");
    EXPECT_EQ(bytesOf(spanishStrings().screens().updateAvailable("2.0").substr(0, 2)), "C2 A1");
    EXPECT_EQ(frenchStrings().groupingSeparator(), u'\u202F');
}

TEST(TypographyTest, QuotedQueriesUseEachLanguagesMarks) {
    struct Case {
        const AppStrings& strings;
        const char* noMatch;
    };
    const Case cases[] = {
        {englishStrings(), "No match in the catalog \u2014 price \u201Czelda  2\u201D as typed"},
        {germanStrings(),
         "Kein Treffer im Katalog \u2013 Preis f\u00FCr \u201Ezelda  2\u201C wie eingetippt "
         "ermitteln"},
        {frenchStrings(),
         "Aucun r\u00E9sultat dans le catalogue \u2013 voir le prix de \u00AB\u00A0zelda  "
         "2\u00A0\u00BB tel que saisi"},
        {italianStrings(),
         "Nessun risultato nel catalogo \u2013 vedi il prezzo di \u201Czelda  2\u201D cos\u00EC "
         "come l'hai scritto"},
        {spanishStrings(),
         "Sin resultados en el cat\u00E1logo: ver el precio de \u00ABzelda  2\u00BB tal como lo "
         "escribiste"},
    };
    // The query keeps its own spaces.
    for (const Case& c : cases) {
        EXPECT_EQ(bytesOf(c.strings.scan().noMatchPriceAsTyped("zelda  2")), bytesOf(c.noMatch))
            << nameOf(c.strings);
    }
    EXPECT_EQ(englishStrings().scan().notListedPriceAsTyped("\"Mario\""),
              "Not listed? Price \u201C\"Mario\"\u201D as typed");
}

TEST(TypographyTest, LotBarLinkAndSeparators) {
    const ScanStrings& en = englishStrings().scan();
    EXPECT_EQ(bytesOf(en.lotBar(1, "$5")),
              bytesOf("Lot \u00B7 1 game \u00B7 $5   View\u00A0\u203A"));
    EXPECT_EQ(en.lotBar(0, "$0"), "Lot \u00B7 0 games \u00B7 $0   View\u00A0\u203A");
    EXPECT_EQ(en.lotBar(1000, "$5"), "Lot \u00B7 1000 games \u00B7 $5   View\u00A0\u203A");
    EXPECT_EQ(en.lotBarAsking("$40", "\u2212$2", false), "Asking $40 \u00B7 \u2212$2");
    EXPECT_EQ(en.lotBarAsking("$40", "+$2", true), "Asking $40 \u00B7 +$2 after fees");
    EXPECT_EQ(germanStrings().scan().lotBar(2, "9 \u20AC"),
              "Konvolut \u00B7 2 Spiele \u00B7 9 \u20AC   Ansehen\u00A0\u203A");
}

}  // namespace
}  // namespace cartavo::i18n

// The rules of computed texts that the walk does not pin down: tables chosen by ordinal, the
// media-type words, the deal-line frame, the texts around one name and the service messages.

#include <gtest/gtest.h>

#include <string>

#include "i18n/AppStrings.h"
#include "i18n/TextChecks.h"

namespace cartavo::i18n {
namespace {

using domain::AppLanguage;
using domain::ItemCondition;
using domain::Market;
using testing::allBundles;
using testing::nameOf;

TEST(ComputedTextsTest, NamesChosenByOrdinal) {
    for (const AppStrings* s : allBundles()) {
        // Each language is named in itself, whoever asks; SYSTEM in the asking language.
        EXPECT_EQ(s->common().languageName(AppLanguage::FRENCH), "Français");
        EXPECT_EQ(s->common().languageName(AppLanguage::SPANISH), "Español");
        EXPECT_EQ(s->common().languageName(AppLanguage::SYSTEM), s->common().systemDefault());
        EXPECT_EQ(s->components().currencyName("EUR"), "Euro");
        EXPECT_EQ(s->components().currencyName("usd"), "usd");  // codes match case-sensitively
        EXPECT_EQ(s->components().currencyName("CHF"), "CHF");
        EXPECT_NE(s->scan().conditionName(ItemCondition::LOOSE),
                  s->scan().conditionName(ItemCondition::CIB));
        EXPECT_NE(s->scan().conditionName(ItemCondition::CIB),
                  s->scan().conditionName(ItemCondition::NEW));
    }
    EXPECT_EQ(englishStrings().common().conditionLabel(ItemCondition::CIB), "CIB");
    EXPECT_EQ(italianStrings().common().conditionLabel(ItemCondition::CIB), "Completo");
    EXPECT_EQ(spanishStrings().common().ok(), "Aceptar");
    EXPECT_EQ(frenchStrings().common().conditionLabel(ItemCondition::LOOSE), "Loose");
    const char* const spain[] = {"Spain", "Spanien", "Espagne", "Spagna", "España"};
    const auto bundles = allBundles();
    for (size_t i = 0; i < bundles.size(); ++i) {
        EXPECT_EQ(bundles[i]->components().marketName(Market::SPAIN), spain[i]);
    }
    EXPECT_EQ(germanStrings().components().currencyName("GBP"), "Britische Pfund");
    EXPECT_EQ(englishStrings().price().noPricesFound(ItemCondition::NEW),
              "No new / sealed prices found");
    EXPECT_EQ(germanStrings().price().noPricesFound(ItemCondition::CIB),
              "Keine Preise für \u201EKomplett in OVP\u201C gefunden");
    EXPECT_EQ(frenchStrings().scan().conditionName(ItemCondition::LOOSE), "Loose (jeu seul)");
}

TEST(ComputedTextsTest, MediaTypeWordsMatchWholeKeysOnly) {
    struct Case {
        const char* raw;
        const char* german;
        const char* italian;
    };
    const Case cases[] = {
        {"CARTRIDGE", "Modul", "Cartuccia"},
        {"Disk", "Diskette", "Floppy disk"},
        {"bluray", "Blu-ray", "Blu-ray"},
        {"blu-ray", "blu-ray", "blu-ray"},  // not a key: unchanged, in its own case
        {"cartridge box", "cartridge box", "cartridge box"},
        {"CD-i", "CD-i", "CD-i"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(germanStrings().price().mediaType(c.raw), c.german) << c.raw;
        EXPECT_EQ(italianStrings().price().mediaType(c.raw), c.italian) << c.raw;
        EXPECT_EQ(englishStrings().price().mediaType(c.raw), c.raw) << c.raw;  // never translated
    }
}

TEST(ComputedTextsTest, DealLinesFrameTheComparison) {
    struct Case {
        const char* name;
        std::string actual;
        const char* expected;
    };
    const OwnStrings& en = englishStrings().own();
    const OwnStrings& de = germanStrings().own();
    const Case cases[] = {
        {"more with percentage after fees", en.dealMore("$12", 15, true),
         "After eBay fees, selling them would bring $12 (15%) more than the asking price."},
        {"less without percentage", en.dealLess("$12", std::nullopt, false),
         "Selling them would bring $12 less than the asking price."},
        {"a zero percentage is shown", en.dealMore("$1", 0, false),
         "Selling them would bring $1 (0%) more than the asking price."},
        {"even", en.dealEven(true),
         "After eBay fees, selling them would bring the same as the asking price."},
        // German puts the verb after the comparison.
        {"German more", de.dealMore("12 €", 15, false),
         "Der Verkauf würde 12 € (15 %) mehr als die Preisvorstellung bringen."},
        {"German even after fees", de.dealEven(true),
         "Nach eBay-Gebühren würde der Verkauf genau die Preisvorstellung bringen."},
        {"Italian less", italianStrings().own().dealLess("12 €", 15, false),
         "Venderli renderebbe 12 € (15%) in meno del prezzo richiesto."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ComputedTextsTest, PricePageLines) {
    const PriceStrings& en = englishStrings().price();
    EXPECT_EQ(en.paid("$5", false), "paid $5");  // nothing after the price
    EXPECT_EQ(en.paid("$5", true), "paid $5 each");
    EXPECT_EQ(germanStrings().price().paid("5 €", true), "bezahlt 5 € pro Stück");
    EXPECT_EQ(en.draftTitleLabel(81, 80), "Title (81/80)");  // neither clamped nor flagged
    EXPECT_EQ(en.lastPrice("$5", "Loose", "3 days ago"), "Last price: $5 (Loose), 3 days ago");
    EXPECT_EQ(en.sharedPrice("Zelda (NES)", "Loose", "$40", "eBay"),
              "Zelda (NES) \u2013 Loose: about $40 on eBay");
    EXPECT_EQ(germanStrings().price().youKeepAt("20 €"), "Bei 20 € bleiben dir");
    EXPECT_EQ(frenchStrings().price().inclShipping("4 €"), "dont 4 € de port");
}

TEST(ComputedTextsTest, TextsAroundOneName) {
    const ScreenStrings& de = germanStrings().screens();
    EXPECT_EQ(de.openLink("Halvex"), "Halvex öffnen");
    EXPECT_EQ(de.openPageOf("Astrolog"), "Seite von Astrolog öffnen");
    EXPECT_EQ(englishStrings().screens().openPageOf("Astrolog"), "Open Astrolog's page");
    EXPECT_EQ(englishStrings().screens().cannotOpen("Astrolog"), "Astrolog couldn't be opened.");
    EXPECT_EQ(
        spanishStrings().screens().downloadUpdateQuestion("Cartavo"),
        "Hay una versión más reciente de Cartavo. ¿Descargarla? Se descarga en tu navegador, y "
        "Android te pregunta antes de instalarla.");
    EXPECT_EQ(englishStrings().screens().updateAvailable("2.5"),
              "A new update [2.5] is available for download!");
    EXPECT_EQ(italianStrings().screens().pageOf(2, 3), "Pagina 2 di 3");
    EXPECT_EQ(englishStrings().scan().deleteScanWithPhoto("Zelda"),
              "Zelda and its photo will be removed.");
    EXPECT_EQ(spanishStrings().scan().deleteScanWithPhoto("Zelda"),
              "Se eliminarán Zelda y su foto.");
}

TEST(ComputedTextsTest, ServiceMessages) {
    const MessageStrings& en = englishStrings().messages();
    EXPECT_EQ(en.limitReached("Gemma", "30 s"),
              "Gemma has reached its request limit. Try again in about 30 s.");
    EXPECT_EQ(en.limitReached("Gemini", std::nullopt),
              "Gemini has reached its request limit. Try again later.");
    EXPECT_EQ(germanStrings().messages().limitReached("Gemini", "1 min"),
              "Gemini hat sein Anfragelimit erreicht. Versuch es in etwa 1 min noch einmal.");
    EXPECT_EQ(en.ebayLimitReached(std::nullopt), "request limit reached, try again later");
    EXPECT_EQ(germanStrings().messages().ebayLimitReached("2 min"),
              "Anfragelimit erreicht, in etwa 2 min wieder möglich");
    EXPECT_EQ(en.geminiTimedOut(1500), "Gemini timed out after 1500 s");
    EXPECT_EQ(en.ebayAuthFailed(-1, "x"), "auth failed (-1): x");
    EXPECT_EQ(en.neitherFreeModelAnswered("busy", "x / y"),
              "Neither free model could answer: busy / x / y");
}

}  // namespace
}  // namespace cartavo::i18n

// A computed text given no value, or a blank one, where it expects a date, a name, a reason or a
// version still reads as a whole sentence: a fallback wording stands in, or the clause is left
// out, and never a dangling preposition, a double space, empty quotation marks or "null". Where
// the wording for a blank argument is fixed (a reason or message inserted as it is, the French
// article, the version in brackets), that wording holds instead.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "i18n/AppStrings.h"
#include "i18n/TextChecks.h"

namespace cartavo::i18n {
namespace {

using domain::ItemCondition;
using testing::allBundles;
using testing::nameOf;
using testing::problemsOf;

// Runs the text methods of the string bundles with blank or absent arguments and judges the
// results in two ways. A table of calls is replayed on each bundle and the texts go through a
// general check for broken sentences, while the other tests compare results with literal wordings.
// Some literals are pinned for one chosen bundle, others for all five, matched by index, so those
// lists must follow the order of allBundles(). The tests share no changing state and can run in
// any order.
struct Blank {
    // Serves as the label in failure output, as an argument to the check, and as the key for the
    // French exception below. Nothing ties it to the call beside it, so the two must be kept in
    // step by hand. Several rows may carry the same member with different blanks.
    const char* member;
    // The bundle is a parameter, so one row serves all languages. Returning std::string gives the
    // caller a text of its own to check and then print.
    std::function<std::string(const AppStrings&)> call;
};

// clang-format off
const std::vector<Blank>& blankCalls() {
    // Built on the first call and reused for each bundle. Rows mix the kinds of blank: an empty
    // string, spaces, a line break and nullopt, alone or next to a filled argument, because
    // clauses can drop out separately. The row that needs a condition name takes it from the same
    // bundle, which keeps the sentence in one language. Members whose blank wording is fixed in
    // all languages, such as ebaySearchFailed, are left out here and pinned in the last test.
    static const std::vector<Blank> calls = {
        {"components.valueUp", [](auto& s) { return s.components().valueUp("$5", "", ""); }},
        {"components.valueUp", [](auto& s) { return s.components().valueUp("$5", std::nullopt, " "); }},
        {"components.valueDown", [](auto& s) { return s.components().valueDown("$5", " ", ""); }},
        {"components.noChangeSince", [](auto& s) { return s.components().noChangeSince(""); }},
        {"components.currencyName", [](auto& s) { return s.components().currencyName(""); }},
        {"own.totalValueSince", [](auto& s) { return s.own().totalValueSince(""); }},
        {"own.sortChip", [](auto& s) { return s.own().sortChip(""); }},
        {"own.pricesUpdateFailed", [](auto& s) { return s.own().pricesUpdateFailed(std::nullopt); }},
        {"own.pricesUpdateFailed", [](auto& s) { return s.own().pricesUpdateFailed(" \n"); }},
        {"messages.limitReached", [](auto& s) { return s.messages().limitReached("", std::nullopt); }},
        {"messages.limitReached", [](auto& s) { return s.messages().limitReached("Gemma", ""); }},
        {"messages.ebayLimitReached", [](auto& s) { return s.messages().ebayLimitReached(""); }},
        {"price.boxArtFor", [](auto& s) { return s.price().boxArtFor(""); }},
        {"price.barcode", [](auto& s) { return s.price().barcode(""); }},
        {"price.couldNotLoadPrices", [](auto& s) { return s.price().couldNotLoadPrices(""); }},
        {"price.sourceFailed", [](auto& s) { return s.price().sourceFailed("", ""); }},
        {"price.sourceFailed", [](auto& s) { return s.price().sourceFailed("eBay", ""); }},
        {"price.valueSince", [](auto& s) { return s.price().valueSince(""); }},
        {"price.lastPrice", [](auto& s) { return s.price().lastPrice("$5", "", ""); }},
        {"price.sharedPrice", [](auto& s) { return s.price().sharedPrice("", "", "$5", ""); }},
        {"price.sharedPrice", [](auto& s) { return s.price().sharedPrice("Zelda", "", "$5", "eBay"); }},
        {"price.sharedPrice", [](auto& s) { return s.price().sharedPrice("", s.scan().conditionName(ItemCondition::LOOSE), "$5", "eBay"); }},
        {"scan.noMatchPriceAsTyped", [](auto& s) { return s.scan().noMatchPriceAsTyped(""); }},
        {"scan.notListedPriceAsTyped", [](auto& s) { return s.scan().notListedPriceAsTyped("  "); }},
        {"scan.deleteScanOwned", [](auto& s) { return s.scan().deleteScanOwned(""); }},
        {"scan.deleteScanWithPhoto", [](auto& s) { return s.scan().deleteScanWithPhoto(""); }},
        {"scan.deleteScan", [](auto& s) { return s.scan().deleteScan(""); }},
        {"screens.restoreMessage", [](auto& s) { return s.screens().restoreMessage("", 1, 2, 0, 0); }},
        {"screens.restoreMessage", [](auto& s) { return s.screens().restoreMessage(" ", 1, 2, 3, 4); }},
        {"screens.openLink", [](auto& s) { return s.screens().openLink(""); }},
        {"screens.appVersion", [](auto& s) { return s.screens().appVersion(""); }},
        {"screens.downloadQuestion", [](auto& s) { return s.screens().downloadQuestion(""); }},
        {"screens.downloadUpdateQuestion", [](auto& s) { return s.screens().downloadUpdateQuestion(""); }},
        {"screens.cannotOpen", [](auto& s) { return s.screens().cannotOpen(""); }},
        {"screens.openPageOf", [](auto& s) { return s.screens().openPageOf(""); }},
        {"screens.updateAvailable", [](auto& s) { return s.screens().updateAvailable(std::nullopt); }},
        {"screens.keysUnavailable", [](auto& s) { return s.screens().keysUnavailable(""); }}, };
    return calls;
}
// clang-format on

TEST(MissingValuesTest, BlankArgumentsStillGiveWholeSentences) {
    for (const AppStrings* s : allBundles()) {
        for (const Blank& b : blankCalls()) {
            // The French article stays before a blank name (see the test below).
            const std::string_view member = b.member;
            // Comparing through string_view compares characters; two const char pointers would
            // compare addresses. For a blank name these two French texts end in "de ", which the
            // rule against dangling prepositions rules out.
            if (s->language() == domain::AppLanguage::FRENCH
                && (member == "price.boxArtFor" || member == "screens.openPageOf")) {
                // Skips these members for French alone; the other four bundles still run them, and
                // there the name must drop out cleanly, as in the German "Cover".
                continue;
            }
            const std::string text = b.call(*s);
            // An empty result means the text passed. One text can yield several problems, and each
            // is reported separately.
            for (const std::string& problem : problemsOf(s->language(), b.member, text)) {
                // ADD_FAILURE does not end the test, so a single run lists the problems of all
                // rows and bundles. The text is printed because rows can share a member name, and
                // the quotation marks make a space at either end visible.
                ADD_FAILURE() << nameOf(*s) << ' ' << b.member << ": " << problem << "\n  \""
                              << text << '"';
            }
        }
    }
}

// An absent reason and an empty one must give the same text. The last check shows that a reason
// with content is not trimmed: " Timed out" keeps its leading space, so two spaces follow the
// colon.
TEST(MissingValuesTest, RefreshFailureWithoutReasonSaysTheErrorIsUnknown) {
    // One entry per bundle, in the order English, German, French, Italian, Spanish. The French
    // colon follows a no-break space, written as an escape because it looks like a plain space in
    // an editor yet would fail the comparison.
    const char* const expected[] = {
        "Couldn't update prices: Unknown error",
        "Preise konnten nicht aktualisiert werden: Unbekannter Fehler",
        "Impossible de mettre à jour les prix\u00A0: Erreur inconnue",
        "Impossibile aggiornare i prezzi: Errore sconosciuto",
        "No se pudieron actualizar los precios: Error desconocido",
    };
    const auto bundles = allBundles();
    for (size_t i = 0; i < bundles.size(); ++i) {
        EXPECT_EQ(bundles[i]->own().pricesUpdateFailed(std::nullopt), expected[i]);
        EXPECT_EQ(bundles[i]->own().pricesUpdateFailed(""), expected[i]);
    }
    // A reason that is given is inserted unchanged.
    EXPECT_EQ(englishStrings().own().pricesUpdateFailed(" Timed out"),
              "Couldn't update prices:  Timed out");
}

// The counts 1 and 2 exercise singular and plural in one sentence. The two zeros stand for this
// computer and select the "none yet" ending; the table above also covers a blank date with 3 and 4
// there.
TEST(MissingValuesTest, BackupWithoutCreationTimeLeavesTheDateOut) {
    // Neighbouring literals without a comma join into one entry, so each piece needs its trailing
    // space. A stray comma between pieces would start a new entry and shift the languages after
    // it.
    const char* const expected[] = {
        "The backup has 1 scan and 2 owned games. This computer has none yet.",
        "Die Sicherung enthält 1 Scan und 2 Spiele in der Sammlung. Auf diesem Computer ist noch "
        "nichts "
        "davon.",
        "La sauvegarde contient 1 scan et 2 jeux de la collection. Cet ordinateur n'a encore rien.",
        "Il backup contiene 1 scansione e 2 giochi in collezione. Su questo computer non c'è "
        "ancora "
        "niente.",
        "La copia de seguridad tiene 1 escaneo y 2 juegos en la colección. En este ordenador aún "
        "no "
        "hay nada.",
    };
    const auto bundles = allBundles();
    for (size_t i = 0; i < bundles.size(); ++i) {
        EXPECT_EQ(bundles[i]->screens().restoreMessage("", 1, 2, 0, 0), expected[i]);
    }
}

// Pins the exact fallback, which the general check cannot do: it would accept a whole sentence
// with the wrong wording. Each case uses one bundle.
TEST(MissingValuesTest, FallbackWordingPerMember) {
    struct Case {
        const char* name;
        // Filled while the array is being built, so all the calls have run before the first
        // comparison.
        std::string actual;
        const char* expected;
    };
    const AppStrings& en = englishStrings();
    // Optional clauses drop independently: valueUp without a date keeps "(3.0%)", while valueDown
    // without a percentage loses the brackets but keeps "since Mar 5". In sharedPrice the colon
    // belongs to the lead, so "Loose" alone gives "Loose: about $5 on eBay", and with no lead the
    // sentence starts with a capital, "About $5".
    const Case cases[] = {
        {"change without a date", en.components().valueUp("$5", "3.0%", ""), "Up $5 (3.0%)"},
        {"empty percentage", en.components().valueDown("$5", "", "Mar 5"), "Down $5 since Mar 5"},
        {"no change without a date", germanStrings().components().noChangeSince(" "),
         "Unverändert"},
        {"missing currency is the legacy one", en.components().currencyName(""), "US dollars"},
        {"sort chip without a label", frenchStrings().own().sortChip(""), "Tri \u25BE"},
        {"limit without service or wait", en.messages().limitReached(" ", ""),
         "The service has reached its request limit. Try again later."},
        {"eBay limit with a blank wait", germanStrings().messages().ebayLimitReached(""),
         "Anfragelimit erreicht, später wieder möglich"},
        {"box art without a title", germanStrings().price().boxArtFor(""), "Cover"},
        {"source failure without a source", en.price().sourceFailed("", "Timed out"),
         "Couldn't load prices: Timed out"},
        {"last price without condition and age", en.price().lastPrice("$5", "", ""),
         "Last price: $5"},
        {"last price without age", en.price().lastPrice("$5", "Loose", ""),
         "Last price: $5 (Loose)"},
        {"shared price without a game", en.price().sharedPrice("", "Loose", "$5", "eBay"),
         "Loose: about $5 on eBay"},
        {"shared price without anything but the price", en.price().sharedPrice("", "", "$5", ""),
         "About $5"},
        {"French shared price without condition",
         frenchStrings().price().sharedPrice("Zelda", "", "5 €", "eBay"),
         "Zelda\u00A0: environ 5 € sur eBay"},
        {"query left blank", en.scan().noMatchPriceAsTyped(" "), "No match in the catalog"},
        {"delete without a title", en.scan().deleteScanOwned(""),
         "This game will be removed from Recent scans. It stays in Own."},
        {"Spanish delete with photo without a title",
         spanishStrings().scan().deleteScanWithPhoto(""), "Se eliminarán este juego y su foto."},
        {"page of an app without a name", en.screens().openPageOf(""), "Open the app's page"},
        {"German download without a name", germanStrings().screens().downloadQuestion(""),
         "Diese App herunterladen? Der Download läuft in deinem Browser, und Android fragt vor der "
         "Installation nach."},
        {"update without a version", en.screens().updateAvailable(std::nullopt),
         "A new update is available for download!"},
        {"keys without a reason", en.screens().keysUnavailable(""),
         "AI recognition and prices are unavailable. Scans read the label on the device meanwhile; "
         "retrying\u2026"},
    };
    // The case name is added because the compared expressions read the same for each case.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(MissingValuesTest, WhereTheWordingForABlankArgumentIsFixedItHolds) {
    struct Case {
        const char* name;
        // Stored as a call, not a finished text, because each case runs on all five bundles.
        std::function<std::string(const AppStrings&)> call;
        // An initialiser with fewer than five texts still compiles and leaves null pointers at the
        // end, so a new case must fill all five.
        std::array<const char*, 5> expected;  // in the order of allBundles()
    };
    // The argument goes in as it is, so an empty one leaves the separator at the end: "search
    // failed (503): " keeps its final space, and "x" with an empty second message gives "x / ".
    // For updateAvailable, an empty string counts as a given version and yields "[]", whereas
    // nullopt, pinned in the test above, drops the brackets.
    const Case cases[] = {
        {"a search failure without a reason",
         [](auto& s) { return s.messages().ebaySearchFailed(503, ""); },
         {"search failed (503): ", "Suche fehlgeschlagen (503): ",
          "échec de la recherche (503)\u00A0: ", "ricerca non riuscita (503): ",
          "la búsqueda falló (503): "}},
        {"an eBay sign-in failure without a reason",
         [](auto& s) { return s.messages().ebayAuthFailed(503, ""); },
         {"auth failed (503): ", "Anmeldung fehlgeschlagen (503): ",
          "échec de l'authentification (503)\u00A0: ", "autenticazione non riuscita (503): ",
          "la autenticación falló (503): "}},
        {"an empty second message",
         [](auto& s) { return s.messages().neitherFreeModelAnswered("x", ""); },
         {"Neither free model could answer: x / ",
          "Keins der kostenlosen Modelle konnte antworten: x / ",
          "Aucun des modèles gratuits n'a pu répondre\u00A0: x / ",
          "Nessuno dei modelli gratuiti ha potuto rispondere: x / ",
          "Ninguno de los modelos gratuitos pudo responder: x / "}},
        {"an empty version is still shown in brackets",
         [](auto& s) { return s.screens().updateAvailable(""); },
         {"A new update [] is available for download!",
          "Ein neues Update [] ist zum Download verfügbar!",
          "Une nouvelle mise à jour [] est disponible au téléchargement\u00A0!",
          "È disponibile un nuovo aggiornamento [] da scaricare!",
          "\u00A1Hay una nueva actualización [] disponible para descargar!"}},
    };
    const auto bundles = allBundles();
    for (const Case& c : cases) {
        for (size_t i = 0; i < bundles.size(); ++i) {
            // Both names are needed to locate a failure, since one comparison serves all cases and
            // languages.
            EXPECT_EQ(c.call(*bundles[i]), c.expected[i]) << c.name << ", " << nameOf(*bundles[i]);
        }
    }
    // French keeps its article before an empty title or name.
    EXPECT_EQ(frenchStrings().price().boxArtFor(""), "Jaquette de ");
    // These two checks cover the members that the first test skips for French. If the French
    // wording for a blank name changes, the exception there has to change too.
    EXPECT_EQ(frenchStrings().screens().openPageOf(""), "Ouvrir la page de ");
}

}  // namespace
}  // namespace cartavo::i18n

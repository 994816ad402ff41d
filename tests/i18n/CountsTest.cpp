// Counts: plain digits without grouping, and the singular only for exactly 1. Every other count,
// 0 and negative ones included, takes the plural pattern in every language (French too, where
// "0 jeu" would be the usual form).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "i18n/AppStrings.h"
#include "i18n/TextChecks.h"

namespace cartavo::i18n {
namespace {

using testing::allBundles;
using testing::nameOf;

struct CountMember {
    const char* name;
    std::function<std::string(const AppStrings&, int32_t)> call;
};

// clang-format off
// Every member that takes a count, with the other arguments fixed.
const std::vector<CountMember>& countMembers() {
    static const std::vector<CountMember> members = {
        {"weeksAgo", [](auto& s, int32_t n) { return s.components().weeksAgo(n); }},
        {"yearsAgo", [](auto& s, int32_t n) { return s.components().yearsAgo(n); }},
        {"daysAgo", [](auto& s, int32_t n) { return s.components().daysAgo(n); }},
        {"monthsAgo", [](auto& s, int32_t n) { return s.components().monthsAgo(n); }},
        {"gameCount", [](auto& s, int32_t n) { return s.own().gameCount(n); }},
        {"copyCount", [](auto& s, int32_t n) { return s.own().copyCount(n); }},
        {"unvaluedCount", [](auto& s, int32_t n) { return s.own().unvaluedCount(n); }},
        {"pricesPending", [](auto& s, int32_t n) { return s.own().pricesPending(n); }},
        {"unpricedCount", [](auto& s, int32_t n) { return s.own().unpricedCount(n); }},
        {"pricesUpdated", [](auto& s, int32_t n) { return s.own().pricesUpdated(n, n); }},
        {"pricesLimitReached", [](auto& s, int32_t n) { return s.own().pricesLimitReached(n, n); }},
        {"addLotToOwn", [](auto& s, int32_t n) { return s.own().addLotToOwn(n); }},
        {"addLotTitle", [](auto& s, int32_t n) { return s.own().addLotTitle(n); }},
        {"addLotUnpricedNoPaid", [](auto& s, int32_t n) { return s.own().addLotUnpricedNoPaid(n); }},
        {"addLotAlreadyOwned", [](auto& s, int32_t n) { return s.own().addLotAlreadyOwned(n); }},
        {"addedLotToOwn", [](auto& s, int32_t n) { return s.own().addedLotToOwn(n); }},
        {"currentListings", [](auto& s, int32_t n) { return s.price().currentListings(n); }},
        {"basedOnListings", [](auto& s, int32_t n) { return s.price().basedOnListings(n, "$X", "$Y"); }},
        {"fewListings", [](auto& s, int32_t n) { return s.price().fewListings(n); }},
        {"lotBar", [](auto& s, int32_t n) { return s.scan().lotBar(n, "$X"); }},
        {"restored", [](auto& s, int32_t n) { return s.screens().restored(n, n); }},
        {"restoreMessage", [](auto& s, int32_t n) { return s.screens().restoreMessage("D", n, n, n, 3); }},
        {"pageOf", [](auto& s, int32_t n) { return s.screens().pageOf(n, n); }}, };
    return members;
}
// clang-format on

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

TEST(CountsTest, ZeroAndNegativeCountsTakeThePluralPattern) {
    for (const AppStrings* s : allBundles()) {
        for (const CountMember& m : countMembers()) {
            const std::string seven = m.call(*s, 7);
            ASSERT_NE(seven.find('7'), std::string::npos) << nameOf(*s) << ' ' << m.name;
            EXPECT_EQ(m.call(*s, 0), replaceAll(seven, "7", "0")) << nameOf(*s) << ' ' << m.name;
            EXPECT_EQ(m.call(*s, -1), replaceAll(seven, "7", "-1")) << nameOf(*s) << ' ' << m.name;
            // Plain digits, no grouping separator.
            EXPECT_EQ(m.call(*s, 1234), replaceAll(seven, "7", "1234"))
                << nameOf(*s) << ' ' << m.name;
        }
    }
}

TEST(CountsTest, SingularFormsForExactlyOne) {
    struct Case {
        const char* name;
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {"English week", englishStrings().components().weeksAgo(1), "1 week ago"},
        {"English year", englishStrings().components().yearsAgo(1), "1 year ago"},
        {"German year", germanStrings().components().yearsAgo(1), "vor 1 Jahr"},
        {"French game", frenchStrings().own().gameCount(1), "1 jeu"},
        {"French games of zero", frenchStrings().own().gameCount(0), "0 jeux"},
        {"Italian copy", italianStrings().own().copyCount(1), "1 copia"},
        {"Spanish copies", spanishStrings().own().copyCount(2), "2 copias"},
        // English pricesPending and every unvaluedCount keep one form.
        {"English pending", englishStrings().own().pricesPending(1),
         "1 waiting for a price \u2014 priced when the connection is back."},
        {"German pending", germanStrings().own().pricesPending(1),
         "1 wartet auf einen Preis \u2013 er wird nachgeholt, sobald die Verbindung wieder da "
         "ist."},
        {"French unvalued", frenchStrings().own().unvaluedCount(1), "1 sans prix pour l'instant"},
        // The French, Italian and Spanish confirmation carries its own singular literal.
        {"French added", frenchStrings().own().addedLotToOwn(1), "1 jeu ajouté à la collection"},
        {"German added", germanStrings().own().addedLotToOwn(1),
         "1 Spiel zur Sammlung hinzugefügt"},
        {"English listing", englishStrings().price().basedOnListings(1, "$5", "$4"),
         "Based on 1 current eBay listing \u00B7 typical $5 \u00B7 lowest $4"},
        {"German listing", germanStrings().price().basedOnListings(1, "5 €", "4 €"),
         "Basierend auf 1 aktuellen eBay-Angebot \u00B7 typisch 5 € \u00B7 ab 4 €"},
        // Spanish writes the singular as a fixed piece, the digit included.
        {"Spanish few of one", spanishStrings().price().fewListings(1),
         "Solo 1 anuncio comparable: tómalo como una estimación aproximada."},
        {"Spanish few of two", spanishStrings().price().fewListings(2),
         "Solo 2 anuncios comparables: tómalo como una estimación aproximada."},
        {"English restored", englishStrings().screens().restored(1, 1),
         "Restored 1 scan and 1 owned game."},
        {"German restored starts with the count", germanStrings().screens().restored(3, 1),
         "3 Scans und 1 Spiel in der Sammlung wiederhergestellt."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(CountsTest, GermanPriceNounFollowsTheTotalAlone) {
    const OwnStrings& de = germanStrings().own();
    EXPECT_EQ(de.pricesUpdated(0, 1), "0 von 1 Preis aktualisiert.");
    EXPECT_EQ(de.pricesUpdated(1, 2), "1 von 2 Preisen aktualisiert.");
    EXPECT_EQ(de.pricesUpdated(0, 0), "0 von 0 Preisen aktualisiert.");
    EXPECT_EQ(de.pricesLimitReached(1, 1),
              "Das Anfragelimit bei eBay ist erreicht: 1 von 1 Preis aktualisiert. Der Rest folgt "
              "später.");
}

TEST(CountsTest, RestoreMessageNamesTheDeviceOnlyWhenItHoldsSomething) {
    const ScreenStrings& en = englishStrings().screens();
    EXPECT_EQ(
        en.restoreMessage("Mar 5, 2024", 12, 1, 0, 0),
        "The backup from Mar 5, 2024 has 12 scans and 1 owned game. This computer has none yet.");
    EXPECT_EQ(
        en.restoreMessage("Mar 5, 2024", 1, 3, 0, 1),
        "The backup from Mar 5, 2024 has 1 scan and 3 owned games. It replaces what's on this "
        "computer now (0 scans, 1 owned game).");
    EXPECT_EQ(spanishStrings().screens().restoreMessage("5 mar 2024", 2, 2, 1, 0),
              "La copia de seguridad del 5 mar 2024 tiene 2 escaneos y 2 juegos en la colección. "
              "Sustituye lo que "
              "hay ahora en este ordenador (1 escaneo, 0 juegos en la colección).");
}

}  // namespace
}  // namespace cartavo::i18n

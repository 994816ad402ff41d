// Wording that native readers asked for: terms that mislead collectors, words meant for
// developers, and one name for one thing across areas.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "i18n/AppStrings.h"
#include "i18n/TextChecks.h"
#include "util/text/Unicode.h"

namespace cartavo::i18n {
namespace {

using testing::eachFollowedBy;

bool mentions(std::string_view text, std::string_view word) {
    return util::lowercase(text).find(util::lowercase(word)) != std::string::npos;
}

TEST(WordingTest, GermanSuggestedPricesAreNoBuyersOffers) {
    // On eBay.de a "Preisvorschlag" is what a buyer offers, not what we suggest asking.
    const AppStrings& de = germanStrings();
    for (const std::string_view text : {de.price().suggestedPrice(), de.own().suggestedTotal()}) {
        EXPECT_FALSE(mentions(text, "vorschl")) << text;
        EXPECT_TRUE(mentions(text, "empfohlen")) << text;
    }
}

TEST(WordingTest, UsersAreToldOfAVersionNotABuild) {
    struct Case {
        const AppStrings& bundle;
        const char* version;
        const char* developersWord;
    };
    const Case cases[] = {
        {germanStrings(), "Version", "Build"},
        {frenchStrings(), "version", "build"},
        {italianStrings(), "versione", "build"},
        {spanishStrings(), "versión", "compilación"},
    };
    for (const Case& c : cases) {
        for (const std::string_view text :
             {c.bundle.screens().keysNotSetUp(), c.bundle.price().pricesNotSetUp()}) {
            EXPECT_TRUE(mentions(text, c.version)) << text;
            EXPECT_FALSE(mentions(text, c.developersWord)) << text;
            EXPECT_FALSE(mentions(text, "build")) << text;
        }
    }
}

// This build runs on a computer, writes crash records only to a local file, and without a camera
// starts lots on the Search tab: the texts that describe it say so, in every language.
TEST(WordingTest, TheDesktopBuildIsDescribedAsItIs) {
    struct Case {
        const AppStrings& bundle;
        const char* computer;
        std::vector<const char*> otherPlatforms;
    };
    const Case cases[] = {
        {englishStrings(), "computer", {"phone", "Drive", "Firebase", "Crashlytics"}},
        {germanStrings(), "Computer", {"Handy", "Drive", "Firebase", "Crashlytics"}},
        {frenchStrings(), "ordinateur", {"téléphone", "Drive", "Firebase", "Crashlytics"}},
        {italianStrings(), "computer", {"telefono", "Drive", "Firebase", "Crashlytics"}},
        {spanishStrings(), "ordenador", {"teléfono", "Drive", "Firebase", "Crashlytics"}},
    };
    for (const Case& c : cases) {
        const ScreenStrings& screens = c.bundle.screens();
        for (const std::string_view text : {screens.yourPhonesRegion(), screens.backupExplanation(),
                                            screens.crashReportingExplanation()}) {
            EXPECT_TRUE(mentions(text, c.computer)) << text;
            for (const char* word : c.otherPlatforms) EXPECT_FALSE(mentions(text, word)) << text;
        }
        const std::string_view noLot = c.bundle.own().noLotWithoutCamera();
        EXPECT_TRUE(mentions(noLot, c.bundle.components().lookUpTab())) << noLot;
        EXPECT_FALSE(mentions(noLot, c.bundle.components().scanTab())) << noLot;
        EXPECT_NE(c.bundle.price().pricesNotSetUp(), c.bundle.price().pricesUnavailable());
    }
}

TEST(WordingTest, OneThingKeepsOneName) {
    // German: the button and the list it opens both speak of scans.
    const AppStrings& de = germanStrings();
    EXPECT_TRUE(mentions(de.scan().recent(), "scan")) << de.scan().recent();
    EXPECT_TRUE(mentions(de.scan().recentScans(), "scan")) << de.scan().recentScans();

    // Spanish: a backup is a "copia de seguridad"; a bare "copia" is an owned copy.
    const ScreenStrings& es = spanishStrings().screens();
    for (const std::string& text :
         {std::string(es.backUp()), std::string(es.holdToPickBackup()),
          std::string(es.restoreTitle()), std::string(es.backupFailed()),
          std::string(es.backupNoSpace()), std::string(es.notABackup()),
          std::string(es.backupTooNew()), std::string(es.restoreFailed()),
          es.restoreMessage("5 mar 2024", 2, 2, 1, 0), es.restoreMessage("", 1, 2, 0, 0)}) {
        EXPECT_TRUE(eachFollowedBy(text, "copia", " de seguridad")) << text;
    }

    // Italian: the price is paid per copy, as copies are counted elsewhere.
    EXPECT_TRUE(mentions(italianStrings().own().pricePaidEach(), "per copia"));
}

}  // namespace
}  // namespace cartavo::i18n

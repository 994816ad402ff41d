/*
 * Pins the text forms and the equality of the records passed around when a game is recognized,
 * looked up or scanned. The expected strings fix member names, their order and the way absent
 * values print, so adding, renaming or reordering a member in a text form means changing them here
 * too. Nested records print through their own text form, which is why the expectations reuse
 * toString of the shared sample game. The equality tests change one member of a copy and expect a
 * difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "domain/model/CatalogGame.h"
#include "domain/model/LookupResult.h"
#include "domain/model/RecognitionHints.h"
#include "domain/model/RecognitionResult.h"
#include "domain/model/ScannedGame.h"
#include "util/time/Instant.h"

namespace cartavo::domain {
namespace {

const RecognizedGame MARIO{.title = "Super Mario World",
                           .platform = "SNES",
                           .region = "USA",
                           .releaseYear = 1990,
                           .confidence = 0.9f};

TEST(RecognitionRecordsTest, TextFormsListEveryMemberInOrder) {
    // The confidence is a float and must print as 0.9; widened to double first, it would show
    // digits such as 0.899999976.
    EXPECT_EQ(toString(MARIO),
              "RecognizedGame(title=Super Mario World, platform=SNES, region=USA, "
              "releaseYear=1990, confidence=0.9)");

    const RecognitionResult identified = Identified{
        .game = MARIO,
        .alternatives = {RecognizedGame{.title = "Yoshi", .platform = "SNES", .confidence = 0.2f}},
        .condition = ItemCondition::CIB,
        .barcode = "045496830434",
    };
    // The variant prints as the alternative it holds, with no wrapper name. Unset optionals appear
    // as null, and the enum by its name.
    EXPECT_EQ(toString(identified),
              "Identified(game=" + toString(MARIO)
                  + ", alternatives=[RecognizedGame(title=Yoshi, platform=SNES, region=null, "
                    "releaseYear=null, confidence=0.2)], condition=CIB, labelCode=null, "
                    "barcode=045496830434, needsProof=false)");
    EXPECT_EQ(toString(RecognitionResult{NotFound{}}), "NotFound");
    EXPECT_EQ(toString(RecognitionResult{Failed{"timeout"}}), "Failed(message=timeout)");

    const LookupResult hit{.title = "Zelda", .platformKey = "nes", .platformName = "NES"};
    EXPECT_EQ(toString(hit),
              "LookupResult(title=Zelda, platformKey=nes, platformName=NES, releaseYear=null, "
              "region=null, igdbId=null, coverImageId=null)");
    const std::string catalog = toString(CatalogGame{.id = 7, .mediaType = "cartridge"});
    // Strings left at their default print as nothing after the equals sign, unlike unset
    // optionals, which print null. Only the start and the end are compared, so the members between
    // them are not pinned here.
    EXPECT_TRUE(catalog.starts_with("CatalogGame(id=7, platform=, platformDisplay=, title=, "));
    EXPECT_TRUE(catalog.ends_with("theGamesDbId=null, mediaType=cartridge)"));

    const RecognitionHints hints{.ocrText = "SHVC-MW",
                                 .labelCode = LabelCode{"SHVC-MW", "snes", "NTSC-J"},
                                 .barcodeListingTitles = {"a", "b"}};
    EXPECT_EQ(toString(hints),
              "RecognitionHints(ocrText=SHVC-MW, labelCode=LabelCode(code=SHVC-MW, "
              "platform=snes, region=NTSC-J), barcode=null, barcodeListingTitles=[a, b])");
}

TEST(RecognitionRecordsTest, ScanTextFormShowsInstantsInIso) {
    const ScannedGame scan{
        .id = 42,
        .recognizedGame = MARIO,
        .scannedAt = util::Instant::fromEpochSeconds(1741303800),
        .priceSnapshot =
            PriceSnapshot{.cents = 2299,
                          .condition = ItemCondition::LOOSE,
                          .pricedAt = util::Instant::fromEpochSeconds(1741303800, 250'000'000),
                          .currency = "USD"},
    };
    // Whole seconds print without a fraction, while the 250,000,000 nanoseconds of pricedAt print
    // as .250.
    EXPECT_EQ(toString(scan),
              "ScannedGame(id=42, recognizedGame=" + toString(MARIO)
                  + ", imageUri=null, scannedAt=2025-03-06T23:30:00Z, "
                    "priceSnapshot=PriceSnapshot(cents=2299, condition=LOOSE, "
                    "pricedAt=2025-03-06T23:30:00.250Z, currency=USD), alternatives=[], "
                    "detectedCondition=null, barcode=null, verifiedByUser=false)");
}

TEST(RecognitionRecordsTest, Equality) {
    // The extra parentheses are needed because the preprocessor would split the macro argument at
    // the commas inside the braces.
    EXPECT_EQ(RecognitionHints::NONE, (RecognitionHints{"", std::nullopt, std::nullopt, {}}));
    EXPECT_EQ(RecognitionResult{NotFound{}}, RecognitionResult{NotFound{}});

    Identified a{.game = MARIO};
    Identified b = a;
    b.needsProof = true;
    // Both variants hold the same alternative, so the difference must come from comparing its
    // members, not just its type.
    EXPECT_NE(RecognitionResult{a}, RecognitionResult{b});

    ScannedGame scan{.id = 1, .recognizedGame = MARIO};
    ScannedGame verified = scan;
    verified.verifiedByUser = true;
    EXPECT_NE(scan, verified);

    const PriceSnapshot s1{.cents = 1, .pricedAt = util::Instant::fromEpochSeconds(10, 1)};
    PriceSnapshot s2 = s1;
    // One nanosecond apart: equality must not round instants to seconds or milliseconds.
    s2.pricedAt = util::Instant::fromEpochSeconds(10, 2);
    EXPECT_NE(s1, s2);
}

}  // namespace
}  // namespace cartavo::domain

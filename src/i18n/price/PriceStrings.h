#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/model/ItemCondition.h"
#include "i18n/TextMember.h"

namespace cartavo::i18n {

/// The texts of the price page of one scanned game. Money amounts, dates and ages arrive already
/// formatted; counts are written in plain digits, with the singular for exactly 1. No two fixed
/// texts of one language are the same. One process-wide object per language; safe to read from
/// any thread.
class PriceStrings {
public:
    virtual ~PriceStrings() = default;
    PriceStrings(const PriceStrings&) = delete;
    PriceStrings& operator=(const PriceStrings&) = delete;

    [[nodiscard]] virtual std::string_view title() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pickAGame() const noexcept = 0;
    [[nodiscard]] virtual std::string_view yourPhoto() const noexcept = 0;
    /// The cover picture's description; a blank title leaves just the word for box art, except in
    /// French, whose article stays ("Jaquette de ").
    [[nodiscard]] virtual std::string boxArtFor(std::string_view title) const = 0;
    /// The scan's barcode digits in the header; blank digits leave just the word.
    [[nodiscard]] virtual std::string barcode(std::string_view barcode) const = 0;
    [[nodiscard]] virtual std::string_view lowConfidence() const noexcept = 0;
    [[nodiscard]] virtual std::string_view notThisGame() const noexcept = 0;
    [[nodiscard]] virtual std::string_view otherMatches() const noexcept = 0;
    [[nodiscard]] virtual std::string_view findingPrices() const noexcept = 0;
    /// A failed pricing request; a blank message reads as the language's "unknown error".
    [[nodiscard]] virtual std::string couldNotLoadPrices(std::string_view message) const = 0;
    [[nodiscard]] virtual std::string_view pricesUnavailable() const noexcept = 0;
    /// `pricesUnavailable` in a build that has no keys at all: none will arrive.
    [[nodiscard]] virtual std::string_view pricesNotSetUp() const noexcept = 0;
    [[nodiscard]] virtual std::string_view ebayListingsUnavailable() const noexcept = 0;
    /// One price source ("eBay" or "PriceCharting") failed; a blank reason reads as "unknown
    /// error", and without a source name the line is `couldNotLoadPrices`.
    [[nodiscard]] virtual std::string sourceFailed(std::string_view source,
                                                   std::string_view reason) const = 0;
    /// The heading over the comparable listings of the shown condition.
    [[nodiscard]] virtual std::string currentListings(int32_t count) const = 0;
    [[nodiscard]] virtual std::string conditionChip(domain::ItemCondition condition) const = 0;
    /// The shown condition has no price.
    [[nodiscard]] virtual std::string noPricesFound(domain::ItemCondition condition) const = 0;
    [[nodiscard]] virtual std::string_view tryAnotherCondition() const noexcept = 0;
    [[nodiscard]] virtual std::string_view suggestedPrice() const noexcept = 0;
    [[nodiscard]] virtual std::string_view withFreeShipping() const noexcept = 0;
    /// What the suggestion rests on: the number of listings, the typical and the lowest price.
    [[nodiscard]] virtual std::string basedOnListings(int32_t count, std::string_view typical,
                                                      std::string_view lowest) const = 0;
    [[nodiscard]] virtual std::string_view basedOnGuide() const noexcept = 0;
    [[nodiscard]] virtual std::string_view quickSale() const noexcept = 0;
    /// Labels the net figure at the suggested list price.
    [[nodiscard]] virtual std::string youKeepAt(std::string_view list) const = 0;
    [[nodiscard]] virtual std::string_view afterFeesNote() const noexcept = 0;
    [[nodiscard]] virtual std::string_view howWorkedOut() const noexcept = 0;
    [[nodiscard]] virtual std::string priceChartingGuide(std::string_view price) const = 0;
    /// Shown when the suggestion rests on 2 listings or fewer.
    [[nodiscard]] virtual std::string fewListings(int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view askingPricesNote() const noexcept = 0;
    [[nodiscard]] virtual std::string_view ebaySold() const noexcept = 0;
    [[nodiscard]] virtual std::string_view shippingNotListed() const noexcept = 0;
    [[nodiscard]] virtual std::string_view freeShipping() const noexcept = 0;
    [[nodiscard]] virtual std::string inclShipping(std::string_view price) const = 0;
    [[nodiscard]] virtual std::string_view barcodeMatch() const noexcept = 0;
    [[nodiscard]] virtual std::string_view draftListing() const noexcept = 0;
    [[nodiscard]] virtual std::string_view iOwnThis() const noexcept = 0;
    [[nodiscard]] virtual std::string_view youOwnThis() const noexcept = 0;
    [[nodiscard]] virtual std::string_view addCopies() const noexcept = 0;
    [[nodiscard]] virtual std::string_view addToOwn() const noexcept = 0;
    [[nodiscard]] virtual std::string_view yourCopy() const noexcept = 0;
    /// An owned copy's price paid, " each" when it has more than one copy.
    [[nodiscard]] virtual std::string paid(std::string_view price, bool each) const = 0;
    /// The date of the copy's first recorded value; a blank date leaves just the word.
    [[nodiscard]] virtual std::string valueSince(std::string_view since) const = 0;
    [[nodiscard]] virtual std::string_view whatGameIsThis() const noexcept = 0;
    [[nodiscard]] virtual std::string_view updatePrice() const noexcept = 0;
    [[nodiscard]] virtual std::string_view aboutThisGame() const noexcept = 0;
    [[nodiscard]] virtual std::string_view metaRelease() const noexcept = 0;
    [[nodiscard]] virtual std::string_view metaPublisher() const noexcept = 0;
    [[nodiscard]] virtual std::string_view metaDeveloper() const noexcept = 0;
    [[nodiscard]] virtual std::string_view metaReleased() const noexcept = 0;
    [[nodiscard]] virtual std::string_view metaGenres() const noexcept = 0;
    [[nodiscard]] virtual std::string_view metaVersion() const noexcept = 0;
    [[nodiscard]] virtual std::string_view metaMedia() const noexcept = 0;
    /// The catalog's media type in the language's word ("cartridge" is "Modul"); an unknown one
    /// unchanged.
    [[nodiscard]] virtual std::string mediaType(std::string_view raw) const = 0;
    [[nodiscard]] virtual std::string_view draftTitle() const noexcept = 0;
    /// The draft title's length and limit, written unchanged (no clamping).
    [[nodiscard]] virtual std::string draftTitleLabel(int32_t length, int32_t max) const = 0;
    [[nodiscard]] virtual std::string_view draftPriceLabel() const noexcept = 0;
    [[nodiscard]] virtual std::string_view draftDescriptionLabel() const noexcept = 0;
    [[nodiscard]] virtual std::string_view draftBracketsNote() const noexcept = 0;
    [[nodiscard]] virtual std::string_view copied() const noexcept = 0;
    [[nodiscard]] virtual std::string_view clipListingTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view clipPrice() const noexcept = 0;
    [[nodiscard]] virtual std::string_view clipListingDescription() const noexcept = 0;
    [[nodiscard]] virtual std::string_view gameNotFound() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pricingFetchFailed() const noexcept = 0;
    /// The scan's last price with its condition and age; a blank condition or age is left out.
    [[nodiscard]] virtual std::string lastPrice(std::string_view price, std::string_view condition,
                                                std::string_view age) const = 0;
    [[nodiscard]] virtual std::string_view noAnswer() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pricedWhenOnline() const noexcept = 0;
    [[nodiscard]] virtual std::string_view limitReached() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pricedWhenLimitLifts() const noexcept = 0;
    [[nodiscard]] virtual std::string_view sharePrice() const noexcept = 0;
    /// The shared price line; blank parts are left out with their separators.
    [[nodiscard]] virtual std::string sharedPrice(std::string_view game, std::string_view condition,
                                                  std::string_view price,
                                                  std::string_view source) const = 0;
    [[nodiscard]] virtual std::string_view correctionFailed() const noexcept = 0;
    /// Reading the scan failed (the scan may well exist).
    [[nodiscard]] virtual std::string_view scanNotRead() const noexcept = 0;
    /// The offline catalog could not be asked, so the game's facts are missing.
    [[nodiscard]] virtual std::string_view catalogUnavailable() const noexcept = 0;
    /// Adding, saving or removing an owned copy failed.
    [[nodiscard]] virtual std::string_view copyNotAdded() const noexcept = 0;
    [[nodiscard]] virtual std::string_view copyNotSaved() const noexcept = 0;
    [[nodiscard]] virtual std::string_view copyNotRemoved() const noexcept = 0;

protected:
    PriceStrings() = default;

    /// The word of the first key ("cartridge", "disc", "cd", "dvd", "bluray", "disk", "tape")
    /// equal to `raw` lower-cased; `raw` unchanged when none is.
    [[nodiscard]] static std::string mediaTypeFrom(std::string_view raw,
                                                   const std::array<std::string_view, 7>& words);
    /// `prefix` + price, then " (" + condition + ")" and ", " + age where those are given.
    [[nodiscard]] static std::string lastPriceLine(std::string_view prefix, std::string_view price,
                                                   std::string_view condition,
                                                   std::string_view age);
    /// game + " – " + condition + `about` + price + `on` + source, leaving out blank parts with
    /// their separators; `aboutFirst` opens the line when there is neither game nor condition.
    [[nodiscard]] static std::string sharedPriceLine(
        std::string_view game, std::string_view condition, std::string_view price,
        std::string_view source, std::string_view about, std::string_view aboutFirst,
        std::string_view on);
};

[[nodiscard]] const PriceStrings& englishPriceStrings();
[[nodiscard]] const PriceStrings& germanPriceStrings();
[[nodiscard]] const PriceStrings& frenchPriceStrings();
[[nodiscard]] const PriceStrings& italianPriceStrings();
[[nodiscard]] const PriceStrings& spanishPriceStrings();

inline constexpr std::array<TextMember<PriceStrings>, 59> PRICE_TEXTS{{
    {"title", &PriceStrings::title},
    {"pickAGame", &PriceStrings::pickAGame},
    {"yourPhoto", &PriceStrings::yourPhoto},
    {"lowConfidence", &PriceStrings::lowConfidence},
    {"notThisGame", &PriceStrings::notThisGame},
    {"otherMatches", &PriceStrings::otherMatches},
    {"findingPrices", &PriceStrings::findingPrices},
    {"pricesUnavailable", &PriceStrings::pricesUnavailable},
    {"pricesNotSetUp", &PriceStrings::pricesNotSetUp},
    {"ebayListingsUnavailable", &PriceStrings::ebayListingsUnavailable},
    {"tryAnotherCondition", &PriceStrings::tryAnotherCondition},
    {"suggestedPrice", &PriceStrings::suggestedPrice},
    {"withFreeShipping", &PriceStrings::withFreeShipping},
    {"basedOnGuide", &PriceStrings::basedOnGuide},
    {"quickSale", &PriceStrings::quickSale},
    {"afterFeesNote", &PriceStrings::afterFeesNote},
    {"howWorkedOut", &PriceStrings::howWorkedOut},
    {"askingPricesNote", &PriceStrings::askingPricesNote},
    {"ebaySold", &PriceStrings::ebaySold},
    {"shippingNotListed", &PriceStrings::shippingNotListed},
    {"freeShipping", &PriceStrings::freeShipping},
    {"barcodeMatch", &PriceStrings::barcodeMatch},
    {"draftListing", &PriceStrings::draftListing},
    {"iOwnThis", &PriceStrings::iOwnThis},
    {"youOwnThis", &PriceStrings::youOwnThis},
    {"addCopies", &PriceStrings::addCopies},
    {"addToOwn", &PriceStrings::addToOwn},
    {"yourCopy", &PriceStrings::yourCopy},
    {"whatGameIsThis", &PriceStrings::whatGameIsThis},
    {"updatePrice", &PriceStrings::updatePrice},
    {"aboutThisGame", &PriceStrings::aboutThisGame},
    {"metaRelease", &PriceStrings::metaRelease},
    {"metaPublisher", &PriceStrings::metaPublisher},
    {"metaDeveloper", &PriceStrings::metaDeveloper},
    {"metaReleased", &PriceStrings::metaReleased},
    {"metaGenres", &PriceStrings::metaGenres},
    {"metaVersion", &PriceStrings::metaVersion},
    {"metaMedia", &PriceStrings::metaMedia},
    {"draftTitle", &PriceStrings::draftTitle},
    {"draftPriceLabel", &PriceStrings::draftPriceLabel},
    {"draftDescriptionLabel", &PriceStrings::draftDescriptionLabel},
    {"draftBracketsNote", &PriceStrings::draftBracketsNote},
    {"copied", &PriceStrings::copied},
    {"clipListingTitle", &PriceStrings::clipListingTitle},
    {"clipPrice", &PriceStrings::clipPrice},
    {"clipListingDescription", &PriceStrings::clipListingDescription},
    {"gameNotFound", &PriceStrings::gameNotFound},
    {"pricingFetchFailed", &PriceStrings::pricingFetchFailed},
    {"noAnswer", &PriceStrings::noAnswer},
    {"pricedWhenOnline", &PriceStrings::pricedWhenOnline},
    {"limitReached", &PriceStrings::limitReached},
    {"pricedWhenLimitLifts", &PriceStrings::pricedWhenLimitLifts},
    {"sharePrice", &PriceStrings::sharePrice},
    {"correctionFailed", &PriceStrings::correctionFailed},
    {"scanNotRead", &PriceStrings::scanNotRead},
    {"catalogUnavailable", &PriceStrings::catalogUnavailable},
    {"copyNotAdded", &PriceStrings::copyNotAdded},
    {"copyNotSaved", &PriceStrings::copyNotSaved},
    {"copyNotRemoved", &PriceStrings::copyNotRemoved},
}};

}  // namespace cartavo::i18n

/*
 * Supplies the English wording for a game's price page: matches, listings, suggested price,
 * ownership, the listing draft and error messages. Fixed sentences are returned as views of
 * literals, and texts that carry a value are assembled on each call. Optional pieces such as a
 * title or date are tested first, and a shorter text is used when they are absent. Failure texts
 * fall back to the shared English message for unknown errors. Lines with a more complex layout are
 * handed to common helpers, which receive only the English fragments. The accessor at the end
 * exposes the object through its base interface.
 */
#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/price/PriceStrings.h"
#include "util/text/Unicode.h"

namespace cartavo::i18n {

// Keeps no fields, so a call changes nothing that another caller could notice. The string_view
// results refer to literals that last as long as the program, while the std::string results belong
// to the caller.
class EnglishPriceStrings final : public PriceStrings {
public:
    std::string_view title() const noexcept override { return "What it's worth"; }
    std::string_view pickAGame() const noexcept override {
        return "Pick a game to see what it's worth.";
    }
    std::string_view yourPhoto() const noexcept override { return "Your photo"; }

    // Drops "for" along with the title when none is given, so the label never ends in a loose
    // preposition. Both branches become std::string, since the literal is converted to match the
    // other arm.
    std::string boxArtFor(std::string_view title) const override {
        return isGiven(title) ? concat("Box art for ", title) : "Box art";
    }

    // Inside the body, the name barcode means the parameter, which hides the method of the same
    // name.
    std::string barcode(std::string_view barcode) const override {
        return isGiven(barcode) ? concat("Barcode ", barcode) : "Barcode";
    }

    std::string_view lowConfidence() const noexcept override {
        return "Low-confidence match \u2014 please check it.";
    }
    std::string_view notThisGame() const noexcept override { return "Not this game? Fix it"; }
    std::string_view otherMatches() const noexcept override {
        return "Which one is it? Other possible matches:";
    }
    std::string_view findingPrices() const noexcept override {
        return "Finding current prices\u2026";
    }

    // Even with no message the sentence is complete, because the shared unknown-error text takes
    // its place. That text must therefore read well after a colon.
    std::string couldNotLoadPrices(std::string_view message) const override {
        return concat("Couldn't load prices: ",
                      orElse(message, englishMessageStrings().unknownError()));
    }

    // Meant for keys that may still arrive: it promises further tries and an update of the page.
    // The closing colon leads into whatever the page places below the text, so it should stay
    // last.
    std::string_view pricesUnavailable() const noexcept override {
        return "Prices aren't available right now: Cartavo couldn't load its price service keys "
               "(offline?). It keeps trying, and this page updates when they arrive. Meanwhile, "
               "check eBay:";
    }
    // Meant for a build without keys, where waiting can't help, so it makes no promise of a retry.
    // Showing it while keys are still loading would mislead the user.
    std::string_view pricesNotSetUp() const noexcept override {
        return "Prices aren't available in this build: it has no keys for the price services. "
               "Check "
               "eBay instead:";
    }
    std::string_view ebayListingsUnavailable() const noexcept override {
        return "eBay listings aren't available right now (their keys haven't loaded). This page "
               "updates when they arrive.";
    }

    // With no source to name, it passes the reason to the general message, which has its own
    // fallback for an empty reason. With "eBay" and "timeout" the result is "eBay failed to load:
    // timeout".
    std::string sourceFailed(std::string_view source, std::string_view reason) const override {
        if (!isGiven(source)) return couldNotLoadPrices(reason);
        return concat(source,
                      " failed to load: ", orElse(reason, englishMessageStrings().unknownError()));
    }

    std::string currentListings(int32_t count) const override {
        return concat("Current eBay listings \u00B7 ", count);
    }

    std::string conditionChip(domain::ItemCondition condition) const override {
        // The rows carry no keys, so their order alone links a chip to its condition. A new or
        // moved condition in the domain type needs the same change here.
        static constexpr std::array<std::string_view, 3> CHIPS{"Loose", "Complete (CIB)", "New"};
        return std::string(domain::rowOf(CHIPS, condition));
    }

    // Builds the sentence from the domain label, not from the chip texts, so editing a chip leaves
    // this message alone. The label is lowercased because it lands mid-sentence: a label "New"
    // gives "No new prices found".
    std::string noPricesFound(domain::ItemCondition condition) const override {
        return concat("No ", util::lowercase(domain::properties(condition).label), " prices found");
    }

    std::string_view tryAnotherCondition() const noexcept override {
        return "Try another condition, or check recent sold listings below.";
    }
    std::string_view suggestedPrice() const noexcept override { return "Suggested price"; }
    std::string_view withFreeShipping() const noexcept override { return "with free shipping"; }

    // Only the noun depends on the count. With 4, "$20" and "$15" it reads "Based on 4 current
    // eBay listings · typical $20 · lowest $15"; a count of 1 gives "listing". The prices arrive
    // formatted, with the typical one first, and swapping the two would go unnoticed by the
    // compiler.
    std::string basedOnListings(int32_t count, std::string_view typical,
                                std::string_view lowest) const override {
        return concat("Based on ", count, " current eBay ", count == 1 ? "listing" : "listings",
                      " \u00B7 typical ", typical, " \u00B7 lowest ", lowest);
    }

    std::string_view basedOnGuide() const noexcept override {
        return "Based on the PriceCharting guide value";
    }
    std::string_view quickSale() const noexcept override { return "Quick sale"; }

    // Holds only the list price; the amount kept is not part of the text, so the caller has to
    // show it alongside.
    std::string youKeepAt(std::string_view list) const override {
        return concat("You keep at ", list);
    }

    std::string_view afterFeesNote() const noexcept override {
        return "after eBay fees, before postage";
    }
    std::string_view howWorkedOut() const noexcept override { return "How this was worked out"; }

    std::string priceChartingGuide(std::string_view price) const override {
        return concat("PriceCharting guide: ", price);
    }

    // Doesn't decide what counts as few: the warning is worded the same for any number, so the
    // caller must apply the threshold before asking for it.
    std::string fewListings(int32_t count) const override {
        return concat("Only ", count, " comparable ", count == 1 ? "listing" : "listings",
                      " \u2014 treat this as a rough estimate.");
    }

    std::string_view askingPricesNote() const noexcept override {
        return "Listing prices are asking prices; check sold prices before you list.";
    }
    std::string_view ebaySold() const noexcept override { return "eBay sold \u2197"; }
    // Unknown postage has its own text so that it isn't mistaken for free postage. The caller
    // chooses between this, freeShipping and inclShipping.
    std::string_view shippingNotListed() const noexcept override { return "shipping not listed"; }
    std::string_view freeShipping() const noexcept override { return "free shipping"; }

    std::string inclShipping(std::string_view price) const override {
        return concat("incl. ", price, " shipping");
    }

    std::string_view barcodeMatch() const noexcept override { return "barcode match"; }
    std::string_view draftListing() const noexcept override { return "Draft eBay listing"; }
    std::string_view iOwnThis() const noexcept override { return "I own this"; }
    std::string_view youOwnThis() const noexcept override { return "You own this"; }
    std::string_view addCopies() const noexcept override { return "Add copies"; }
    std::string_view addToOwn() const noexcept override { return "Add to Own"; }
    std::string_view yourCopy() const noexcept override { return "Your copy"; }

    // The flag adds " each" for a price per copy: "$10" gives "paid $10 each" when set and "paid
    // $10" otherwise. The space belongs to the suffix, so the short form has no trailing blank.
    std::string paid(std::string_view price, bool each) const override {
        return concat("paid ", price, each ? " each" : "");
    }

    std::string valueSince(std::string_view since) const override {
        return isGiven(since) ? concat("Value since ", since) : "Value";
    }

    std::string_view whatGameIsThis() const noexcept override { return "What game is this?"; }
    std::string_view updatePrice() const noexcept override { return "Update price"; }
    std::string_view aboutThisGame() const noexcept override { return "About this game"; }
    std::string_view metaRelease() const noexcept override { return "Release"; }
    std::string_view metaPublisher() const noexcept override { return "Publisher"; }
    std::string_view metaDeveloper() const noexcept override { return "Developer"; }
    std::string_view metaReleased() const noexcept override { return "Released"; }
    std::string_view metaGenres() const noexcept override { return "Genres"; }
    std::string_view metaVersion() const noexcept override { return "Version"; }
    std::string_view metaMedia() const noexcept override { return "Media"; }

    // The raw media name is already used as the English text, so it is copied through unchanged,
    // including when it is empty. The copy frees the caller from keeping the input alive.
    std::string mediaType(std::string_view raw) const override { return std::string(raw); }

    std::string_view draftTitle() const noexcept override { return "eBay listing draft"; }

    // Shows length against limit, such as "Title (45/80)". It doesn't cap anything: a title that
    // is too long appears as "85/80", which lets the user see by how much to shorten it.
    std::string draftTitleLabel(int32_t length, int32_t max) const override {
        return concat("Title (", length, "/", max, ")");
    }

    std::string_view draftPriceLabel() const noexcept override { return "Price (free shipping)"; }
    std::string_view draftDescriptionLabel() const noexcept override { return "Description"; }
    std::string_view draftBracketsNote() const noexcept override {
        return "Replace the [bracketed] notes before posting.";
    }
    std::string_view copied() const noexcept override { return "Copied \u2713"; }
    std::string_view clipListingTitle() const noexcept override { return "Listing title"; }
    std::string_view clipPrice() const noexcept override { return "Price"; }
    std::string_view clipListingDescription() const noexcept override {
        return "Listing description";
    }
    std::string_view gameNotFound() const noexcept override { return "Game not found"; }
    std::string_view pricingFetchFailed() const noexcept override { return "Pricing fetch failed"; }

    // Passes only the opening words; the order of price, condition and age must match the
    // helper's, as all of them are plain views and a mix-up would still compile.
    std::string lastPrice(std::string_view price, std::string_view condition,
                          std::string_view age) const override {
        return lastPriceLine("Last price: ", price, condition, age);
    }

    std::string_view noAnswer() const noexcept override { return "Couldn't get prices right now"; }
    std::string_view pricedWhenOnline() const noexcept override {
        return "Cartavo will price it when the connection is back.";
    }
    std::string_view limitReached() const noexcept override {
        return "eBay's request limit is reached";
    }
    // Promises pricing once requests are accepted again, so it suits a reached limit, whereas
    // pricedWhenOnline speaks of a lost connection.
    std::string_view pricedWhenLimitLifts() const noexcept override {
        return "Cartavo will price it once eBay takes requests again.";
    }
    std::string_view sharePrice() const noexcept override { return "Share price"; }

    // The last three arguments are the English fragments. ": about " can follow a game name, while
    // the capitalised "About " can open a line, so both spellings are needed. The spaces are part
    // of the fragments and keep the joined words apart.
    std::string sharedPrice(std::string_view game, std::string_view condition,
                            std::string_view price, std::string_view source) const override {
        return sharedPriceLine(game, condition, price, source, ": about ", "About ", " on ");
    }

    std::string_view correctionFailed() const noexcept override {
        return "Couldn't save the correction";
    }
    std::string_view scanNotRead() const noexcept override {
        return "Couldn't read this scan. Try again.";
    }
    std::string_view catalogUnavailable() const noexcept override {
        return "The catalog couldn't be read, so this game's facts are missing.";
    }
    std::string_view copyNotAdded() const noexcept override {
        return "Couldn't add the copy to Own. Try again.";
    }
    std::string_view copyNotSaved() const noexcept override {
        return "Couldn't save the copy. Try again.";
    }
    std::string_view copyNotRemoved() const noexcept override {
        return "Couldn't remove the copy. Try again.";
    }
};

// The concrete type is named only here, so the class can change freely as long as it still fulfils
// PriceStrings. The caller receives a reference, not ownership.
const PriceStrings& englishPriceStrings() {
    return processWide<EnglishPriceStrings>();
}

}  // namespace cartavo::i18n

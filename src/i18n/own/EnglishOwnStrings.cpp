#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/own/OwnStrings.h"

namespace cartavo::i18n {

class EnglishOwnStrings final : public OwnStrings {
public:
    std::string_view exportCsv() const noexcept override { return "Export as CSV"; }
    std::string_view emptyTitle() const noexcept override { return "Nothing here yet"; }
    std::string_view emptyMessage() const noexcept override {
        return "Scan or search for a game, then tap \"I own this\" on its price screen to track "
               "what it's worth.";
    }
    std::string_view noMatch() const noexcept override { return "No owned games match."; }
    std::string_view worthToday() const noexcept override { return "Worth today"; }

    std::string gameCount(int32_t count) const override {
        return count == 1 ? "1 game" : concat(count, " games");
    }

    std::string copyCount(int32_t count) const override {
        return count == 1 ? "1 copy" : concat(count, " copies");
    }

    std::string gainOverPaid(std::string_view amount) const override {
        return concat("+", amount, " over what you paid");
    }

    std::string lossUnderPaid(std::string_view amount) const override {
        return concat("\u2212", amount, " under what you paid");
    }

    std::string updatingProgress(int32_t current, int32_t total) const override {
        return concat("Updating ", current, " of ", total, "\u2026");
    }

    std::string unvaluedCount(int32_t count) const override {
        return concat(count, " without a price yet");
    }

    std::string_view updatePrices() const noexcept override { return "Update prices"; }

    std::string totalValueSince(std::string_view since) const override {
        if (!isGiven(since)) return "Total value each day";
        return concat("Total value each day since ", since);
    }

    std::string_view searchPlaceholder() const noexcept override { return "Search your games"; }
    std::string_view allConsoles() const noexcept override { return "All"; }

    std::string sortChip(std::string_view sort) const override {
        if (!isGiven(sort)) return "Sort \u25BE";
        return concat("Sort: ", sort, " \u25BE");
    }

    std::string_view sortValue() const noexcept override { return "Value"; }
    std::string_view sortRecent() const noexcept override { return "Recently added"; }
    std::string_view sortTitle() const noexcept override { return "Title"; }

    std::string pricePerCopy(std::string_view amount) const override {
        return concat(amount, " each");
    }

    std::string_view pricesUnavailable() const noexcept override {
        return "Prices aren't available right now (their keys haven't loaded). Your values stay "
               "as they were.";
    }

    std::string pricesUpdated(int32_t valued, int32_t total) const override {
        return concat("Updated ", valued, " of ", total, " prices.");
    }

    std::string pricesUpdateFailed(std::optional<std::string_view> reason) const override {
        return concat("Couldn't update prices: ",
                      orElse(reason, englishMessageStrings().unknownError()));
    }

    std::string pricesLimitReached(int32_t valued, int32_t total) const override {
        return concat("eBay's request limit is reached: updated ", valued, " of ", total,
                      " prices. The rest will follow later.");
    }

    std::string_view condition() const noexcept override { return "Condition"; }
    std::string_view copies() const noexcept override { return "Copies"; }
    std::string_view pricePaidEach() const noexcept override {
        return "Price paid each (optional)";
    }
    std::string_view notesOptional() const noexcept override { return "Notes (optional)"; }
    std::string_view notesPlaceholder() const noexcept override {
        return "e.g. label wear, no manual";
    }
    std::string_view removeFromOwn() const noexcept override { return "Remove from Own"; }
    std::string_view removeFromOwnTitle() const noexcept override { return "Remove from Own?"; }
    std::string_view removeFromOwnMessage() const noexcept override {
        return "Its copies, what you paid and your notes are removed with it.";
    }
    std::string_view exportFailed() const noexcept override {
        return "Couldn't export the collection.";
    }

    std::string_view currentLot() const noexcept override { return "Current lot"; }
    std::string_view endLot() const noexcept override { return "End lot"; }
    std::string_view noLot() const noexcept override {
        return "No lot in progress. Tap \"Start lot\" on the Scan tab, then scan each game.";
    }
    std::string_view noLotWithoutCamera() const noexcept override {
        return "No lot in progress. Tap \"Start lot\" on the Search tab, then choose each game's "
               "photo.";
    }
    std::string_view endLotTitle() const noexcept override { return "End this lot?"; }
    std::string_view endLotMessage() const noexcept override {
        return "The games stay in Recent scans; only the running total is cleared.";
    }
    std::string_view notPriced() const noexcept override { return "not priced"; }

    std::string pricesPending(int32_t count) const override {
        return concat(count, " waiting for a price \u2014 priced when the connection is back.");
    }

    std::string_view suggestedTotal() const noexcept override {
        return "total of suggested prices";
    }

    std::string suggestedTotalPartial(int32_t priced, int32_t count) const override {
        return concat("total of suggested prices (", priced, " of ", gameCount(count), " priced)");
    }

    std::string payoutAfterFees(std::string_view amount) const override {
        return concat("\u2248 ", amount, " after eBay fees if sold one by one (before postage)");
    }

    std::string_view noSellingFees() const noexcept override {
        return "No eBay selling fees for private sellers here";
    }

    std::string unpricedCount(int32_t count) const override {
        return concat(count, " not priced yet \u2014 open a game to look up its price.");
    }

    std::string_view askingPrice() const noexcept override { return "Asking price"; }
    std::string_view addAskingPrice() const noexcept override { return "Add the asking price"; }
    std::string_view askingPriceHelp() const noexcept override {
        return "What the seller wants for the whole lot. It's compared with what selling the "
               "games one by one would bring.";
    }

    std::string dealMore(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        return dealLine(afterFees, dealComparison(amount, percent, "%)", " more than"));
    }

    std::string dealLess(std::string_view amount, std::optional<int32_t> percent,
                         bool afterFees) const override {
        return dealLine(afterFees, dealComparison(amount, percent, "%)", " less than"));
    }

    std::string dealEven(bool afterFees) const override {
        return dealLine(afterFees, "the same as");
    }

    std::string dealAwaitingPrices(int32_t priced, int32_t count) const override {
        return concat("Compared with the asking price once every game has a price (", priced,
                      " of ", count, " so far).");
    }

    std::string addLotToOwn(int32_t count) const override {
        return concat("Add ", gameCount(count), " to Own");
    }

    std::string addLotTitle(int32_t count) const override {
        return concat("Add ", gameCount(count), " to Own?");
    }

    std::string_view addLotPaidSplit() const noexcept override {
        return "The asking price is saved as what you paid, shared out by each game's value.";
    }
    std::string_view addLotNoAsking() const noexcept override {
        return "There's no asking price, so nothing is saved as what you paid.";
    }

    std::string addLotUnpricedNoPaid(int32_t count) const override {
        if (count == 1) return "1 game without a price gets no price paid.";
        return concat(count, " games without a price get no price paid.");
    }

    std::string_view addLotConditions() const noexcept override {
        return "Each is added as one copy, in the condition it was priced in.";
    }
    std::string_view addLotConditionsUnpriced() const noexcept override {
        return "Each is added as one copy, in the condition its scan showed, or as loose.";
    }
    std::string_view addLotConditionsMixed() const noexcept override {
        return "Each is added as one copy: a priced game in the condition it was priced in, the "
               "others in the condition their scan showed, or as loose.";
    }

    std::string addLotAlreadyOwned(int32_t count) const override {
        if (count == 1) return "1 game already in Own stays as it is.";
        return concat(count, " games already in Own stay as they are.");
    }

    std::string_view add() const noexcept override { return "Add"; }

    std::string addedLotToOwn(int32_t count) const override {
        return concat("Added ", gameCount(count), " to Own");
    }

    std::string_view addLotFailed() const noexcept override {
        return "Couldn't add the lot to Own. Try again.";
    }
    std::string_view lotAllInOwn() const noexcept override {
        return "Every game in this lot is in Own.";
    }

private:
    static std::string dealLine(bool afterFees, std::string_view comparison) {
        return concat(
            afterFees ? "After eBay fees, selling them would bring " : "Selling them would bring ",
            comparison, " the asking price.");
    }
};

const OwnStrings& englishOwnStrings() {
    return processWide<EnglishOwnStrings>();
}

}  // namespace cartavo::i18n

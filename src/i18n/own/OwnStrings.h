#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/TextMember.h"

namespace cartavo::i18n {

/// The texts of the collection (the Own tab), of the dialog that edits an owned copy and of the
/// lot summary. Money amounts and dates arrive already formatted; counts are written in plain
/// digits, and a member with a singular form uses it for exactly 1. One process-wide object per
/// language; safe to read from any thread.
class OwnStrings {
public:
    virtual ~OwnStrings() = default;
    OwnStrings(const OwnStrings&) = delete;
    OwnStrings& operator=(const OwnStrings&) = delete;

    // The collection screen.
    [[nodiscard]] virtual std::string_view exportCsv() const noexcept = 0;
    [[nodiscard]] virtual std::string_view emptyTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view emptyMessage() const noexcept = 0;
    [[nodiscard]] virtual std::string_view noMatch() const noexcept = 0;
    [[nodiscard]] virtual std::string_view worthToday() const noexcept = 0;
    [[nodiscard]] virtual std::string gameCount(int32_t count) const = 0;
    [[nodiscard]] virtual std::string copyCount(int32_t count) const = 0;
    /// The gain over what was paid; `amount` is the absolute value, the sign comes from the text.
    [[nodiscard]] virtual std::string gainOverPaid(std::string_view amount) const = 0;
    /// The loss under what was paid, with the minus sign U+2212.
    [[nodiscard]] virtual std::string lossUnderPaid(std::string_view amount) const = 0;
    [[nodiscard]] virtual std::string updatingProgress(int32_t current, int32_t total) const = 0;
    [[nodiscard]] virtual std::string unvaluedCount(int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view updatePrices() const noexcept = 0;
    /// The caption of the value trend; a blank `since` leaves the date out.
    [[nodiscard]] virtual std::string totalValueSince(std::string_view since) const = 0;
    [[nodiscard]] virtual std::string_view searchPlaceholder() const noexcept = 0;
    [[nodiscard]] virtual std::string_view allConsoles() const noexcept = 0;
    /// The sort menu's chip with the label of the active order.
    [[nodiscard]] virtual std::string sortChip(std::string_view sort) const = 0;
    [[nodiscard]] virtual std::string_view sortValue() const noexcept = 0;
    [[nodiscard]] virtual std::string_view sortRecent() const noexcept = 0;
    [[nodiscard]] virtual std::string_view sortTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string pricePerCopy(std::string_view amount) const = 0;
    [[nodiscard]] virtual std::string_view pricesUnavailable() const noexcept = 0;
    [[nodiscard]] virtual std::string pricesUpdated(int32_t valued, int32_t total) const = 0;
    /// The refresh failed; without a reason (or with a blank one) the language's "unknown error"
    /// of the service messages stands in its place.
    [[nodiscard]] virtual std::string pricesUpdateFailed(
        std::optional<std::string_view> reason) const = 0;
    [[nodiscard]] virtual std::string pricesLimitReached(int32_t valued, int32_t total) const = 0;

    // The copy dialog.
    [[nodiscard]] virtual std::string_view condition() const noexcept = 0;
    [[nodiscard]] virtual std::string_view copies() const noexcept = 0;
    [[nodiscard]] virtual std::string_view pricePaidEach() const noexcept = 0;
    [[nodiscard]] virtual std::string_view notesOptional() const noexcept = 0;
    [[nodiscard]] virtual std::string_view notesPlaceholder() const noexcept = 0;
    [[nodiscard]] virtual std::string_view removeFromOwn() const noexcept = 0;
    [[nodiscard]] virtual std::string_view removeFromOwnTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view removeFromOwnMessage() const noexcept = 0;
    /// The spreadsheet export could not be made.
    [[nodiscard]] virtual std::string_view exportFailed() const noexcept = 0;

    // The lot summary.
    [[nodiscard]] virtual std::string_view currentLot() const noexcept = 0;
    [[nodiscard]] virtual std::string_view endLot() const noexcept = 0;
    [[nodiscard]] virtual std::string_view noLot() const noexcept = 0;
    /// `noLot` where there is no Scan tab (no camera): lots start on the Search tab.
    [[nodiscard]] virtual std::string_view noLotWithoutCamera() const noexcept = 0;
    [[nodiscard]] virtual std::string_view endLotTitle() const noexcept = 0;
    [[nodiscard]] virtual std::string_view endLotMessage() const noexcept = 0;
    [[nodiscard]] virtual std::string_view notPriced() const noexcept = 0;
    [[nodiscard]] virtual std::string pricesPending(int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view suggestedTotal() const noexcept = 0;
    /// The caption of a total that lacks some games' prices: `priced` of the lot's `count` games
    /// have one.
    [[nodiscard]] virtual std::string suggestedTotalPartial(int32_t priced,
                                                            int32_t count) const = 0;
    [[nodiscard]] virtual std::string payoutAfterFees(std::string_view amount) const = 0;
    [[nodiscard]] virtual std::string_view noSellingFees() const noexcept = 0;
    [[nodiscard]] virtual std::string unpricedCount(int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view askingPrice() const noexcept = 0;
    [[nodiscard]] virtual std::string_view addAskingPrice() const noexcept = 0;
    [[nodiscard]] virtual std::string_view askingPriceHelp() const noexcept = 0;
    /// Selling one by one would bring `amount` more than the asking price; `percent` is the
    /// difference as a whole percentage of the asking price, none when that is zero.
    [[nodiscard]] virtual std::string dealMore(std::string_view amount,
                                               std::optional<int32_t> percent,
                                               bool afterFees) const = 0;
    [[nodiscard]] virtual std::string dealLess(std::string_view amount,
                                               std::optional<int32_t> percent,
                                               bool afterFees) const = 0;
    [[nodiscard]] virtual std::string dealEven(bool afterFees) const = 0;
    /// In place of a deal while some games lack a price: `priced` of `count` have one.
    [[nodiscard]] virtual std::string dealAwaitingPrices(int32_t priced, int32_t count) const = 0;
    [[nodiscard]] virtual std::string addLotToOwn(int32_t count) const = 0;
    [[nodiscard]] virtual std::string addLotTitle(int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view addLotPaidSplit() const noexcept = 0;
    [[nodiscard]] virtual std::string_view addLotNoAsking() const noexcept = 0;
    [[nodiscard]] virtual std::string addLotUnpricedNoPaid(int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view addLotConditions() const noexcept = 0;
    /// In place of `addLotConditions` when no game to add has a price.
    [[nodiscard]] virtual std::string_view addLotConditionsUnpriced() const noexcept = 0;
    /// In place of `addLotConditions` when some games to add have a price and some have none.
    [[nodiscard]] virtual std::string_view addLotConditionsMixed() const noexcept = 0;
    [[nodiscard]] virtual std::string addLotAlreadyOwned(int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view add() const noexcept = 0;
    [[nodiscard]] virtual std::string addedLotToOwn(int32_t count) const = 0;
    [[nodiscard]] virtual std::string_view addLotFailed() const noexcept = 0;
    [[nodiscard]] virtual std::string_view lotAllInOwn() const noexcept = 0;

protected:
    OwnStrings() = default;

    /// The comparison inside a deal line: `amount`, then " (" + `percent` + `percentClosing` when
    /// there is a percentage, then `word` (" more than").
    [[nodiscard]] static std::string dealComparison(std::string_view amount,
                                                    std::optional<int32_t> percent,
                                                    std::string_view percentClosing,
                                                    std::string_view word);
};

[[nodiscard]] const OwnStrings& englishOwnStrings();
[[nodiscard]] const OwnStrings& germanOwnStrings();
[[nodiscard]] const OwnStrings& frenchOwnStrings();
[[nodiscard]] const OwnStrings& italianOwnStrings();
[[nodiscard]] const OwnStrings& spanishOwnStrings();

inline constexpr std::array<TextMember<OwnStrings>, 41> OWN_TEXTS{{
    {"exportCsv", &OwnStrings::exportCsv},
    {"emptyTitle", &OwnStrings::emptyTitle},
    {"emptyMessage", &OwnStrings::emptyMessage},
    {"noMatch", &OwnStrings::noMatch},
    {"worthToday", &OwnStrings::worthToday},
    {"updatePrices", &OwnStrings::updatePrices},
    {"searchPlaceholder", &OwnStrings::searchPlaceholder},
    {"allConsoles", &OwnStrings::allConsoles},
    {"sortValue", &OwnStrings::sortValue},
    {"sortRecent", &OwnStrings::sortRecent},
    {"sortTitle", &OwnStrings::sortTitle},
    {"pricesUnavailable", &OwnStrings::pricesUnavailable},
    {"condition", &OwnStrings::condition},
    {"copies", &OwnStrings::copies},
    {"pricePaidEach", &OwnStrings::pricePaidEach},
    {"notesOptional", &OwnStrings::notesOptional},
    {"notesPlaceholder", &OwnStrings::notesPlaceholder},
    {"removeFromOwn", &OwnStrings::removeFromOwn},
    {"removeFromOwnTitle", &OwnStrings::removeFromOwnTitle},
    {"removeFromOwnMessage", &OwnStrings::removeFromOwnMessage},
    {"exportFailed", &OwnStrings::exportFailed},
    {"currentLot", &OwnStrings::currentLot},
    {"endLot", &OwnStrings::endLot},
    {"noLot", &OwnStrings::noLot},
    {"noLotWithoutCamera", &OwnStrings::noLotWithoutCamera},
    {"endLotTitle", &OwnStrings::endLotTitle},
    {"endLotMessage", &OwnStrings::endLotMessage},
    {"notPriced", &OwnStrings::notPriced},
    {"suggestedTotal", &OwnStrings::suggestedTotal},
    {"noSellingFees", &OwnStrings::noSellingFees},
    {"askingPrice", &OwnStrings::askingPrice},
    {"addAskingPrice", &OwnStrings::addAskingPrice},
    {"askingPriceHelp", &OwnStrings::askingPriceHelp},
    {"addLotPaidSplit", &OwnStrings::addLotPaidSplit},
    {"addLotNoAsking", &OwnStrings::addLotNoAsking},
    {"addLotConditions", &OwnStrings::addLotConditions},
    {"addLotConditionsUnpriced", &OwnStrings::addLotConditionsUnpriced},
    {"addLotConditionsMixed", &OwnStrings::addLotConditionsMixed},
    {"add", &OwnStrings::add},
    {"addLotFailed", &OwnStrings::addLotFailed},
    {"lotAllInOwn", &OwnStrings::lotAllInOwn},
}};

}  // namespace cartavo::i18n

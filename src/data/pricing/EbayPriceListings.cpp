#include "data/pricing/EbayPriceListings.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <variant>

#include "data/pricing/ebay/EbayListingClassifier.h"
#include "i18n/Strings.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits 0 to 9 only, at least one, within 64 bits.
std::optional<int64_t> unsignedNumber(std::string_view digits) {
    if (digits.empty() || !allDigits(digits)) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int64_t> priceToCents(std::string_view text) {
    const std::string_view amount = util::trim(text);
    const std::size_t point = amount.find('.');
    const std::optional<int64_t> whole = unsignedNumber(amount.substr(0, point));
    if (!whole || *whole > INT64_MAX / 100) return std::nullopt;
    if (point == std::string_view::npos) return *whole * 100;
    const std::string_view fraction = amount.substr(point + 1);
    // The digits after the first two are dropped, but they must still be digits.
    if (!allDigits(fraction)) return std::nullopt;
    const int64_t cents = *unsignedNumber((std::string(fraction) + "00").substr(0, 2));
    if (*whole * 100 > INT64_MAX - cents) return std::nullopt;
    return *whole * 100 + cents;
}

std::vector<domain::PriceListing> toPriceListings(const EbayBrowseResponse& response,
                                                  const domain::RecognizedGame& game,
                                                  bool byBarcode, std::string_view currency) {
    std::vector<domain::PriceListing> listings;
    for (const EbayItemSummary& item : response.itemSummaries) {
        if (!item.price || !item.title) continue;
        const std::optional<int64_t> price = priceToCents(item.price->value);
        if (!price || item.price->currency != currency) continue;
        const auto verdict = EbayListingClassifier::classify(*item.title, item.condition,
                                                             item.conditionId, game, byBarcode);
        const auto* comparable = std::get_if<EbayListingClassifier::Comparable>(&verdict);
        if (comparable == nullptr) continue;

        std::optional<int64_t> shipping;
        if (!item.shippingOptions.empty()) {
            const auto& cost = item.shippingOptions.front().shippingCost;
            if (cost && cost->currency == item.price->currency)
                shipping = priceToCents(cost->value);
        }
        const auto& messages = i18n::Strings::instance().current().messages();
        listings.push_back(domain::PriceListing{
            .source = domain::Source::EBAY,
            .condition =
                item.condition ? *item.condition : std::string(messages.unknownCondition()),
            .priceCents = *price,
            .currency = item.price->currency,
            .url = item.itemWebUrl,
            .title = item.title,
            .itemCondition = comparable->condition,
            .shippingCents = shipping,
            .imageUrl = item.image ? item.image->imageUrl : std::nullopt,
            .matchedByBarcode = byBarcode,
        });
    }
    return listings;
}

}  // namespace cartavo::data

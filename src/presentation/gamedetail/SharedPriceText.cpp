#include "presentation/gamedetail/SharedPriceText.h"

#include "presentation/components/DisplayTexts.h"
#include "presentation/components/MoneyText.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {

std::string_view sourceName(domain::Source source) noexcept {
    return source == domain::Source::EBAY ? "eBay" : "PriceCharting";
}

std::string sharedPriceText(const domain::RecognizedGame& game, domain::ItemCondition condition,
                            const domain::PriceSuggestion& suggestion, domain::Market market,
                            const i18n::AppStrings& strings) {
    const std::string console = shortConsoleName(util::trim(game.platform), market);
    std::string gameText(util::trim(game.title));
    if (!console.empty()) gameText += " (" + console + ")";
    const std::string price =
        formatRoundPrice(suggestion.listCents, domain::properties(market).currency, strings);
    const domain::Source source = suggestion.basis == domain::SuggestionBasis::PRICE_GUIDE
                                      ? domain::Source::PRICE_CHARTING
                                      : domain::Source::EBAY;
    return strings.price().sharedPrice(gameText, strings.scan().conditionName(condition), price,
                                       sourceName(source));
}

std::string pastedPrice(int64_t cents, std::string_view currency) {
    return currency == "EUR" ? formatAmount(cents, u',', u'.') : formatAmount(cents, u'.', u',');
}

}  // namespace cartavo::presentation

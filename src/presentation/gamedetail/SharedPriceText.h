#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/ItemCondition.h"
#include "domain/model/Market.h"
#include "domain/model/RecognizedGame.h"
#include "domain/model/Source.h"
#include "domain/pricing/PriceSuggestion.h"
#include "i18n/AppStrings.h"
#include "i18n/Strings.h"

namespace cartavo::presentation {

// The texts the price page hands to other apps. Pure functions of their arguments and the
// language bundle given (by default the active one, read at the call); safe from any thread.

/// The one-sentence price to share: the trimmed title with the console's short name in
/// parentheses (none for a blank console), the condition's name, the suggested list price
/// rounded to whole units from ten units up, and where that price comes from ("eBay" or
/// "PriceCharting", never translated): "Super Mario World (SNES) – Loose: about $25 on eBay".
[[nodiscard]] std::string sharedPriceText(
    const domain::RecognizedGame& game, domain::ItemCondition condition,
    const domain::PriceSuggestion& suggestion, domain::Market market,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// A listing draft's price as pasted into the marketplace's form: the bare amount with two
/// decimals and no currency, "1.234,56" for euros and "1,234.56" for every other currency,
/// whatever the app's language.
[[nodiscard]] std::string pastedPrice(int64_t cents, std::string_view currency);

/// The name of a price source as shown: "eBay" or "PriceCharting" in every language.
[[nodiscard]] std::string_view sourceName(domain::Source source) noexcept;

}  // namespace cartavo::presentation

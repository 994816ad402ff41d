#pragma once

#include "domain/model/AppLanguage.h"
#include "i18n/common/CommonStrings.h"
#include "i18n/components/ComponentStrings.h"
#include "i18n/messages/MessageStrings.h"
#include "i18n/own/OwnStrings.h"
#include "i18n/price/PriceStrings.h"
#include "i18n/scan/ScanStrings.h"
#include "i18n/screens/ScreenStrings.h"

namespace cartavo::i18n {

/// All texts and number rules of one language: its seven text areas, its decimal and grouping
/// separators and where the currency symbol goes. There are five, one process-wide object per
/// language (EnglishStrings ... SpanishStrings); two bundles are equal only when they are the same
/// object. Never changes once made, so any thread may read it.
class AppStrings {
public:
    AppStrings(const AppStrings&) = delete;
    AppStrings& operator=(const AppStrings&) = delete;

    /// The bundle's own language; never SYSTEM.
    [[nodiscard]] domain::AppLanguage language() const noexcept { return parts_.language; }
    /// The mark between whole units and cents (one UTF-16 code unit).
    [[nodiscard]] char16_t decimalSeparator() const noexcept { return parts_.decimalSeparator; }
    /// The mark between groups of three digits: French uses the narrow no-break space U+202F.
    [[nodiscard]] char16_t groupingSeparator() const noexcept { return parts_.groupingSeparator; }
    /// Whether the currency symbol follows the amount (every language but English).
    [[nodiscard]] bool currencyAfterAmount() const noexcept { return parts_.currencyAfterAmount; }

    [[nodiscard]] const CommonStrings& common() const noexcept { return parts_.common; }
    [[nodiscard]] const ScanStrings& scan() const noexcept { return parts_.scan; }
    [[nodiscard]] const PriceStrings& price() const noexcept { return parts_.price; }
    [[nodiscard]] const OwnStrings& own() const noexcept { return parts_.own; }
    [[nodiscard]] const ComponentStrings& components() const noexcept { return parts_.components; }
    [[nodiscard]] const ScreenStrings& screens() const noexcept { return parts_.screens; }
    [[nodiscard]] const MessageStrings& messages() const noexcept { return parts_.messages; }

protected:
    // In this order the area objects are created: common, scan, price, own, components,
    // screens, messages (a braced list is evaluated left to right).
    struct Parts {
        domain::AppLanguage language;
        char16_t decimalSeparator;
        char16_t groupingSeparator;
        bool currencyAfterAmount;
        const CommonStrings& common;
        const ScanStrings& scan;
        const PriceStrings& price;
        const OwnStrings& own;
        const ComponentStrings& components;
        const ScreenStrings& screens;
        const MessageStrings& messages;
    };

    explicit AppStrings(const Parts& parts) : parts_(parts) {}
    ~AppStrings() = default;

private:
    Parts parts_;
};

/// The five bundles, each created with its area objects on first use; initialisation is
/// thread-safe.
[[nodiscard]] const AppStrings& englishStrings();
[[nodiscard]] const AppStrings& germanStrings();
[[nodiscard]] const AppStrings& frenchStrings();
[[nodiscard]] const AppStrings& italianStrings();
[[nodiscard]] const AppStrings& spanishStrings();

}  // namespace cartavo::i18n

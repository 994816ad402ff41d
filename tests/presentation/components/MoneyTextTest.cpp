#include "presentation/components/MoneyText.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace cartavo::presentation {
namespace {

using i18n::AppStrings;

const AppStrings& english() {
    return i18n::englishStrings();
}
const AppStrings& german() {
    return i18n::germanStrings();
}
const AppStrings& french() {
    return i18n::frenchStrings();
}

std::array<const AppStrings*, 5> allLanguages() {
    return {&i18n::englishStrings(), &i18n::germanStrings(), &i18n::frenchStrings(),
            &i18n::italianStrings(), &i18n::spanishStrings()};
}

struct FormatCase {
    const char* name;
    const AppStrings& strings;
    int64_t cents;
    const char* currency;
    const char* expected;
};

TEST(MoneyTextTest, FormatPriceInEachNumberStyle) {
    const FormatCase cases[] = {
        {"english", english(), 123456, "USD", "$1,234.56"},
        {"english-cents-only", english(), 5, "USD", "$0.05"},
        {"english-zero", english(), 0, "USD", "$0.00"},
        {"english-million", english(), 100000000, "USD", "$1,000,000.00"},
        {"whole-amount-keeps-decimals", english(), 1200, "GBP", "\u00A312.00"},
        {"canadian", english(), 999, "CAD", "CA$9.99"},
        {"german-euro", german(), 123456, "EUR", "1.234,56\u00A0\u20AC"},
        {"french-narrow-grouping", french(), 123456, "EUR", "1\u202F234,56\u00A0\u20AC"},
        // A code outside the table keeps its blank before the amount, loses it after.
        {"english-other-code", english(), 1234, "JPY", "JPY 12.34"},
        {"german-other-code", german(), 1234, "JPY", "12,34\u00A0JPY"},
        {"lower-case-code", english(), 1234, "usd", "$12.34"},
        {"lower-case-other-code", english(), 1234, "jpy", "JPY 12.34"},
        {"below-zero", english(), -250, "USD", "\u2212$2.50"},
        {"lowest-amount", english(), INT64_MIN, "USD", "\u2212$92,233,720,368,547,758.08"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatPrice(c.cents, c.currency, c.strings), c.expected) << c.name;
    }
}

TEST(MoneyTextTest, RoundPriceDropsDecimalsFromTenUnits) {
    const FormatCase cases[] = {
        {"below-ten-keeps-decimals", english(), 999, "USD", "$9.99"},
        {"ten", english(), 1000, "USD", "$10"},
        {"just-below-half", english(), 1049, "USD", "$10"},
        {"half-rounds-up", english(), 1050, "USD", "$11"},
        {"grouped", english(), 123456, "USD", "$1,235"},
        {"french", french(), 123456, "EUR", "1\u202F235\u00A0\u20AC"},
        {"largest", english(), INT64_MAX, "USD", "$92,233,720,368,547,758"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatRoundPrice(c.cents, c.currency, c.strings), c.expected) << c.name;
    }
}

TEST(MoneyTextTest, SignedPriceShowsPlusForZeroAndMinusSignForLoss) {
    const FormatCase cases[] = {
        {"zero", english(), 0, "USD", "+$0.00"},
        {"gain", english(), 250, "USD", "+$2.50"},
        {"loss-english", english(), -250, "USD", "\u2212$2.50"},
        {"loss-german", german(), -250, "EUR", "\u22122,50\u00A0\u20AC"},
        {"lowest", english(), INT64_MIN, "USD", "\u2212$92,233,720,368,547,758.08"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatSignedPrice(c.cents, c.currency, c.strings), c.expected) << c.name;
    }
}

TEST(MoneyTextTest, EditablePriceHasNoGroupingNoCurrencyAndNoZeroDecimals) {
    struct Case {
        const char* name;
        const AppStrings& strings;
        int64_t cents;
        const char* expected;
    } const cases[] = {
        {"whole", english(), 1200, "12"},
        {"cents-english", english(), 1205, "12.05"},
        {"cents-german", german(), 1205, "12,05"},
        {"below-one", english(), 5, "0.05"},
        {"zero", english(), 0, "0"},
        {"no-grouping", english(), 123456, "1234.56"},
        {"no-grouping-french", french(), 123456, "1234,56"},
    };
    for (const Case& c : cases) EXPECT_EQ(editablePrice(c.cents, c.strings), c.expected) << c.name;
}

TEST(MoneyTextTest, FormatAmountWithFixedMarks) {
    EXPECT_EQ(formatAmount(123456789, u'.', u','), "1,234,567.89");
    EXPECT_EQ(formatAmount(100, u',', u'.'), "1,00");
    EXPECT_EQ(formatAmount(99, u'.', u','), "0.99");
    EXPECT_EQ(formatAmount(123456, u',', u'\u202F'), "1\u202F234,56");
}

TEST(MoneyTextTest, ParseReadsTheWorkedExamples) {
    struct Case {
        const char* typed;
        std::optional<int64_t> cents;
    } const cases[] = {
        {"12", 1200},
        {"12.5", 1250},
        {"12,5", 1250},
        {"12.", 1200},
        {".5", 50},
        {",5", 50},
        {"1,23", 123},
        {"1.23", 123},
        {"1,234.56", 123456},
        {"1.234,56", 123456},
        {"1 234,56", 123456},
        {"1\u00A0234,56", 123456},
        {"1\u202F234,56", 123456},
        {"1.234", 123400},
        {"1,234", 123400},
        {"1 234", 123400},
        {"12.345", 1234500},  // a lone point before three digits groups thousands
        {"12.345,6", 1234560},
        {"$1,234.56", 123456},
        {"US$ 1234.56", 123456},
        {"1.234,56 \u20AC", 123456},
        {"1234,56 EUR", 123456},
        {"usd 5", 500},
        {"5 Eur", 500},
        {"CA$12", 1200},
        {"\u00A312.00", 1200},
        {"  12  ", 1200},
        {"0", 0},
        {"9999999.99", 999999999},   // the largest readable amount
        {"1 234.56", std::nullopt},  // spaces for thousands with a decimal point
        {"12345678", std::nullopt},  // eight whole digits
        {"12.3456", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"$", std::nullopt},
        {"\u20AC", std::nullopt},
        {"EUR", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1.2.3", std::nullopt},
        {"JPY 12.34", std::nullopt},
        {"12,345,678", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsePriceCents(c.typed), c.cents) << '"' << c.typed << '"';
    }
}

TEST(MoneyTextTest, ParseReadsBackEveryFormattedAndEditableText) {
    std::vector<int64_t> amounts{0,       1,        5,         9,         10,        99,
                                 100,     101,      999,       1000,      1049,      1050,
                                 12345,   99999,    100000,    123456,    999999,    1000000,
                                 1234567, 99999999, 100000000, 123456789, 999999998, 999999999};
    std::mt19937_64 random(17);
    std::uniform_int_distribution<int64_t> anyAmount(0, 999999999);
    for (int i = 0; i < 300; ++i) amounts.push_back(anyAmount(random));

    for (const AppStrings* strings : allLanguages()) {
        for (const char* currency : {"USD", "CAD", "GBP", "AUD", "EUR"}) {
            for (int64_t cents : amounts) {
                const std::string price = formatPrice(cents, currency, *strings);
                EXPECT_EQ(parsePriceCents(price), cents) << price;
                const std::string editable = editablePrice(cents, *strings);
                EXPECT_EQ(parsePriceCents(editable), cents) << editable;
            }
        }
    }
}

TEST(MoneyTextTest, AmountsBeyondSevenWholeDigitsAreNotRead) {
    for (const AppStrings* strings : allLanguages()) {
        EXPECT_EQ(parsePriceCents(formatPrice(1000000000, "USD", *strings)), std::nullopt);
        EXPECT_EQ(parsePriceCents(editablePrice(1000000000, *strings)), std::nullopt);
    }
}

TEST(MoneyTextTest, DefaultsToTheActiveLanguage) {
    i18n::Strings& strings = i18n::Strings::instance();
    strings.useLanguage(domain::AppLanguage::GERMAN);
    EXPECT_EQ(formatPrice(123456, "EUR"), "1.234,56\u00A0\u20AC");
    EXPECT_EQ(editablePrice(1205), "12,05");
    strings.useLanguage(domain::AppLanguage::ENGLISH);
    EXPECT_EQ(formatPrice(123456, "EUR"), "\u20AC1,234.56");
}

}  // namespace
}  // namespace cartavo::presentation

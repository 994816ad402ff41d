#include "presentation/ownedcopy/OwnedCopyFields.h"

#include <gtest/gtest.h>

#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

TEST(OwnedCopyFieldsTest, StartsFromTheCopyAndGivesBackWhatWasTyped) {
    i18n::Strings::instance().useLanguage(domain::AppLanguage::GERMAN);
    const OwnedCopyFields fields(domain::OwnedCopy{.condition = domain::ItemCondition::CIB,
                                                   .quantity = 0,
                                                   .pricePaidCents = 1599,
                                                   .notes = std::nullopt,
                                                   .pricePaidCurrency = "EUR"});
    EXPECT_EQ(fields.quantity(), 1);
    EXPECT_EQ(fields.paid(), "15,99");
    EXPECT_EQ(fields.notes(), "");
    EXPECT_EQ(fields.currencySymbol(), QString::fromUtf8("\u20AC"));
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);

    struct Case {
        const char* name;
        const char* paid;
        const char* notes;
        bool valid;
        std::optional<int64_t> cents;
        std::optional<std::string> savedNotes;
    };
    const Case cases[] = {
        {"blank", "  ", " \t ", true, std::nullopt, std::nullopt},
        {"whole-units", "15", "  box worn ", true, 1500, "box worn"},
        {"with-sign-and-grouping", "$1,234.50", "", true, 123450, std::nullopt},
        {"letters", "fifteen", "", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        OwnedCopyFields typed(domain::OwnedCopy{.pricePaidCurrency = "USD"});
        typed.setPaid(c.paid);
        typed.setNotes(c.notes);
        EXPECT_EQ(typed.paidValid(), c.valid) << c.name;
        const domain::OwnedCopy copy = typed.toCopy();
        EXPECT_EQ(copy.pricePaidCents, c.cents) << c.name;
        EXPECT_EQ(copy.notes, c.savedNotes) << c.name;
        EXPECT_EQ(copy.pricePaidCurrency, "USD") << c.name;
    }
}

// A stored number of copies above the stepper's range stays as it is until the user steps.
TEST(OwnedCopyFieldsTest, AQuantityAboveTheRangeIsKeptUntilChanged) {
    OwnedCopyFields fields(domain::OwnedCopy{.quantity = 150});
    EXPECT_EQ(fields.toCopy().quantity, 150);
    fields.stepUp();
    EXPECT_EQ(fields.quantity(), 150);
    fields.stepDown();
    EXPECT_EQ(fields.quantity(), 149);

    OwnedCopyFields one(domain::OwnedCopy{.quantity = 1});
    one.stepDown();
    EXPECT_EQ(one.quantity(), 1);
    for (int i = 0; i < 120; ++i) one.stepUp();
    EXPECT_EQ(one.quantity(), OwnedCopyFields::MAX_QUANTITY);
}

}  // namespace
}  // namespace cartavo::presentation

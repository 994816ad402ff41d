#include "presentation/collection/OwnFilters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

using domain::OwnedItem;

struct Item {
    int64_t id;
    std::string title;
    std::string platform = "Nintendo 64";
    std::optional<std::string> key = std::nullopt;
    int32_t quantity = 1;
    std::optional<int64_t> value = std::nullopt;
    std::string currency = "USD";
    std::optional<std::string> notes = std::nullopt;
    int64_t added = 0;
};

std::vector<OwnedItem> items(std::initializer_list<Item> list) {
    std::vector<OwnedItem> out;
    for (const Item& i : list) {
        OwnedItem item;
        item.id = i.id;
        item.title = i.title;
        item.platform = i.platform;
        item.platformKey = i.key;
        item.quantity = i.quantity;
        item.valueCents = i.value;
        item.valueCurrency = i.currency;
        item.notes = i.notes;
        item.addedAt = util::Instant::fromEpochSeconds(i.added);
        out.push_back(item);
    }
    return out;
}

std::vector<int64_t> ids(const std::vector<OwnedItem>& list) {
    std::vector<int64_t> out;
    for (const auto& item : list) out.push_back(item.id);
    return out;
}

TEST(OwnFiltersTest, ConsoleIdPrefersTheCatalogKey) {
    const auto list = items({{.id = 1, .title = "A", .platform = " Nintendo 64 ", .key = "n64"},
                             {.id = 2, .title = "B", .platform = "  Super NINTENDO "}});
    EXPECT_EQ(consoleId(list[0]), "n64");
    EXPECT_EQ(consoleId(list[1]), "super nintendo");
}

TEST(OwnFiltersTest, ChipsGroupByConsoleAndCountCopies) {
    // Three entries with one key: the text two of them carry names the chip. Two entries without
    // a key differ only in case and spaces: one chip, named by the first text.
    const auto list = items({{.id = 1, .title = "A", .platform = "N64", .key = "n64"},
                             {.id = 2, .title = "B", .platform = "Nintendo 64", .key = "n64"},
                             {.id = 3, .title = "C", .platform = "Nintendo 64", .key = "n64"},
                             {.id = 4, .title = "D", .platform = "Game Boy", .quantity = 3},
                             {.id = 5, .title = "E", .platform = " game boy", .quantity = 1},
                             {.id = 6, .title = "F", .platform = "Atari 2600", .quantity = 3}});
    const std::vector<ConsoleFilter> expected{
        {.id = "game boy", .name = "Game Boy", .count = 4},
        // Equal counts go by name, ignoring case: "Atari" before "Nintendo".
        {.id = "atari 2600", .name = "Atari 2600", .count = 3},
        {.id = "n64", .name = "Nintendo 64", .count = 3},
    };
    EXPECT_EQ(consoleFilters(list), expected);
}

TEST(OwnFiltersTest, ChipNameTieGoesToTheTextSeenFirst) {
    const auto list = items({{.id = 1, .title = "A", .platform = "PS2", .key = "ps2"},
                             {.id = 2, .title = "B", .platform = "PlayStation 2", .key = "ps2"}});
    ASSERT_EQ(consoleFilters(list).size(), 1U);
    EXPECT_EQ(consoleFilters(list)[0].name, "PS2");
}

TEST(OwnFiltersTest, QueryAndConsoleNarrowTheList) {
    const auto list =
        items({{.id = 1, .title = "Super Mario 64", .key = "n64"},
               {.id = 2, .title = "Zelda", .key = "n64", .notes = "mario poster inside"},
               {.id = 3, .title = "Tetris", .platform = "Game Boy"},
               {.id = 4, .title = "Ölkrise", .platform = "Game Boy"}});
    struct Case {
        const char* name;
        OwnFilters filters;
        std::vector<int64_t> expected;
    } cases[] = {
        {"blank query filters nothing", {.query = "   "}, {1, 2, 3, 4}},
        {"trimmed, case ignored", {.query = "mario "}, {1, 2}},
        {"notes match", {.query = "POSTER"}, {2}},
        {"no notes: title alone", {.query = "tetris"}, {3}},
        {"non-ASCII case", {.query = "ÖLK"}, {4}},
        {"console", {.console = "n64"}, {1, 2}},
        {"console and query", {.query = "mario", .console = "game boy"}, {}},
    };
    for (const Case& c : cases) {
        OwnFilters filters = c.filters;
        filters.sort = OwnSort::RECENT;  // all added at once: keeps the collection's order
        EXPECT_EQ(ids(applyFilters(list, filters, "USD")), c.expected) << c.name;
    }
}

TEST(OwnFiltersTest, SortsAreStableOverTheCollectionOrder) {
    const auto list = items(
        {{.id = 1, .title = "beta", .platform = "SNES", .value = 500, .added = 10},
         {.id = 2, .title = "Alpha", .platform = "snes", .quantity = 2, .value = 250, .added = 30},
         {.id = 3, .title = "alpha", .platform = "N64", .value = 0, .added = 20},
         {.id = 4, .title = "Gamma", .added = 40},
         {.id = 5, .title = "beta", .platform = "SNES", .value = 500, .added = 10}});
    struct Case {
        const char* name;
        OwnSort sort;
        std::vector<int64_t> expected;
    } cases[] = {
        // 500 total three times: by title, then the collection's order; valued at 0 comes before
        // no value.
        {"value", OwnSort::VALUE, {2, 1, 5, 3, 4}},
        {"recent", OwnSort::RECENT, {4, 2, 3, 1, 5}},
        // "Alpha" and "alpha" sort together, by console ignoring case.
        {"title", OwnSort::TITLE, {3, 2, 1, 5, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(applyFilters(list, {.sort = c.sort}, "USD")), c.expected) << c.name;
    }
}

TEST(OwnFiltersTest, ValueSortNeverRanksOneCurrencyAgainstAnother) {
    // After a change of market some items still carry values in the old currency; 900 yen is
    // not more than 5 dollars.
    const auto list = items({{.id = 1, .title = "A", .value = 90000, .currency = "JPY"},
                             {.id = 2, .title = "B", .value = 500, .currency = "USD"},
                             {.id = 3, .title = "C", .value = 700, .currency = "EUR"},
                             {.id = 4, .title = "D"},
                             {.id = 5, .title = "E", .value = 100, .currency = "USD"},
                             {.id = 6, .title = "F", .value = 900, .currency = "EUR"}});
    EXPECT_EQ(ids(applyFilters(list, {.sort = OwnSort::VALUE}, "USD")),
              (std::vector<int64_t>{2, 5, 6, 3, 1, 4}));
    EXPECT_EQ(ids(applyFilters(list, {.sort = OwnSort::VALUE}, "EUR")),
              (std::vector<int64_t>{6, 3, 1, 2, 5, 4}));
}

TEST(OwnFiltersTest, TotalsOfHugeValuesDoNotOverflow) {
    const auto list = items({{.id = 1, .title = "A", .quantity = 3, .value = INT64_MAX / 2},
                             {.id = 2, .title = "B", .value = INT64_MAX}});
    // Both saturate at the largest total; the title decides.
    EXPECT_EQ(ids(applyFilters(list, {.sort = OwnSort::VALUE}, "USD")),
              (std::vector<int64_t>{1, 2}));
}

TEST(OwnFiltersTest, SortNamesAndLabels) {
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    for (const OwnSort sort : OWN_SORTS) EXPECT_EQ(sortNamed(nameOf(sort)), sort);
    EXPECT_EQ(sortNamed("value"), std::nullopt);
    EXPECT_EQ(label(OwnSort::RECENT), "Recently added");
    i18n::Strings::instance().useLanguage(domain::AppLanguage::GERMAN);
    EXPECT_NE(label(OwnSort::RECENT), "Recently added");
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
}

}  // namespace
}  // namespace cartavo::presentation

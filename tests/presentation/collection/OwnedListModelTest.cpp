#include "presentation/collection/OwnedListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <algorithm>
#include <numeric>
#include <random>

#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

using domain::OwnedItem;

OwnedItem item(int64_t id, std::string title = {}) {
    OwnedItem out;
    out.id = id;
    out.title = title.empty() ? "Game " + std::to_string(id) : std::move(title);
    out.platform = "Nintendo 64";
    return out;
}

std::vector<OwnedItem> itemsOf(std::initializer_list<int64_t> ids) {
    std::vector<OwnedItem> out;
    for (const int64_t id : ids) out.push_back(item(id));
    return out;
}

std::vector<int64_t> idsOf(const OwnedListModel& model) {
    std::vector<int64_t> out;
    for (const auto& i : model.items()) out.push_back(i.id);
    return out;
}

struct Spies {
    explicit Spies(OwnedListModel& model)
        : inserted(&model, &QAbstractItemModel::rowsInserted),
          removed(&model, &QAbstractItemModel::rowsRemoved),
          changed(&model, &QAbstractItemModel::dataChanged),
          layout(&model, &QAbstractItemModel::layoutChanged),
          reset(&model, &QAbstractItemModel::modelReset) {}

    static std::vector<std::pair<int, int>> ranges(const QSignalSpy& spy, int first, int last) {
        std::vector<std::pair<int, int>> out;
        for (const auto& args : spy) {
            out.emplace_back(args.at(first).toInt(), args.at(last).toInt());
        }
        return out;
    }
    [[nodiscard]] std::vector<std::pair<int, int>> insertions() const {
        return ranges(inserted, 1, 2);
    }
    [[nodiscard]] std::vector<std::pair<int, int>> removals() const {
        return ranges(removed, 1, 2);
    }
    [[nodiscard]] std::vector<std::pair<int, int>> changes() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& args : changed) {
            out.emplace_back(args.at(0).toModelIndex().row(), args.at(1).toModelIndex().row());
        }
        return out;
    }

    QSignalSpy inserted, removed, changed, layout, reset;
};

using Ranges = std::vector<std::pair<int, int>>;

TEST(OwnedListModelTest, AReSortMovesRowsWithoutLosingThem) {
    OwnedListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setItems(itemsOf({1, 2, 3, 4}));
    const QPersistentModelIndex third(model.index(2));  // item 3, as a view holds a row
    Spies spies(model);

    model.setItems(itemsOf({4, 3, 2, 1}));
    EXPECT_EQ(idsOf(model), (std::vector<int64_t>{4, 3, 2, 1}));
    EXPECT_EQ(spies.layout.count(), 1);
    EXPECT_TRUE(spies.insertions().empty());
    EXPECT_TRUE(spies.removals().empty());
    EXPECT_TRUE(spies.changes().empty());
    EXPECT_EQ(spies.reset.count(), 0);
    ASSERT_TRUE(third.isValid());
    EXPECT_EQ(third.row(), 1);
    EXPECT_EQ(third.data(OwnedListModel::ItemIdRole).toLongLong(), 3);

    model.setItems(itemsOf({4, 3, 2, 1}));  // the same list: nothing at all
    EXPECT_EQ(spies.layout.count(), 1);
    EXPECT_TRUE(spies.changes().empty());
}

TEST(OwnedListModelTest, FilteringRemovesAndInsertsExactRanges) {
    OwnedListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setItems(itemsOf({1, 2, 3, 4, 5, 6}));
    Spies spies(model);

    model.setItems(itemsOf({1, 4, 6}));
    EXPECT_EQ(spies.removals(), (Ranges{{4, 4}, {1, 2}}));  // from the end
    model.setItems(itemsOf({1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(spies.insertions(), (Ranges{{1, 2}, {5, 5}}));
    EXPECT_EQ(spies.layout.count(), 0);

    std::vector<OwnedItem> changed = itemsOf({1, 2, 3, 4, 6, 7});
    changed[2].valueCents = 500;
    changed[3].valueCents = 700;
    model.setItems(changed);
    EXPECT_EQ(spies.changes(), (Ranges{{2, 3}}));
    EXPECT_EQ(model.data(model.index(2), OwnedListModel::ValueRole).toString().toStdString(),
              "$5.00");
    EXPECT_EQ(spies.reset.count(), 0);
}

TEST(OwnedListModelTest, AnySequenceOfListsEndsInTheLastOne) {
    OwnedListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<QPersistentModelIndex> held;
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<int64_t> ids(12);
        std::iota(ids.begin(), ids.end(), 1);
        std::shuffle(ids.begin(), ids.end(), random);
        ids.resize(static_cast<std::size_t>(random() % 13));
        std::vector<OwnedItem> next;
        for (const int64_t id : ids) {
            next.push_back(item(id, "Title " + std::to_string(id + (round % 3))));
        }
        std::vector<std::pair<QPersistentModelIndex, int64_t>> before;
        for (int row = 0; row < model.rowCount(); ++row) {
            before.emplace_back(QPersistentModelIndex(model.index(row)),
                                model.items()[static_cast<std::size_t>(row)].id);
        }
        model.setItems(next);
        ASSERT_EQ(idsOf(model), ids) << "round " << round;
        EXPECT_EQ(model.items(), next);
        // A row a view held either still shows its item or is gone with it.
        for (const auto& [index, id] : before) {
            if (index.isValid()) {
                EXPECT_EQ(index.data(OwnedListModel::ItemIdRole).toLongLong(), id);
            } else {
                EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0);
            }
        }
    }
}

TEST(OwnedListModelTest, RowTexts) {
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    struct Case {
        const char* name;
        int32_t quantity;
        std::optional<int64_t> value;
        std::optional<int64_t> paid;
        std::string paidCurrency;
        OwnedRowTexts expected;
    } cases[] = {
        {"no value",
         1,
         std::nullopt,
         1000,
         "USD",
         {"Nintendo 64 · Loose", "\u2014", "", "", false}},
        {"one copy, gain",
         1,
         1500,
         1000,
         "USD",
         {"Nintendo 64 · Loose", "$15.00", "", "+$5.00", false}},
        {"two copies, loss",
         2,
         1500,
         2000,
         "USD",
         {"Nintendo 64 · Loose\u00A0\u00D72", "$30.00", "$15.00 each", "\u2212$10.00", true}},
        {"even", 1, 1500, 1500, "USD", {"Nintendo 64 · Loose", "$15.00", "", "+$0.00", false}},
        {"paid in another currency",
         1,
         1500,
         1000,
         "EUR",
         {"Nintendo 64 · Loose", "$15.00", "", "", false}},
    };
    for (const Case& c : cases) {
        OwnedItem i = item(1);
        i.quantity = c.quantity;
        i.valueCents = c.value;
        i.valueCurrency = "USD";
        i.pricePaidCents = c.paid;
        i.pricePaidCurrency = c.paidCurrency;
        const OwnedRowTexts texts = rowTexts(i, domain::Market::US);
        EXPECT_EQ(texts.subtitle, c.expected.subtitle) << c.name;
        EXPECT_EQ(texts.value, c.expected.value) << c.name;
        EXPECT_EQ(texts.perCopy, c.expected.perCopy) << c.name;
        EXPECT_EQ(texts.gain, c.expected.gain) << c.name;
        EXPECT_EQ(texts.gainNegative, c.expected.gainNegative) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::presentation

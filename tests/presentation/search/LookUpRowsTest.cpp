#include "presentation/search/LookUpRows.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStringList>
#include <chrono>

#include "LookUpSearch.h"
#include "domain/model/OwnedItem.h"
#include "i18n/Strings.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;

QString titleAt(const LookUpRows& rows, int row) {
    return rows.data(rows.index(row), LookUpRows::TitleRole).toString();
}

struct Rows {
    Rows() {
        i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
        search.catalogHits = {hit("mario kart", "snes", "Super Nintendo Entertainment System"),
                              hit("mario paint", "snes", "Super Nintendo Entertainment System"),
                              hit("mario kart", "nes", "Nintendo Entertainment System")};
    }

    void start() {
        search.start();
        rows.setViewModel(search.viewModel.get());
    }

    void type(const std::string& text) {
        search.viewModel->onTextChanged(text);
        search.pass(LookUpViewModel::QUIET_TIME);
    }

    Search search;
    LookUpRows rows;
    QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST(LookUpRowsTest, ANewAnswerKeepsTheRowsOfTheHitsThatStay) {
    Rows r;
    r.start();
    r.type("mario");
    ASSERT_EQ(r.rows.count(), 3);
    const QPersistentModelIndex nesKart = r.rows.index(2);

    QSignalSpy removed(&r.rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&r.rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&r.rows, &QAbstractItemModel::modelReset);
    r.type("mario k");
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1) << "only mario paint leaves";
    EXPECT_EQ(removed[0][2].toInt(), 1);
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_TRUE(reset.isEmpty());
    // The same title on another console is a row of its own, and it kept its identity.
    EXPECT_EQ(nesKart.row(), 1);
    EXPECT_EQ(titleAt(r.rows, 1), "mario kart");
    // A tap opens the hit at the view model's place of the row.
    EXPECT_EQ(r.rows.data(r.rows.index(1), LookUpRows::ResultIndexRole).toInt(), 1);

    // Clearing the text empties the list; the same hits later come back as new rows.
    r.type("");
    EXPECT_EQ(r.rows.count(), 0);
    EXPECT_FALSE(nesKart.isValid());
    r.type("mario");
    EXPECT_EQ(r.rows.count(), 3);
}

TEST(LookUpRowsTest, AnOwnedMarkChangesOnlyItsRow) {
    Rows r;
    r.start();
    r.type("mario");
    QSignalSpy changed(&r.rows, &QAbstractItemModel::dataChanged);
    r.search.owned.put(domain::OwnedItem{
        .title = "Mario Paint", .platform = "Super Nintendo", .platformKey = "snes"});
    r.search.pass(0ms);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    EXPECT_TRUE(r.rows.data(r.rows.index(1), LookUpRows::OwnedRole).toBool());
    EXPECT_FALSE(r.rows.data(r.rows.index(0), LookUpRows::OwnedRole).toBool());
}

TEST(LookUpRowsTest, SupportingLineJoinsThePartsThatArePresent) {
    struct Case {
        const char* name;
        domain::LookupResult hit;
        domain::Market market;
        std::string line;
    };
    domain::LookupResult dated = hit("Okami", "ps2", "Sony PlayStation 2");
    dated.releaseYear = 2006;
    domain::LookupResult regional = dated;
    regional.region = "NTSC-U";
    domain::LookupResult regionOnly = hit("Okami", "ps2", "Sony PlayStation 2");
    regionOnly.region = "usa-europe";
    const Case cases[] = {
        {"console alone, no separator left", hit("Okami", "ps2", "Sony PlayStation 2"),
         domain::Market::US, "PS2"},
        {"year", dated, domain::Market::US, "PS2 \u00B7 2006"},
        {"year and region", regional, domain::Market::US, "PS2 \u00B7 2006 \u00B7 NTSC-U"},
        {"region key as its label", regionOnly, domain::Market::US, "PS2 \u00B7 USA-Europe"},
        {"a console no short name is known for", hit("Zool", "amiga", "Commodore Amiga"),
         domain::Market::UK, "Commodore Amiga"},
    };
    for (const Case& c : cases) EXPECT_EQ(hitSupportingLine(c.hit, c.market), c.line) << c.name;
}

TEST(LookUpRowsTest, TheAsTypedRowOffersTheTypedTitleWithoutOuterBlanks) {
    Rows r;
    r.start();
    r.type("  mario  ");
    EXPECT_EQ(r.rows.typedTitle(), "mario");
    EXPECT_EQ(r.rows.asTypedText(),
              QString::fromUtf8("Not listed? Price \u201Cmario\u201D as typed"));
    r.type(" zelda");
    EXPECT_EQ(r.rows.count(), 0);
    EXPECT_EQ(r.rows.asTypedText(),
              QString::fromUtf8("No match in the catalog \u2014 price \u201Czelda\u201D as typed"));
}

TEST(LookUpRowsTest, ChipsCarryTheShortConsoleNamesOfTheMarket) {
    Rows r;
    r.search.catalog.addPlatform("ps2", "Sony PlayStation 2");
    r.search.catalog.addPlatform("md", "Sega Genesis");
    r.search.owned.put(domain::OwnedItem{
        .title = "Okami", .platform = "Sony PlayStation 2", .platformKey = "ps2", .quantity = 2});
    r.search.owned.put(
        domain::OwnedItem{.title = "Sonic", .platform = "Sega Genesis", .platformKey = "md"});
    r.start();
    const auto labels = [&] {
        QStringList shown;
        for (const Choice& chip : r.rows.chips()) shown << chip.label;
        return shown;
    };
    ASSERT_GE(labels().size(), 2);
    EXPECT_EQ(labels().mid(0, 2), (QStringList{"PS2", "Sega Genesis"})) << "the user's first";
    QSignalSpy changed(&r.rows, &LookUpRows::chipsChanged);
    r.rows.setMarket("UK");
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(labels().mid(0, 2), (QStringList{"PS2", "Sega Mega Drive"}));
}

}  // namespace
}  // namespace cartavo::presentation

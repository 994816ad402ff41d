// A lot in the app's own window and object graph, over the collection's database and settings
// in a temporary data folder: scans made during a lot reach its page, with their totals, pending
// and unpriced counts; the user sets an asking price and adds the lot to the collection, once.
// With CARTAVO_LOT_SHOTS=DIR (under a real display) the page is also saved as PNGs there, at
// CARTAVO_LOT_SIZE (390x844 unless given), dark with CARTAVO_LOT_DARK set, with text that many
// times its size with CARTAVO_LOT_FONT_SCALE.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QuickItems.h"
#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "presentation/navigation/Screen.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "util/time/Clock.h"

namespace cartavo {
namespace {

template <class T>
std::shared_ptr<T> borrowed(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

QSize sizeFromEnv() {
    const char* size = std::getenv("CARTAVO_LOT_SIZE");
    int w = 390;
    int h = 844;
    if (size != nullptr && std::sscanf(size, "%dx%d", &w, &h) != 2) {
        w = 390;
        h = 844;
    }
    return {w, h};
}

class LotEndToEndTest : public ::testing::Test {
protected:
    LotEndToEndTest() {
        di::DataModule& data = container.data();
        data.platforms.bind([] { return std::make_shared<testing::FakeLegacyPlatforms>(); });
        data.apiKeys.bind([this] { return borrowed<domain::ApiKeyRepository>(keys); });
        data.catalog.bind([this] { return borrowed<domain::GameCatalogRepository>(catalog); });
    }

    int64_t scan(const char* title, std::optional<int64_t> cents) {
        di::DataModule& data = container.data();
        const int64_t id = data.scans.get().save(
            {.title = title, .platform = "Super Nintendo", .confidence = 0.9F});
        if (cents) price(id, *cents);
        return id;
    }
    void price(int64_t id, int64_t cents) {
        container.data().scans.get().savePriceSnapshot(
            id,
            {.cents = cents, .pricedAt = util::SystemClock::instance().now(), .currency = "USD"});
    }

    [[nodiscard]] bool showsText(const QString& text) const {
        return testing::shownTexts(*window).contains(text);
    }
    [[nodiscard]] QQuickItem* named(const char* name) const {
        for (QQuickItem* item : testing::itemsUnder(window->contentItem())) {
            if (item->objectName() == QLatin1String(name) && item->isVisible()) return item;
        }
        return nullptr;
    }
    void tapButton(const QString& label) {
        QQuickItem* button = nullptr;
        ASSERT_TRUE(testing::waitFor([&] {
            return (button = testing::button(*window, label)) != nullptr;
        })) << label.toStdString()
            << " / " << testing::shownTexts(*window).join(" | ").toStdString();
        testing::tap(*window, *button);
    }

    /// Saves the window when pictures are wanted, as lot-`name`-WxH-theme.png.
    void shot(const std::string& name) {
        const char* dir = std::getenv("CARTAVO_LOT_SHOTS");
        if (dir == nullptr) return;
        QTest::qWait(400);  // the thumbnails and the dialog's fade draw
        const QImage image = window->grabWindow();
        std::string theme = std::getenv("CARTAVO_LOT_DARK") != nullptr ? "dark" : "light";
        if (std::getenv("CARTAVO_LOT_FONT_SCALE") != nullptr) theme += "-large-text";
        const auto file = std::filesystem::path(dir)
                          / ("lot-" + name + "-" + std::to_string(window->width()) + "x"
                             + std::to_string(window->height()) + "-" + theme + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    }

    const testing::TempFolder home;
    const testing::ScopedEnv dataHome{"XDG_DATA_HOME", (home.path() / "data").string()};
    const testing::ScopedEnv cache{"XDG_CACHE_HOME", (home.path() / "cache").string()};
    testing::FakeApiKeyRepository keys;
    testing::FakeGameCatalogRepository catalog;
    di::AppContainer container{{.systemDarkOverride = std::getenv("CARTAVO_LOT_DARK") != nullptr}};
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(LotEndToEndTest, ALotReachesItsPageGetsAnAskingPriceAndJoinsTheCollectionOnce) {
    di::DataModule& data = container.data();
    data.settings.get().setAppLanguage(domain::AppLanguage::ENGLISH);
    data.settings.get().setMarket(domain::Market::US);
    // A scan from before the lot stays out of it.
    scan("Donkey Kong Country", 3000);
    QTest::qWait(5);
    container.domain().startLotUseCase().invoke();
    const std::vector<int64_t> lot{scan("Chrono Trigger", 4500), scan("Super Metroid", 3800),
                                   scan("EarthBound", std::nullopt),
                                   scan("Star Fox", std::nullopt)};
    data.awaitingPrice.get().add(lot[2]);

    window = di::MainViewController(container);
    window->resize(sizeFromEnv());
    window->show();
    container.presentation().navigator.get().goTo(presentation::Screen::LotSummary{});

    // The rows come a frame after the card.
    ASSERT_TRUE(testing::waitFor([&] {
        return showsText("4 games") && showsText("Price pending");
    })) << testing::shownTexts(*window).join(" | ").toStdString();
    EXPECT_TRUE(showsText("$83.00"));
    EXPECT_TRUE(showsText("not priced"));
    EXPECT_TRUE(showsText(
        QString::fromUtf8("1 waiting for a price \u2014 priced when the connection is back.")));
    EXPECT_TRUE(
        showsText(QString::fromUtf8("1 not priced yet \u2014 open a game to look up its price.")));
    EXPECT_FALSE(showsText("Donkey Kong Country"));
    shot("pending");

    // The waiting games get their prices.
    price(lot[2], 6000);
    price(lot[3], 1200);
    data.awaitingPrice.get().remove({lot[2]});
    ASSERT_TRUE(testing::waitFor([&] { return showsText("$155.00"); }));
    EXPECT_FALSE(showsText("not priced"));
    shot("prices");

    // The seller asks 100 dollars.
    tapButton("Add the asking price");
    QQuickItem* field = nullptr;
    ASSERT_TRUE(testing::waitFor([&] { return (field = named("askingPriceField")) != nullptr; }))
        << testing::shownTexts(*window).join(" | ").toStdString();
    ASSERT_TRUE(testing::waitFor([&] { return field->hasActiveFocus(); }))
        << "the field takes the keyboard";
    for (const char key : {'1', '0', '0'}) QTest::keyClick(window.get(), key);
    tapButton("Save");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("$100.00"); }));
    // The dialog's fade ends before the page takes taps again.
    ASSERT_TRUE(testing::waitFor([&] { return named("askingPriceField") == nullptr; }));
    const std::optional<domain::LotAsking> asking = data.lots.get().observeAskingPrice().first();
    ASSERT_TRUE(asking.has_value());
    EXPECT_EQ(asking->cents, 10000);
    EXPECT_EQ(asking->currency, "USD");
    shot("asking");

    // Added to the collection after the confirmation, which says how the price is shared.
    tapButton("Add 4 games to Own");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Add 4 games to Own?"); }));
    shot("add-dialog");
    tapButton("Add");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Every game in this lot is in Own."); }));
    EXPECT_TRUE(showsText("Added 4 games to Own"));
    EXPECT_EQ(testing::button(*window, "Add 4 games to Own"), nullptr);

    const std::vector<domain::OwnedItem> collection = data.owned.get().observeAll().first();
    ASSERT_EQ(collection.size(), 4U) << "one copy of each game, once";
    int64_t paid = 0;
    for (const domain::OwnedItem& item : collection) {
        EXPECT_NE(std::ranges::find(lot, item.scannedGameId), lot.end()) << item.title;
        paid += item.pricePaidCents.value_or(0);
    }
    EXPECT_EQ(paid, 10000) << "the asking price shared out as what was paid";
}

// Games without a price and an asking price: the page shows no sum of nothing and no verdict,
// only how many are priced, and the add question no condition they were priced in.
TEST_F(LotEndToEndTest, ALotWithNothingPricedMakesNoVerdictOnItsAskingPrice) {
    di::DataModule& data = container.data();
    data.settings.get().setAppLanguage(domain::AppLanguage::ENGLISH);
    data.settings.get().setMarket(domain::Market::US);
    container.domain().startLotUseCase().invoke();
    const int64_t waiting = scan("EarthBound", std::nullopt);
    scan("Star Fox", std::nullopt);
    data.awaitingPrice.get().add(waiting);
    data.lots.get().setAskingPrice(domain::LotAsking{.cents = 4500, .currency = "USD"});

    window = di::MainViewController(container);
    window->resize(sizeFromEnv());
    window->show();
    container.presentation().navigator.get().goTo(presentation::Screen::LotSummary{});

    ASSERT_TRUE(testing::waitFor([&] { return showsText("2 games") && showsText("$45.00"); }))
        << testing::shownTexts(*window).join(" | ").toStdString();
    EXPECT_TRUE(showsText(QString::fromUtf8("\u2014")));
    EXPECT_FALSE(showsText("$0.00"));
    EXPECT_TRUE(showsText("total of suggested prices (0 of 2 games priced)"));
    EXPECT_TRUE(
        showsText("Compared with the asking price once every game has a price (0 of 2 so far)."));
    for (const QString& text : testing::shownTexts(*window)) {
        EXPECT_FALSE(text.contains("less than") || text.contains("after eBay fees"))
            << text.toStdString();
    }
    shot("unpriced");

    tapButton("Add 2 games to Own");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Add 2 games to Own?"); }));
    EXPECT_TRUE(
        showsText("Each is added as one copy, in the condition its scan showed, or as loose."));
    for (const QString& text : testing::shownTexts(*window)) {
        EXPECT_FALSE(text.contains("priced in")) << text.toStdString();
    }
    shot("unpriced-add-dialog");
}

// Two panes: the lot page with a game's price page beside it. Ending the lot closes the lot page
// and leaves the price page where it was.
TEST_F(LotEndToEndTest, EndingALotBesideAPricePageClosesTheLotPageOnly) {
    di::DataModule& data = container.data();
    data.settings.get().setAppLanguage(domain::AppLanguage::ENGLISH);
    data.settings.get().setMarket(domain::Market::US);
    container.domain().startLotUseCase().invoke();
    const int64_t game = scan("Chrono Trigger", 4500);

    window = di::MainViewController(container);
    window->resize(1440, 900);
    window->show();
    presentation::Navigator& navigator = container.presentation().navigator.get();
    navigator.goTo(presentation::Screen::LotSummary{});
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Chrono Trigger"); }));
    QQuickItem* row = nullptr;
    for (QQuickItem* item : testing::itemsUnder(window->contentItem())) {
        if (item->property("scanId") == QVariant(static_cast<qint64>(game))) row = item;
    }
    ASSERT_NE(row, nullptr);
    testing::tap(*window, *row);
    ASSERT_TRUE(testing::waitFor([&] {
        return navigator.current()
               == presentation::Screen{presentation::Screen::ScannedGameDetail{game}};
    }));

    tapButton("End lot");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("End this lot?"); }));
    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        confirm = named("confirmEndLot");
        return confirm != nullptr;
    }));
    testing::tap(*window, *confirm);
    ASSERT_TRUE(testing::waitFor([&] { return navigator.backStack().size() == 2; }));
    EXPECT_EQ(navigator.backStack().back(),
              presentation::Screen{presentation::Screen::ScannedGameDetail{game}});
    EXPECT_FALSE(data.lots.get().observeActiveLotStart().first().has_value());
}

}  // namespace
}  // namespace cartavo

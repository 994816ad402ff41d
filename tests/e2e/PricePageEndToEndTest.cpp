// A scan's price page in the app's own window and object graph: the collection's database and
// settings in a temporary data folder, the real eBay and price-guide clients and pricing
// repository against loopback fakes of both services. The prices expected are worked out by hand
// below from the listings the fake eBay returns and the guide's prices.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MarketFakes.h"
#include "QuickItems.h"
#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "presentation/gamedetail/GameDetailView.h"
#include "presentation/navigation/Screen.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "support/http/MarketWire.h"

namespace cartavo {
namespace {

using domain::ItemCondition;
namespace ebay = testing::ebay;
namespace guide = testing::pricecharting;

const domain::RecognizedGame GAME{
    .title = "Super Mario World", .platform = "Super Nintendo", .confidence = 0.9F};

// Loose: totals 2000, 2500 (22.00 and 3.00 shipping) and 2400 (no shipping stated): three, too
// few for the outlier filters and just enough to price from. Median 2400, 0.95 x 2400 = 2280,
// rounded to 23 dollars, less a cent: 22.99. Complete: one listing, too few, so the guide's 56.00
// gives 55.99. New: no listing, the guide's 290.00 gives 289.99.
const std::vector<ebay::Item> LISTINGS{
    {.title = "Super Mario World SNES",
     .price = "20.00",
     .url = "https://www.ebay.com/itm/1001",
     .shipping = "0.00"},
    {.title = "Super Mario World Super Nintendo cartridge",
     .price = "22.00",
     .url = "https://www.ebay.com/itm/1002",
     .shipping = "3.00"},
    {.title = "Super Mario World SNES tested",
     .price = "24.00",
     .url = "https://www.ebay.com/itm/1003"},
    // An address that is not https is never opened.
    {.title = "Super Mario World SNES complete in box",
     .price = "60.00",
     .url = "http://www.ebay.com/itm/1004",
     .shipping = "0.00"},
};

// Catches the addresses the app hands to the system's link opener.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

template <class T>
std::shared_ptr<T> borrowed(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

class PricePageEndToEndTest : public ::testing::Test {
protected:
    PricePageEndToEndTest() {
        market.ebayServer.answer("GET", std::string(ebay::SEARCH_PATH),
                                 ebay::searchReply(LISTINGS));
        market.guideServer.answer("GET", std::string(guide::PRODUCT_PATH),
                                  guide::productReply({.name = "Super Mario World",
                                                       .console = "Super Nintendo",
                                                       .loose = 2450,
                                                       .cib = 5600,
                                                       .sealed = 29000}));
        catalog.answerFindBestMatch([](const domain::RecognizedGame&) {
            return domain::CatalogGame{
                .title = "Super Mario World", .publisher = "Nintendo", .mediaType = "Cartridge"};
        });
        di::DataModule& data = container.data();
        data.platforms.bind([] { return std::make_shared<testing::FakeLegacyPlatforms>(); });
        data.catalog.bind([this] { return borrowed<domain::GameCatalogRepository>(catalog); });
        market.bind(data);
        QDesktopServices::setUrlHandler("https", &links, "open");
        QDesktopServices::setUrlHandler("http", &links, "open");
    }

    ~PricePageEndToEndTest() override {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }

    [[nodiscard]] presentation::GameDetailView* page() const {
        for (QQuickItem* item : testing::itemsUnder(window->contentItem())) {
            if (auto* view = item->findChild<presentation::GameDetailView*>(
                    QString(), Qt::FindDirectChildrenOnly)) {
                return view;
            }
        }
        return nullptr;
    }

    // What the scanner leaves behind: a stored scan, and its page opened in an English window in
    // the US. Returns the scan's id.
    int64_t openScannedGame() {
        di::DataModule& data = container.data();
        data.settings.get().setAppLanguage(domain::AppLanguage::ENGLISH);
        data.settings.get().setMarket(domain::Market::US);
        const int64_t scanId = data.scans.get().save(GAME);
        window = di::MainViewController(container);
        window->resize(390, 844);
        window->show();
        container.presentation().navigator.get().goTo(
            presentation::Screen::ScannedGameDetail{scanId});
        return scanId;
    }

    [[nodiscard]] bool showsText(const QString& text) const {
        return testing::shownTexts(*window).contains(text);
    }

    const testing::TempFolder home;
    const testing::ScopedEnv dataHome{"XDG_DATA_HOME", (home.path() / "data").string()};
    const testing::ScopedEnv cache{"XDG_CACHE_HOME", (home.path() / "cache").string()};
    testing::MarketFakes market;
    testing::FakeGameCatalogRepository catalog;
    LinkCatcher links;
    di::AppContainer container{{.systemDarkOverride = false}};
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(PricePageEndToEndTest, AScanIsPricedPerConditionAndACopyJoinsTheCollection) {
    di::DataModule& data = container.data();
    const int64_t scanId = openScannedGame();

    ASSERT_TRUE(testing::waitFor([&] {
        const presentation::GameDetailView* view = page();
        return view != nullptr && view->pricing().kind == "Loaded";
    })) << "the page never showed prices: "
        << (page() == nullptr ? QString("no page")
                              : page()->state().kind + " " + page()->state().message + " "
                                    + page()->pricing().kind)
               .toStdString()
        << " / " << testing::shownTexts(*window).join(" | ").toStdString();
    // Loose has the most listings, so it shows first; its price is written back to the scan.
    EXPECT_TRUE(showsText("$22.99"));
    EXPECT_TRUE(showsText(QString::fromUtf8("Current eBay listings \u00B7 3")));
    ASSERT_TRUE(testing::waitFor(
        [&] { return data.scans.get().getById(scanId)->priceSnapshot.has_value(); }));
    const domain::PriceSnapshot snapshot = *data.scans.get().getById(scanId)->priceSnapshot;
    EXPECT_EQ(snapshot.cents, 2299);
    EXPECT_EQ(snapshot.condition, ItemCondition::LOOSE);
    EXPECT_EQ(snapshot.currency, "USD");

    struct Shown {
        const char* chip;
        const char* price;
    };
    for (const Shown& condition : {Shown{"Complete (CIB) \u00B7 1", "$55.99"},
                                   Shown{"New", "$289.99"}, Shown{"Loose \u00B7 3", "$22.99"}}) {
        QQuickItem* chip = testing::button(*window, QString::fromUtf8(condition.chip));
        ASSERT_NE(chip, nullptr) << condition.chip;
        testing::tap(*window, *chip);
        EXPECT_TRUE(testing::waitFor([&] { return showsText(condition.price); }))
            << condition.chip << " does not show " << condition.price;
    }

    // The cheapest loose listing opens its page on eBay.
    QQuickItem* cheapest = testing::tappable(*window, [](QQuickItem& item) {
        return item.property("listing").value<presentation::ComparableRowTexts>().url
               == "https://www.ebay.com/itm/1001";
    });
    ASSERT_NE(cheapest, nullptr);
    testing::tap(*window, *cheapest);
    ASSERT_TRUE(testing::waitFor([&] { return !links.opened.isEmpty(); }));
    EXPECT_EQ(links.opened, QList<QUrl>{QUrl("https://www.ebay.com/itm/1001")});

    // The complete listing's address is plain http: its row does not open.
    testing::tap(*window, *testing::button(*window, QString::fromUtf8("Complete (CIB) \u00B7 1")));
    ASSERT_TRUE(testing::waitFor([&] { return showsText("$55.99"); }));
    EXPECT_EQ(testing::tappable(
                  *window, [](QQuickItem& item) { return item.property("listing").isValid(); }),
              nullptr);

    // I own this: a complete copy, valued at the complete price.
    QQuickItem* own = testing::button(*window, "I own this");
    ASSERT_NE(own, nullptr);
    testing::tap(*window, *own);
    QQuickItem* add = nullptr;
    ASSERT_TRUE(testing::waitFor(
        [&] { return (add = testing::button(*window, "Add to Own")) != nullptr; }));
    // The number of copies has its label just before its stepper, not across the dialog (the
    // stepper's "−" is off at one copy, so it is found by its text alone).
    QQuickItem* fewer = nullptr;
    for (QQuickItem* item : testing::itemsUnder(window->contentItem())) {
        if (item->isVisible() && item->property("text").toString() == QString::fromUtf8("\u2212")) {
            fewer = item;  // the button, before the text inside it
            break;
        }
    }
    ASSERT_NE(fewer, nullptr);
    QQuickItem* copies = nullptr;
    for (QQuickItem* item : testing::itemsUnder(window->contentItem())) {
        if (item->isVisible() && item->property("text").toString() == "Copies") copies = item;
    }
    ASSERT_NE(copies, nullptr);
    const qreal labelEnd = copies->mapToScene({copies->width(), 0}).x();
    const qreal gap = fewer->mapToScene({0, 0}).x() - labelEnd;
    EXPECT_GE(gap, 0.0);
    EXPECT_LE(gap, 24.0);
    testing::tap(*window, *add);
    ASSERT_TRUE(testing::waitFor([&] { return showsText("You own this"); }));
    EXPECT_EQ(testing::button(*window, "I own this"), nullptr);

    const std::vector<domain::OwnedItem> collection = data.owned.get().observeAll().first();
    ASSERT_EQ(collection.size(), 1u);
    EXPECT_EQ(collection[0].scannedGameId, scanId);
    EXPECT_EQ(collection[0].title, "Super Mario World");
    EXPECT_EQ(collection[0].condition, ItemCondition::CIB);
    EXPECT_EQ(collection[0].quantity, 1);
    EXPECT_EQ(collection[0].valueCents, 5599);
    EXPECT_EQ(collection[0].valueCurrency, "USD");
    // Choosing complete wrote its price over the loose one (the write runs apart from the page).
    EXPECT_TRUE(testing::waitFor([&] {
        return data.scans.get().getById(scanId)->priceSnapshot->cents == 5599;
    })) << data.scans.get().getById(scanId)->priceSnapshot->cents;

    EXPECT_TRUE(market.ebayServer.unexpected().empty());
    EXPECT_TRUE(market.guideServer.unexpected().empty());
}

// A build without any keys fetches none: its price page says so, and not that it keeps trying.
TEST_F(PricePageEndToEndTest, ABuildWithoutKeysSaysNoPricesWillCome) {
    market.keys.setKeys(domain::ApiKeys{});
    market.keys.setStatus(domain::Unavailable{.problem = domain::ApiKeysProblem::NOT_SET_UP});
    openScannedGame();

    const QString notSetUp = QString::fromUtf8(
        "Prices aren't available in this build: it has no keys for the price services. Check "
        "eBay instead:");
    EXPECT_TRUE(testing::waitFor([&] { return showsText(notSetUp); }))
        << testing::shownTexts(*window).join(" | ").toStdString();
    for (const QString& text : testing::shownTexts(*window)) {
        EXPECT_FALSE(text.contains("keeps trying")) << text.toStdString();
    }
}

}  // namespace
}  // namespace cartavo

#include "PricePageEndToEndTest.moc"

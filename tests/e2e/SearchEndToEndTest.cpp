// Title search in the app's own window and object graph: a fixture catalog built by the catalog
// builder, the collection's database and settings in a temporary data folder, no service keys.
// The user types a title as on a keyboard, sees the catalog's hits with the owned one marked,
// and opens a hit's price page; on a device without a camera the ways in stand where the hits
// go while nothing is typed.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "QuickItems.h"
#include "data/catalog/CatalogDataSource.h"
#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "domain/model/OwnedCopy.h"
#include "domain/model/RecognizedGame.h"
#include "presentation/navigation/Screen.h"
#include "support/FakeApiKeyRepository.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/catalog/FixtureCatalog.h"

namespace cartavo {
namespace {

class SearchEndToEndTest : public ::testing::Test {
protected:
    // The Scan tab exists only where the device has a camera.
    void start(bool camera) {
        catalogFile = fixture
                          .platform("snes", testing::game("Super Mario World (USA)")
                                                + testing::game("Super Mario Kart (USA)")
                                                + testing::game("Super Metroid (USA)"))
                          .platform("nes", testing::game("Super Mario Bros. 3 (USA)"))
                          .build();
        container = std::make_unique<di::AppContainer>(
            di::AppOptions{.systemDarkOverride = false, .hasCamera = [camera] {
                               return camera;
                           }});
        di::DataModule& data = container->data();
        data.apiKeys.bind(
            [this] { return std::shared_ptr<domain::ApiKeyRepository>(&keys, [](auto*) {}); });
        data.catalogDataSource.bind([this] {
            return std::make_shared<data::CatalogDataSource>(
                [file = catalogFile] { return std::optional<std::filesystem::path>(file); });
        });
        data.settings.get().setAppLanguage(domain::AppLanguage::ENGLISH);
        data.settings.get().setMarket(domain::Market::US);
        // A copy of one game the search will find, owned through its scan.
        const int64_t kart = data.scans.get().save(domain::RecognizedGame{
            .title = "Super Mario Kart", .platform = "Super Nintendo", .confidence = 1.0F});
        data.owned.get().addFromScan(kart, domain::OwnedCopy{}, std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt);
        window = di::MainViewController(*container);
        window->resize(390, 844);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    [[nodiscard]] QQuickItem* named(const QString& name) const {
        for (QQuickItem* item : testing::itemsUnder(window->contentItem())) {
            if (item->objectName() == name && item->isVisible()) return item;
        }
        return nullptr;
    }

    [[nodiscard]] bool showsText(const QString& text) const {
        return testing::shownTexts(*window).contains(text);
    }

    // Clicks into the search field and types as a keyboard does, key by key.
    void type(const QString& text) {
        QQuickItem* field = named("lookUpField");
        ASSERT_NE(field, nullptr) << testing::shownTexts(*window).join(" | ").toStdString();
        testing::tap(*window, *field);
        ASSERT_TRUE(testing::waitFor([&] { return field->hasActiveFocus(); }));
        for (const QChar key : text) QTest::keyClick(window.get(), key.toLatin1());
    }

    [[nodiscard]] std::string shown() const {
        return testing::shownTexts(*window).join(" | ").toStdString();
    }

    const testing::TempFolder home;
    const testing::ScopedEnv dataHome{"XDG_DATA_HOME", (home.path() / "data").string()};
    const testing::ScopedEnv cache{"XDG_CACHE_HOME", (home.path() / "cache").string()};
    testing::FixtureCatalog fixture;
    std::filesystem::path catalogFile;
    testing::FakeApiKeyRepository keys;
    std::unique_ptr<di::AppContainer> container;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(SearchEndToEndTest, ATypedTitleFindsTheCatalogsGameAndOpensItsPricePage) {
    start(true);
    presentation::Navigator& navigator = container->presentation().navigator.get();
    navigator.selectTab(presentation::Tab::LookUp);
    ASSERT_TRUE(testing::waitFor([&] { return showsText("No photo? Search instead."); }))
        << shown();

    type("super mario");
    QQuickItem* world = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        return (world = testing::button(*window, "Super Mario World")) != nullptr;
    })) << shown();
    EXPECT_NE(testing::button(*window, "Super Mario Kart"), nullptr);
    EXPECT_EQ(testing::button(*window, "Super Metroid"), nullptr);
    // The one copy the user owns is marked; the as-typed row comes last.
    QQuickItem* mark = named("ownedMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->parentItem()->parentItem()->property("text").toString(), "Super Mario Kart");
    EXPECT_TRUE(showsText(QString::fromUtf8("Not listed? Price \u201Csuper mario\u201D as typed")));

    testing::tap(*window, *world);
    using Detail = presentation::Screen::ScannedGameDetail;
    ASSERT_TRUE(testing::waitFor([&] { return navigator.backStack().back().is<Detail>(); }))
        << shown();
    const int64_t scanId = std::get<Detail>(navigator.backStack().back().value()).scannedGameId;
    const auto scan = container->data().scans.get().getById(scanId);
    ASSERT_TRUE(scan.has_value());
    EXPECT_EQ(scan->recognizedGame.title, "Super Mario World");
    // The price page shows the game in its sheet.
    EXPECT_TRUE(testing::waitFor([&] {
        return testing::shownTexts(*window).count("Super Mario World") >= 2;
    })) << shown();
}

TEST_F(SearchEndToEndTest, WithoutACameraTheWaysInStandWhereTheHitsGoWhileNothingIsTyped) {
    start(false);
    ASSERT_TRUE(testing::waitFor([&] { return named("waysIn") != nullptr; })) << shown();
    // The tab the app opens on: its field has the keyboard from the start.
    EXPECT_TRUE(testing::waitFor([&] {
        QQuickItem* field = named("lookUpField");
        return field != nullptr && field->hasActiveFocus();
    })) << shown();
    EXPECT_NE(named("choosePhoto"), nullptr);
    EXPECT_NE(named("startLot"), nullptr);

    type("metroid");
    ASSERT_TRUE(testing::waitFor([&] {
        return testing::button(*window, "Super Metroid") != nullptr;
    })) << shown();
    EXPECT_EQ(named("waysIn"), nullptr);

    // The cross empties the field: the ways in come back.
    testing::tap(*window, *named("clearSearch"));
    ASSERT_TRUE(testing::waitFor([&] { return named("waysIn") != nullptr; })) << shown();
    EXPECT_EQ(testing::button(*window, "Super Metroid"), nullptr);

    // A lot started here shows its bar above the ways in and takes the start button away.
    testing::tap(*window, *named("startLot"));
    ASSERT_TRUE(testing::waitFor([&] { return named("lotBar") != nullptr; })) << shown();
    EXPECT_EQ(named("startLot"), nullptr);
}

// Opening the Search tab puts the keyboard in its field, so a title can be typed at once; a hit
// without a cover (none can load offline) shows the gamepad every list shows.
TEST_F(SearchEndToEndTest, TheFieldTakesTheKeyboardWhenTheTabOpens) {
    start(true);
    presentation::Navigator& navigator = container->presentation().navigator.get();
    navigator.selectTab(presentation::Tab::LookUp);
    const auto fieldFocused = [&] {
        QQuickItem* field = named("lookUpField");
        return field != nullptr && field->hasActiveFocus();
    };
    ASSERT_TRUE(testing::waitFor(fieldFocused)) << shown();

    for (const QChar key : QString("metroid")) QTest::keyClick(window.get(), key.toLatin1());
    QQuickItem* metroid = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        return (metroid = testing::button(*window, "Super Metroid")) != nullptr;
    })) << shown();
    bool placeholder = false;
    for (QQuickItem* item : testing::itemsUnder(metroid)) {
        if (item->objectName() == "gamePlaceholder" && item->isVisible()) placeholder = true;
    }
    EXPECT_TRUE(placeholder) << "an empty box where the cover would be";

    // Back from another tab, the field has the keyboard again.
    navigator.selectTab(presentation::Tab::Own);
    ASSERT_TRUE(testing::waitFor([&] { return !fieldFocused(); }));
    navigator.selectTab(presentation::Tab::LookUp);
    EXPECT_TRUE(testing::waitFor(fieldFocused)) << shown();
}

}  // namespace
}  // namespace cartavo

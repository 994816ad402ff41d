// A new user's flows in the app's own window and object graph as the host builds it: the first
// run to the region, and the flows that move a collection in and out of files. The data folder,
// the home folder and its Documents are in a temporary folder; there are no service keys. The file
// dialogs are Qt's own (the offscreen platform has no native ones), driven as a user does: the name
// typed into the save dialog's field, the backup picked in the open dialog's list, their buttons
// tapped, so the app gets their answers exactly as Qt 6.4 gives them (a typed name as a bare path
// without a `file:` scheme). With CARTAVO_FILES_SHOTS=DIR (under a real display) the dialogs and
// the messages are also saved as PNGs there, at CARTAVO_FILES_SIZE (1440x900 unless given), dark
// with CARTAVO_FILES_DARK set.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MarketFakes.h"
#include "QuickItems.h"
#include "data/catalog/CatalogDataSource.h"
#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "domain/model/ApiKeys.h"
#include "domain/model/FreeModels.h"
#include "domain/model/GeminiModel.h"
#include "domain/model/OwnedCopy.h"
#include "presentation/navigation/Screen.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/catalog/FixtureCatalog.h"
#include "support/db/FakeLegacyPlatforms.h"
#include "support/http/FakeChatServer.h"
#include "support/http/FakeGeminiServer.h"
#include "support/http/MarketWire.h"
#include "support/photos/LabelPhoto.h"
#include "util/files/ByteArrayBytes.h"
#include "util/files/ByteArraySink.h"
#include "util/zip/StoredZipWriter.h"

namespace cartavo {
namespace {

namespace fs = std::filesystem;

template <class T>
std::shared_ptr<T> borrowed(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

QString today() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// Two scans with their photos and a copy of each owned, as a restore of the app's own backup
// format leaves them.
void seedCollection(di::DataModule& data) {
    util::ByteArraySink archive;
    util::StoredZip::Writer writer(archive);
    writer.add("backup.json",
               bytesOf(R"({"format":1,"app":"Cartavo","createdAt":1,"scans":[)"
                       R"({"id":4,"title":"Mega Man 2","platform":"NES","photo":"a.jpg",)"
                       R"("scannedAt":1},)"
                       R"({"id":5,"title":"Chrono Trigger","platform":"Super Nintendo",)"
                       R"("photo":"b.jpg","scannedAt":2}]})"));
    writer.add("photos/a.jpg", bytesOf("photo of the cartridge"));
    writer.add("photos/b.jpg", bytesOf("photo of the box"));
    writer.finish();
    util::ByteArrayBytes seed(archive.bytes());
    data.backups.get().restore(seed);
    data.owned.get().addFromScan(
        4, domain::OwnedCopy{.condition = domain::ItemCondition::CIB, .quantity = 2}, 4500,
        std::nullopt, std::nullopt, std::string("USD"));
    data.owned.get().addFromScan(5, domain::OwnedCopy{}, 17000, std::nullopt, std::nullopt,
                                 std::string("USD"));
}

QSize sizeFromEnv() {
    const char* size = std::getenv("CARTAVO_FILES_SIZE");
    int w = 1440;
    int h = 900;
    if (size != nullptr && std::sscanf(size, "%dx%d", &w, &h) != 2) {
        w = 1440;
        h = 900;
    }
    return {w, h};
}

fs::path marioCatalog(testing::FixtureCatalog& fixture) {
    return fixture
        .platform("snes",
                  testing::game("Super Mario World (USA)") + testing::game("Super Metroid (USA)"))
        .build();
}

// Three loose listings (enough to price from) and the guide's prices of Super Mario World.
void answerMarioPrices(testing::MarketFakes& market) {
    market.ebayServer.answer("GET", std::string(testing::ebay::SEARCH_PATH),
                             testing::ebay::searchReply({{.title = "Super Mario World SNES",
                                                          .price = "20.00",
                                                          .url = "https://www.ebay.com/itm/1",
                                                          .shipping = "0.00"},
                                                         {.title = "Super Mario World cartridge",
                                                          .price = "22.00",
                                                          .url = "https://www.ebay.com/itm/2",
                                                          .shipping = "3.00"},
                                                         {.title = "Super Mario World tested",
                                                          .price = "24.00",
                                                          .url = "https://www.ebay.com/itm/3"}}));
    market.guideServer.answer("GET", std::string(testing::pricecharting::PRODUCT_PATH),
                              testing::pricecharting::productReply({.name = "Super Mario World",
                                                                    .console = "Super Nintendo",
                                                                    .loose = 2450,
                                                                    .cib = 5600,
                                                                    .sealed = 29000}));
}

// One device: the app's object graph over its own data folder, and its window.
struct Device {
    /// No language: a first run, which asks for the region too. A catalog file is searched by
    /// the real catalog; without one the catalog is a fake that finds nothing.
    /// A camera folder is the device's camera; without one it has none.
    Device(const fs::path& dataFolder, std::optional<domain::AppLanguage> language,
           std::optional<fs::path> catalogFile = std::nullopt,
           std::optional<fs::path> cameraFolder = std::nullopt)
        : dataHome("XDG_DATA_HOME", dataFolder.string()),
          container(std::make_unique<di::AppContainer>(
              di::AppOptions{.systemDarkOverride = std::getenv("CARTAVO_FILES_DARK") != nullptr,
                             .hasCamera = [] { return false; },
                             .cameraFolder = std::move(cameraFolder)})) {
        di::DataModule& data = container->data();
        data.platforms.bind([] { return std::make_shared<testing::FakeLegacyPlatforms>(); });
        data.apiKeys.bind([this] { return borrowed<domain::ApiKeyRepository>(keys); });
        if (catalogFile) {
            data.catalogDataSource.bind([file = *catalogFile] {
                return std::make_shared<data::CatalogDataSource>(
                    [file] { return std::optional<fs::path>(file); });
            });
        } else {
            data.catalog.bind([this] { return borrowed<domain::GameCatalogRepository>(catalog); });
        }
        if (language) {
            data.settings.get().setAppLanguage(*language);
            data.settings.get().setMarket(domain::Market::US);
        }
    }
    ~Device() {
        window.reset();
        container.reset();
    }

    void show(const presentation::Screen& screen) {
        window = di::MainViewController(*container);
        window->resize(sizeFromEnv());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        presentation::Navigator& navigator = container->presentation().navigator.get();
        if (screen == presentation::Screen{presentation::Screen::Own{}}) {
            navigator.selectTab(presentation::Tab::Own);
        } else {
            navigator.goTo(screen);
        }
    }

    const testing::ScopedEnv dataHome;
    testing::FakeApiKeyRepository keys;
    testing::FakeGameCatalogRepository catalog;
    std::unique_ptr<di::AppContainer> container;
    std::unique_ptr<QQuickWindow> window;
};

class FlowsEndToEndTest : public ::testing::Test {
protected:
    FlowsEndToEndTest() { fs::create_directories(documents); }

    [[nodiscard]] std::string shown() const {
        return testing::shownTexts(*device->window).join(" | ").toStdString();
    }
    [[nodiscard]] bool showsText(const QString& text) const {
        return testing::shownTexts(*device->window).contains(text);
    }
    [[nodiscard]] QQuickItem* named(const QString& name) const {
        for (QQuickItem* item : testing::itemsUnder(device->window->contentItem())) {
            if (item->objectName() == name && item->isVisible()) return item;
        }
        return nullptr;
    }
    void tap(QQuickItem* item) {
        ASSERT_NE(item, nullptr) << shown();
        testing::tap(*device->window, *item);
    }
    void tapButton(const QString& label) {
        QQuickItem* found = nullptr;
        ASSERT_TRUE(testing::waitFor([&] {
            return (found = testing::button(*device->window, label)) != nullptr;
        })) << label.toStdString()
            << " / " << shown();
        tap(found);
    }

    // Taps the tappable item around the shown text `text` (an option of a choice dialog).
    void tapText(const QString& text) {
        QQuickItem* found = nullptr;
        ASSERT_TRUE(testing::waitFor([&] {
            for (QQuickItem* item : testing::itemsUnder(device->window->contentItem())) {
                if (!item->isVisible() || item->property("text").toString() != text) continue;
                for (QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
                    if (up->metaObject()->indexOfSignal("clicked()") >= 0) {
                        found = up;
                        return true;
                    }
                }
            }
            return false;
        })) << text.toStdString()
            << " / " << shown();
        tap(found);
    }

    // Qt's file dialog as it shows in the window: its popup's item, once it has opened.
    [[nodiscard]] QQuickItem* fileDialog() const {
        QQuickItem* title = named("dialogTitleBarLabel");
        if (title == nullptr) title = named("fileDialogListView");
        for (QQuickItem* item = title; item != nullptr; item = item->parentItem()) {
            if (item->parentItem() != nullptr
                && QByteArray(item->parentItem()->metaObject()->className()) == "QQuickOverlay") {
                return item;
            }
        }
        return nullptr;
    }
    [[nodiscard]] QQuickItem* openedFileDialog() const {
        QQuickItem* dialog = nullptr;
        EXPECT_TRUE(testing::waitFor([&] {
            dialog = fileDialog();
            return dialog != nullptr && dialog->opacity() == 1.0;
        })) << "no file dialog: "
            << shown();
        return dialog;
    }
    [[nodiscard]] static QString titleOf(QQuickItem& dialog) {
        for (QQuickItem* item : testing::itemsUnder(&dialog)) {
            if (item->objectName() == "dialogTitleBarLabel") {
                return item->isVisible() ? item->property("text").toString() : QString();
            }
        }
        return {};
    }
    // The labels of the dialog's buttons (not those of the folder path's crumbs), joined.
    [[nodiscard]] static QString buttonsOf(QQuickItem& dialog) {
        QStringList labels;
        for (QQuickItem* item : testing::itemsUnder(&dialog)) {
            if (!item->isVisible() || item->metaObject()->indexOfSignal("clicked()") < 0) continue;
            for (QQuickItem* up = item->parentItem(); up != nullptr && up != &dialog;
                 up = up->parentItem()) {
                if (QByteArray(up->metaObject()->className()).contains("DialogButtonBox")) {
                    labels.append(item->property("text").toString());
                    break;
                }
            }
        }
        return labels.join(", ");
    }
    [[nodiscard]] static QQuickItem* buttonIn(QQuickItem& dialog, const QString& label) {
        for (QQuickItem* item : testing::itemsUnder(&dialog)) {
            if (item->isVisible() && item->property("text").toString() == label
                && item->metaObject()->indexOfSignal("clicked()") >= 0) {
                return item;
            }
        }
        return nullptr;
    }
    // The row of the file `name` in the dialog's list.
    [[nodiscard]] static QQuickItem* fileIn(QQuickItem& dialog, const QString& name) {
        for (QQuickItem* item : testing::itemsUnder(&dialog)) {
            const QByteArray type = item->metaObject()->className();
            if (!item->isVisible() || !type.startsWith("FileDialogDelegate_")) continue;
            for (QQuickItem* part : testing::itemsUnder(item)) {
                if (part->property("text").toString() == name) return item;
            }
        }
        return nullptr;
    }
    [[nodiscard]] static QQuickItem* fileNameField(QQuickItem& dialog) {
        for (QQuickItem* item : testing::itemsUnder(&dialog)) {
            if (item->objectName() == "fileNameTextField" && item->isVisible()) return item;
        }
        return nullptr;
    }
    // The folder the dialog shows, from its list's model.
    [[nodiscard]] static QUrl folderOf(QQuickItem& dialog) {
        for (QQuickItem* item : testing::itemsUnder(&dialog)) {
            if (item->objectName() == "fileDialogListView") {
                auto* model = qvariant_cast<QObject*>(item->property("model"));
                return model != nullptr ? model->property("folder").toUrl() : QUrl();
            }
        }
        return {};
    }

    // Types `name` over the offered one, as on a keyboard, and taps the save button.
    void saveAs(QQuickItem& dialog, const QString& name, const QString& saveLabel) {
        QQuickItem* field = fileNameField(dialog);
        ASSERT_NE(field, nullptr) << "the save dialog has no file name field";
        tap(field);
        ASSERT_TRUE(testing::waitFor([&] { return field->hasActiveFocus(); }));
        QTest::keyClick(device->window.get(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : name) QTest::keyClick(device->window.get(), key.toLatin1());
        ASSERT_EQ(field->property("text").toString(), name);
        tap(buttonIn(dialog, saveLabel));
    }

    /// Saves the window when pictures are wanted, as files-`name`-WxH-theme.png.
    void shot(const std::string& name) {
        const char* dir = std::getenv("CARTAVO_FILES_SHOTS");
        if (dir == nullptr) return;
        QTest::qWait(500);  // the dialog's and the message's fades
        const QImage image = device->window->grabWindow();
        const std::string theme = std::getenv("CARTAVO_FILES_DARK") != nullptr ? "dark" : "light";
        const auto file = fs::path(dir)
                          / ("files-" + name + "-" + std::to_string(device->window->width()) + "x"
                             + std::to_string(device->window->height()) + "-" + theme + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    }

    [[nodiscard]] QString inDocuments(const QString& name) const {
        return QDir(QString::fromStdString(documents.string())).filePath(name);
    }

    const testing::TempFolder temp;
    const testing::ScopedEnv home{"HOME", (temp.path() / "home").string()};
    const testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp.path() / "home" / ".config").string()};
    const testing::ScopedEnv cache{"XDG_CACHE_HOME", (temp.path() / "cache").string()};
    const fs::path documents = temp.path() / "home" / "Documents";
    std::unique_ptr<Device> device;
};

// A first run: the introduction, skipped, then the region question; the chosen region is saved
// and the tabs show.
TEST_F(FlowsEndToEndTest, AFirstRunAsksForTheRegionAndThenShowsTheTabs) {
    device = std::make_unique<Device>(temp.path() / "data", std::nullopt);
    device->show(presentation::Screen::LookUp{});
    tapButton("Skip");
    ASSERT_TRUE(testing::waitFor([&] { return named("regionChoices") != nullptr; })) << shown();
    EXPECT_EQ(named("lookUpField"), nullptr) << "the tabs wait for the region";
    tapText("United Kingdom");
    tap(named("regionContinue"));
    ASSERT_TRUE(testing::waitFor([&] { return named("lookUpField") != nullptr; })) << shown();
    EXPECT_EQ(device->container->data().settings.get().currentMarket(), domain::Market::UK);
    EXPECT_EQ(named("regionChoices"), nullptr);
}

// A title typed into the search, its hit's price page, "I own this", and the game in the Own
// tab; the price services are loopback fakes.
TEST_F(FlowsEndToEndTest, ASearchedTitleIsPricedOwnedAndShownInTheOwnTab) {
    testing::FixtureCatalog fixture;
    const fs::path catalogFile = fixture
                                     .platform("snes", testing::game("Super Mario World (USA)")
                                                           + testing::game("Super Metroid (USA)"))
                                     .build();
    testing::MarketFakes market;
    answerMarioPrices(market);
    device =
        std::make_unique<Device>(temp.path() / "data", domain::AppLanguage::ENGLISH, catalogFile);
    market.bind(device->container->data());
    device->show(presentation::Screen::LookUp{});

    QQuickItem* field = nullptr;
    ASSERT_TRUE(testing::waitFor([&] { return (field = named("lookUpField")) != nullptr; }))
        << shown();
    tap(field);
    ASSERT_TRUE(testing::waitFor([&] { return field->hasActiveFocus(); }));
    for (const char key : std::string_view("super mario")) {
        QTest::keyClick(device->window.get(), key);
    }
    tapButton("Super Mario World");
    tapButton("I own this");
    tapButton("Add to Own");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("You own this"); })) << shown();

    device->container->presentation().navigator.get().selectTab(presentation::Tab::Own);
    ASSERT_TRUE(testing::waitFor([&] {
        return named("ownList") != nullptr && showsText("Super Mario World");
    })) << shown();
    const std::vector<domain::OwnedItem> owned =
        device->container->data().owned.get().observeAll().first();
    ASSERT_EQ(owned.size(), 1U);
    EXPECT_EQ(owned[0].title, "Super Mario World");
    EXPECT_EQ(owned[0].valueCurrency, "USD");
    EXPECT_TRUE(market.ebayServer.unexpected().empty());
    EXPECT_TRUE(market.guideServer.unexpected().empty());
}

// A lot scanned with the folder camera: the photo goes to the recognition model (a loopback
// fake), the identified game joins the lot and is priced, and the lot joins Own.
TEST_F(FlowsEndToEndTest, AFolderCameraScanJoinsALotAndTheLotJoinsOwn) {
    testing::FixtureCatalog fixture;
    const fs::path catalogFile = marioCatalog(fixture);
    const fs::path camera = temp.path() / "camera";
    testing::LabelPhoto label;
    label.texts = {{"SUPER MARIO WORLD", 120, 160, 60, true},
                   {"SUPER NINTENDO ENTERTAINMENT SYSTEM", 120, 300, 30}};
    temp.write("camera/001.jpg", label.jpeg());

    testing::FakeGeminiServer gemini;
    testing::FakeChatServer chat;
    const std::string identified =
        R"({"candidates":[{"title":"Super Mario World","platform":"SNES","confidence":0.95}],)"
        R"("notFound":false})";
    for (const std::string_view model : {domain::GeminiModel::DEFAULT, domain::FreeModels::GEMMA}) {
        gemini.answer(model, testing::FakeGeminiServer::textAnswer(identified));
    }
    testing::MarketFakes market;
    answerMarioPrices(market);
    domain::ApiKeys keys = market.keys.keys();
    keys.gemini = "g-1";
    keys.openRouter = "o-1";
    market.keys.setKeys(keys);

    device = std::make_unique<Device>(temp.path() / "data", domain::AppLanguage::ENGLISH,
                                      catalogFile, camera);
    di::DataModule& data = device->container->data();
    data.addresses = di::ServiceAddresses{gemini.baseUrl(), chat.baseUrl(), ""};
    market.bind(data);
    device->container->domain().startLotUseCase().invoke();
    device->show(presentation::Screen::Scanner{});

    QQuickItem* shutter = nullptr;
    ASSERT_TRUE(testing::waitFor([&] { return (shutter = named("shutter")) != nullptr; }))
        << shown();
    ASSERT_TRUE(testing::waitFor([&] { return shutter->isEnabled(); })) << shown();
    tap(shutter);
    ASSERT_TRUE(
        testing::waitFor([&] { return !data.scans.get().observeAll().first().empty(); }, 20000))
        << shown();

    device->container->presentation().navigator.get().goTo(presentation::Screen::LotSummary{});
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Super Mario World"); })) << shown();
    tapButton("Add 1 game to Own");
    tapButton("Add");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Every game in this lot is in Own."); }))
        << shown();
    device->container->presentation().navigator.get().selectTab(presentation::Tab::Own);
    ASSERT_TRUE(testing::waitFor([&] {
        return named("ownList") != nullptr && showsText("Super Mario World");
    })) << shown();
    const std::vector<domain::OwnedItem> owned = data.owned.get().observeAll().first();
    ASSERT_EQ(owned.size(), 1U);
    EXPECT_EQ(owned[0].title, "Super Mario World");
    EXPECT_TRUE(gemini.unexpected().empty());
}

// The Own tab's export: the save dialog offers the dated name in Documents, the user types a
// name of their own without the extension, and the file there holds a row per owned game.
TEST_F(FlowsEndToEndTest, ExportSavesTheSpreadsheetUnderTheTypedName) {
    device = std::make_unique<Device>(temp.path() / "data", domain::AppLanguage::ENGLISH);
    seedCollection(device->container->data());
    device->show(presentation::Screen::Own{});
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Chrono Trigger"); })) << shown();

    QQuickItem* exportAction = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        exportAction = testing::tappable(*device->window, [](QQuickItem& item) {
            const auto* action = qvariant_cast<QObject*>(item.property("appBarAction"));
            return action != nullptr && action->property("label") == "Export as CSV"
                   && item.isEnabled();
        });
        return exportAction != nullptr;
    })) << shown();
    tap(exportAction);

    QQuickItem* dialog = openedFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(titleOf(*dialog).toStdString(), "Save the spreadsheet");
    EXPECT_EQ(buttonsOf(*dialog).toStdString(), "Save, Cancel");
    EXPECT_EQ(folderOf(*dialog).toLocalFile().toStdString(), documents.string());
    QQuickItem* field = fileNameField(*dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString().toStdString(),
              ("cartavo-own-" + today() + ".csv").toStdString());
    shot("export-dialog");

    saveAs(*dialog, "my games", "Save");
    const QString saved = inDocuments("my games.csv");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Saved to " + saved); })) << shown();
    shot("export-saved");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(file.readAll());
    EXPECT_EQ(rows.count(u'\n'), 3) << rows.toStdString() << "a header and a row per game";
    EXPECT_TRUE(rows.contains("Mega Man 2")) << rows.toStdString();
    EXPECT_TRUE(rows.contains("Chrono Trigger")) << rows.toStdString();
}

// A backup saved under a typed name (with a '#', which Qt's dialog would read as an address's
// fragment), then picked in the open dialog on a second device with a fresh data folder: the
// question names what the file holds, and after it every row and photo is back.
TEST_F(FlowsEndToEndTest, ABackupSavedUnderATypedNameRestoresWholeIntoAFreshDataFolder) {
    const QString saved = inDocuments("collection #1.zip");
    {
        device = std::make_unique<Device>(temp.path() / "first", domain::AppLanguage::ENGLISH);
        seedCollection(device->container->data());
        device->show(presentation::Screen::Settings{});
        tap(named("backUpButton"));
        QQuickItem* dialog = openedFileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(titleOf(*dialog).toStdString(), "Save the backup");
        EXPECT_EQ(buttonsOf(*dialog).toStdString(), "Save, Cancel");
        EXPECT_EQ(folderOf(*dialog).toLocalFile().toStdString(), documents.string());
        QQuickItem* field = fileNameField(*dialog);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("text").toString().toStdString(),
                  ("cartavo-backup-" + today() + ".zip").toStdString());

        shot("backup-dialog");
        saveAs(*dialog, "collection #1", "Save");
        ASSERT_TRUE(testing::waitFor([&] { return showsText("Saved to " + saved); })) << shown();
        shot("backup-saved");
        ASSERT_TRUE(QFileInfo::exists(saved));
        device.reset();
    }

    device = std::make_unique<Device>(temp.path() / "second", domain::AppLanguage::ENGLISH);
    di::DataModule& data = device->container->data();
    ASSERT_TRUE(data.owned.get().observeAll().first().empty());
    device->show(presentation::Screen::Settings{});
    tap(named("restoreButton"));
    QQuickItem* dialog = openedFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(titleOf(*dialog).toStdString(), "Choose a backup to restore");
    EXPECT_EQ(buttonsOf(*dialog).toStdString(), "Restore, Cancel");
    EXPECT_EQ(folderOf(*dialog).toLocalFile().toStdString(), documents.string());
    // The backup is in the folder the dialog starts in.
    QQuickItem* pick = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        return (pick = fileIn(*dialog, "collection #1.zip")) != nullptr;
    })) << "the dialog shows "
        << folderOf(*dialog).toString().toStdString();
    tap(pick);
    shot("restore-dialog");
    tap(buttonIn(*dialog, "Restore"));

    // The question says what the file holds.
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Restore this backup?"); })) << shown();
    EXPECT_TRUE(testing::shownTexts(*device->window)
                    .join(' ')
                    .contains("has 2 scans and 2 owned games. This computer has none yet."))
        << shown();
    shot("restore-question");
    tap(named("restoreConfirm"));
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Restored 2 scans and 2 owned games."); }))
        << shown();
    shot("restored");

    const std::vector<domain::OwnedItem> owned = data.owned.get().observeAll().first();
    ASSERT_EQ(owned.size(), 2U);
    int copies = 0;
    for (const domain::OwnedItem& item : owned) copies += item.quantity;
    EXPECT_EQ(copies, 3);
    EXPECT_TRUE(data.scans.get().getById(4).has_value());
    EXPECT_TRUE(data.scans.get().getById(5).has_value());
    const fs::path photos = temp.path() / "second" / "cartavo" / "scans";
    EXPECT_EQ(testing::TempFolder::read(photos / "a.jpg"), bytesOf("photo of the cartridge"));
    EXPECT_EQ(testing::TempFolder::read(photos / "b.jpg"), bytesOf("photo of the box"));
    EXPECT_TRUE(QFileInfo::exists(saved)) << "the user's file stays";
}

// A full path typed into the save dialog names that place (Qt's dialog joins it to its folder
// with "//"); where its folder is missing the message says so, and nothing is written.
TEST_F(FlowsEndToEndTest, ABackupTypedIntoAMissingFolderSaysWhyItWasNotSaved) {
    device = std::make_unique<Device>(temp.path() / "data", domain::AppLanguage::ENGLISH);
    seedCollection(device->container->data());
    device->show(presentation::Screen::Settings{});
    tap(named("backUpButton"));
    QQuickItem* dialog = openedFileDialog();
    ASSERT_NE(dialog, nullptr);
    const QString missing = QString::fromStdString((temp.path() / "gone" / "b").string());
    saveAs(*dialog, missing, "Save");
    ASSERT_TRUE(testing::waitFor([&] {
        return showsText("Couldn't save to " + missing + ".zip. That folder doesn't exist.");
    })) << shown();
    shot("backup-not-saved");
    EXPECT_FALSE(fs::exists(temp.path() / "gone"));
    EXPECT_TRUE(fs::is_empty(documents));
}

// After a change of language the file dialogs speak it too; cancelling says nothing.
TEST_F(FlowsEndToEndTest, TheDialogsSpeakTheLanguageChosenInSettings) {
    device = std::make_unique<Device>(temp.path() / "data", domain::AppLanguage::ENGLISH);
    seedCollection(device->container->data());
    device->show(presentation::Screen::Settings{});
    tap(named("languageRow"));
    tapText("Deutsch");
    // The choice dialog has gone, and the page speaks German.
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Sichern") && !showsText("Español"); }))
        << shown();
    EXPECT_EQ(device->container->data().settings.get().currentAppLanguage(),
              domain::AppLanguage::GERMAN);

    tapButton("Sichern");
    QQuickItem* dialog = openedFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(titleOf(*dialog).toStdString(), "Sicherung speichern");
    EXPECT_EQ(buttonsOf(*dialog).toStdString(), "Speichern, Abbrechen");
    shot("backup-dialog-german");
    tap(buttonIn(*dialog, "Abbrechen"));
    ASSERT_TRUE(testing::waitFor([&] { return fileDialog() == nullptr; }));

    tapButton("Wiederherstellen");
    dialog = openedFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(titleOf(*dialog).toStdString(), "Sicherung zum Wiederherstellen wählen");
    EXPECT_EQ(buttonsOf(*dialog).toStdString(), "Wiederherstellen, Abbrechen");
    tap(buttonIn(*dialog, "Abbrechen"));
    ASSERT_TRUE(testing::waitFor([&] { return fileDialog() == nullptr; }));
    EXPECT_FALSE(showsText("Restore this backup?"));
    EXPECT_TRUE(named("snackbar") == nullptr
                || named("snackbar")->property("text").toString().isEmpty());
}

}  // namespace
}  // namespace cartavo

// The flows that move a collection in and out of files, in the app's own window and object graph
// as the host builds it: the data folder, the home folder and its Documents in a temporary
// folder, no service keys. The file dialogs are Qt's own (the offscreen platform has no native
// ones), driven as a user does: the name typed into the save dialog's field, the backup picked
// in the open dialog's list, their buttons tapped, so the app gets their answers exactly as
// Qt 6.4 gives them (a typed name as a bare path without a `file:` scheme).

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuickItems.h"
#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "domain/model/OwnedCopy.h"
#include "presentation/navigation/Screen.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/db/FakeLegacyPlatforms.h"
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

// One device: the app's object graph over its own data folder, and its window.
struct Device {
    Device(const fs::path& dataFolder, domain::AppLanguage language)
        : dataHome("XDG_DATA_HOME", dataFolder.string()),
          container(std::make_unique<di::AppContainer>(
              di::AppOptions{.systemDarkOverride = false, .hasCamera = [] {
                                 return false;
                             }})) {
        di::DataModule& data = container->data();
        data.platforms.bind([] { return std::make_shared<testing::FakeLegacyPlatforms>(); });
        data.apiKeys.bind([this] { return borrowed<domain::ApiKeyRepository>(keys); });
        data.catalog.bind([this] { return borrowed<domain::GameCatalogRepository>(catalog); });
        data.settings.get().setAppLanguage(language);
        data.settings.get().setMarket(domain::Market::US);
    }
    ~Device() {
        window.reset();
        container.reset();
    }

    void show(const presentation::Screen& screen) {
        window = di::MainViewController(*container);
        window->resize(1440, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        container->presentation().navigator.get().goTo(screen);
    }

    const testing::ScopedEnv dataHome;
    testing::FakeApiKeyRepository keys;
    testing::FakeGameCatalogRepository catalog;
    std::unique_ptr<di::AppContainer> container;
    std::unique_ptr<QQuickWindow> window;
};

class FilesEndToEndTest : public ::testing::Test {
protected:
    FilesEndToEndTest() { fs::create_directories(documents); }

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

    [[nodiscard]] QString inDocuments(const QString& name) const {
        return QDir(QString::fromStdString(documents.string())).filePath(name);
    }

    const testing::TempFolder temp;
    const testing::ScopedEnv home{"HOME", (temp.path() / "home").string()};
    const testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp.path() / "home" / ".config").string()};
    const testing::ScopedEnv runtime{"XDG_RUNTIME_DIR", (temp.path() / "run").string()};
    const fs::path documents = temp.path() / "home" / "Documents";
    std::unique_ptr<Device> device;
};

// The Own tab's export: the save dialog offers the dated name in Documents, the user types a
// name of their own without the extension, and the file there holds a row per owned game.
TEST_F(FilesEndToEndTest, ExportSavesTheSpreadsheetUnderTheTypedName) {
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
    EXPECT_EQ(titleOf(*dialog), "Save the spreadsheet");
    EXPECT_EQ(buttonsOf(*dialog), "Save, Cancel");
    EXPECT_EQ(folderOf(*dialog), QUrl::fromLocalFile(QString::fromStdString(documents.string())));
    QQuickItem* field = fileNameField(*dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), "cartavo-own-" + today() + ".csv");

    saveAs(*dialog, "my games", "Save");
    const QString saved = inDocuments("my games.csv");
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Saved to " + saved); })) << shown();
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
TEST_F(FilesEndToEndTest, ABackupSavedUnderATypedNameRestoresWholeIntoAFreshDataFolder) {
    const QString saved = inDocuments("collection #1.zip");
    {
        device = std::make_unique<Device>(temp.path() / "first", domain::AppLanguage::ENGLISH);
        seedCollection(device->container->data());
        device->show(presentation::Screen::Settings{});
        tap(named("backUpButton"));
        QQuickItem* dialog = openedFileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(titleOf(*dialog), "Save the backup");
        EXPECT_EQ(buttonsOf(*dialog), "Save, Cancel");
        EXPECT_EQ(folderOf(*dialog),
                  QUrl::fromLocalFile(QString::fromStdString(documents.string())));
        QQuickItem* field = fileNameField(*dialog);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("text").toString(), "cartavo-backup-" + today() + ".zip");

        saveAs(*dialog, "collection #1", "Save");
        ASSERT_TRUE(testing::waitFor([&] { return showsText("Saved to " + saved); })) << shown();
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
    EXPECT_EQ(titleOf(*dialog), "Choose a backup to restore");
    EXPECT_EQ(buttonsOf(*dialog), "Restore, Cancel");
    // The backup is in the folder the dialog starts in.
    QQuickItem* pick = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        return (pick = fileIn(*dialog, "collection #1.zip")) != nullptr;
    })) << "the dialog shows "
        << folderOf(*dialog).toString().toStdString();
    tap(pick);
    tap(buttonIn(*dialog, "Restore"));

    // The question says what the file holds.
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Restore this backup?"); })) << shown();
    EXPECT_TRUE(testing::shownTexts(*device->window)
                    .join(' ')
                    .contains("has 2 scans and 2 owned games. This phone has none yet."))
        << shown();
    tap(named("restoreConfirm"));
    ASSERT_TRUE(testing::waitFor([&] { return showsText("Restored 2 scans and 2 owned games."); }))
        << shown();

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

// After a change of language the file dialogs speak it too; cancelling says nothing.
TEST_F(FilesEndToEndTest, TheDialogsSpeakTheLanguageChosenInSettings) {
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
    EXPECT_EQ(titleOf(*dialog), "Sicherung speichern");
    EXPECT_EQ(buttonsOf(*dialog), "Speichern, Abbrechen");
    tap(buttonIn(*dialog, "Abbrechen"));
    ASSERT_TRUE(testing::waitFor([&] { return fileDialog() == nullptr; }));

    tapButton("Wiederherstellen");
    dialog = openedFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(titleOf(*dialog), "Sicherung zum Wiederherstellen wählen");
    EXPECT_EQ(buttonsOf(*dialog), "Wiederherstellen, Abbrechen");
    tap(buttonIn(*dialog, "Abbrechen"));
    ASSERT_TRUE(testing::waitFor([&] { return fileDialog() == nullptr; }));
    EXPECT_FALSE(showsText("Restore this backup?"));
    EXPECT_TRUE(named("snackbar") == nullptr
                || named("snackbar")->property("text").toString().isEmpty());
}

}  // namespace
}  // namespace cartavo

// The scanner screen in a window over the folder camera: a rendered label goes from the shutter
// to its price page; a lot of three scans comes back to the viewfinder after each and prices
// them in the background; no game identified offers typing it in; without a camera the ways
// in without it. With CARTAVO_SCANNER_SHOTS set, each state is saved as a PNG there.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "domain/camera/Camera.h"
#include "platform/camera/FolderCaptureSession.h"
#include "presentation/QtMainDispatcher.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/navigation/NavigatorModel.h"
#include "presentation/scanner/ScannerServices.h"
#include "presentation/scanner/ScannerViewModel.h"
#include "support/TempFolder.h"
#include "support/photos/LabelPhoto.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/SystemTime.h"

Q_IMPORT_QML_PLUGIN(CartavoPlugin)

namespace cartavo {
namespace {

using presentation::PhotoBytes;

std::vector<uint8_t> label(const std::string& title) {
    testing::LabelPhoto photo;
    photo.width = 960;
    photo.height = 720;
    photo.texts = {{title, 120, 260, 96}, {"GAME BOY", 120, 420, 48}};
    return photo.jpeg();
}

/// The use cases as the scanner sees them: each photo is "identified" as the title its file
/// was rendered with, stored, and priced at 12.50 in a lot.
class ScriptedCollection {
public:
    explicit ScriptedCollection(std::map<PhotoBytes, std::string> titles)
        : titles_(std::move(titles)) {}

    presentation::ScannerUseCases useCases() {
        presentation::ScannerUseCases u;
        u.recognizeAndSaveGame =
            [this](const PhotoBytes& photo) -> domain::RecognizeAndSaveOutcome {
            hold.waitFor([](bool held) { return !held; });
            std::lock_guard lock(mutex_);
            const auto title = titles_.find(photo);
            if (title == titles_.end() || title->second.empty()) return domain::NotFound{};
            domain::ScannedGame scan;
            scan.id = int64_t(scans_.size()) + 1;
            scan.recognizedGame = {title->second, "Game Boy", std::nullopt, std::nullopt, 0.9f};
            scans_.push_back(scan);
            publish();
            return domain::Saved{scan.id};
        };
        u.saveManualGame = [this](std::string_view title, std::string_view,
                                  const std::optional<PhotoBytes>&) {
            std::lock_guard lock(mutex_);
            domain::ScannedGame scan;
            scan.id = int64_t(scans_.size()) + 1;
            scan.recognizedGame = {std::string(title), "Unknown", std::nullopt, std::nullopt, 1.0f};
            scans_.push_back(scan);
            publish();
            return scan.id;
        };
        u.observeActiveLot = [this] {
            return lot_.flow();
        };
        u.startActiveLot = [this] {
            std::lock_guard lock(mutex_);
            lotStart_ = scans_.size();
            publish();
        };
        u.observeRecentScans = [this] {
            return recent_.flow();
        };
        u.lookUpGames = [](std::string_view, const std::optional<std::string>&, int32_t) {
            return std::vector<domain::LookupResult>{};
        };
        u.isLotRunning = [this] {
            std::lock_guard lock(mutex_);
            return lotStart_.has_value();
        };
        u.getScannedGame = [this](int64_t id) -> std::optional<domain::ScannedGame> {
            std::lock_guard lock(mutex_);
            return scans_.at(size_t(id - 1));
        };
        u.priceScan = [this](const domain::ScannedGame& scan) -> std::optional<domain::ScanPrice> {
            ++priced;
            std::lock_guard lock(mutex_);
            domain::PriceSnapshot snapshot;
            snapshot.cents = 1250;
            snapshot.currency = "USD";
            scans_.at(size_t(scan.id - 1)).priceSnapshot = snapshot;
            publish();
            return domain::ScanPrice{1250, "USD"};
        };
        u.awaitingPrice = [this] {
            return awaiting_.flow();
        };
        u.normalizePhoto = [](const PhotoBytes& photo) {
            return photo;
        };
        return u;
    }

    util::StateValue<bool> hold{false};
    std::atomic<int> priced{0};

private:
    void publish() {
        std::vector<domain::RecentScan> recent;
        for (auto it = scans_.rbegin(); it != scans_.rend(); ++it) recent.push_back({*it});
        recent_.set(recent);
        if (!lotStart_) return;
        domain::LotSummary lot;
        lot.currency = "USD";
        for (size_t i = scans_.size(); i > *lotStart_; --i) {
            lot.games.push_back(scans_[i - 1]);
            if (scans_[i - 1].priceSnapshot) lot.totalCents += scans_[i - 1].priceSnapshot->cents;
        }
        lot_.set(lot);
    }

    std::map<PhotoBytes, std::string> titles_;
    std::mutex mutex_;
    std::vector<domain::ScannedGame> scans_;
    std::optional<size_t> lotStart_;
    util::StateValue<std::optional<domain::LotSummary>> lot_{std::nullopt};
    util::StateValue<std::vector<domain::RecentScan>> recent_{{}};
    util::StateValue<std::set<int64_t>> awaiting_{{}};
};

constexpr const char* SCENE = R"(
import QtQuick
import Cartavo
Item {
    id: root
    required property ScannerViewModel viewModel
    Binding { target: Theme; property: "dark"; value: %DARK% }
    property alias navigator: nav
    property alias screen: scanner
    NavigatorModel { id: nav }
    ScannerScreen { id: scanner; anchors.fill: parent; navigator: nav; viewModel: root.viewModel }
}
)";

// The title search's results area on a device without a camera, over the same view model.
constexpr const char* SEARCH_SCENE = R"(
import QtQuick
import Cartavo
Item {
    id: root
    required property ScannerViewModel viewModel
    property alias navigator: nav
    property alias area: area
    NavigatorModel { id: nav }
    SearchWithoutCamera {
        id: area
        anchors.fill: parent
        navigator: nav
        viewModel: root.viewModel
    }
}
)";

class ScannerE2e : public ::testing::Test {
protected:
    void open(std::vector<std::pair<std::string, std::string>> photos, bool withCamera = true,
              QSize size = {412, 892}, const char* sceneText = SCENE) {
        std::map<PhotoBytes, std::string> titles;
        for (const auto& [file, title] : photos) {
            folder.write(file, label(title.empty() ? "???" : title));
            titles[readBack(file)] = title;
        }
        collection = std::make_unique<ScriptedCollection>(std::move(titles));
        viewModel = std::make_unique<presentation::ScannerViewModel>(collection->useCases(), main,
                                                                     util::SystemTime::instance());
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        presentation::ScreenRegistry& registry = presentation::ScreenRegistry::of(*engine);
        registry.provide(presentation::ComponentServices{.main = &main});
        presentation::ScannerServices parts;
        if (withCamera) {
            parts.openCamera = [this] {
                return domain::Camera::make(
                    std::make_unique<platform::FolderCaptureSession>(folder.path()),
                    domain::CameraQueue::process(), main);
            };
            parts.cameraPresent = cameraPresent;
        }
        registry.provide(std::move(parts));
        view = std::make_unique<QQuickView>(engine.get(), nullptr);
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent scene(engine.get());
        QByteArray text(sceneText);
        text.replace("%DARK%", std::getenv("CARTAVO_SCANNER_DARK") ? "true" : "false");
        scene.setData(text, QUrl("qrc:/scanner-e2e.qml"));
        auto* root = qobject_cast<QQuickItem*>(scene.createWithInitialProperties(
            {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel.get())}}));
        ASSERT_NE(root, nullptr) << scene.errorString().toStdString();
        view->setContent(QUrl(), &scene, root);
        view->resize(size);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    /// The device's answer to "is there a camera", beside the opener; none means yes.
    std::function<bool()> cameraPresent;

    PhotoBytes readBack(const std::string& file) {
        std::ifstream in(folder.file(file), std::ios::binary);
        return PhotoBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    QObject* find(const char* name) { return view->rootObject()->findChild<QObject*>(name); }
    QString state() { return viewModel->stateName(); }
    QString top() {
        const auto stack =
            navigator()->property("backStack").value<QList<presentation::PageEntry>>();
        return stack.last().kind;
    }
    QObject* navigator() { return view->rootObject()->property("navigator").value<QObject*>(); }

    void press(const char* name) {
        QObject* button = find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->property("visible").toBool()) << name;
        QMetaObject::invokeMethod(button, "clicked");
    }

    /// Saves the window when pictures are wanted, under `name`-WxH-theme.png.
    void shot(const std::string& name) {
        const char* dir = std::getenv("CARTAVO_SCANNER_SHOTS");
        if (dir == nullptr) return;
        QTest::qWait(300);  // the preview and the spinner draw
        const auto image = view->grabWindow();
        const std::string theme = std::getenv("CARTAVO_SCANNER_DARK") ? "dark" : "light";
        const auto file = std::filesystem::path(dir)
                          / (name + "-" + std::to_string(view->width()) + "x"
                             + std::to_string(view->height()) + "-" + theme + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
    }

    testing::TempFolder folder;
    presentation::QtMainDispatcher main;
    std::unique_ptr<ScriptedCollection> collection;
    std::unique_ptr<presentation::ScannerViewModel> viewModel;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickView> view;

    ~ScannerE2e() override {
        if (collection) collection->hold.set(false);
        view.reset();
        engine.reset();
        viewModel.reset();
    }
};

QSize sizeFromEnv() {
    const char* size = std::getenv("CARTAVO_SCANNER_SIZE");
    int w = 412, h = 892;
    if (size != nullptr) std::sscanf(size, "%dx%d", &w, &h);
    return {w, h};
}

TEST_F(ScannerE2e, ALabelGoesFromTheShutterToItsPricePage) {
    open({{"a.jpg", "TETRIS"}}, true, sizeFromEnv());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return find("shutter") != nullptr && find("shutter")->property("visible").toBool();
    }));
    shot("scanner-viewfinder");
    collection->hold.set(true);
    press("shutter");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state() == "Identifying"; }));
    shot("scanner-identifying");
    collection->hold.set(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == "ScannedGameDetail"; }));
    EXPECT_EQ(state(), "Idle") << "the outcome was acted on once";
    const auto stack = navigator()->property("backStack").value<QList<presentation::PageEntry>>();
    EXPECT_EQ(stack.last().scannedGameId, 1);
}

TEST_F(ScannerE2e, ALotOfThreeComesBackToTheViewfinderAndPricesInTheBackground) {
    open({{"a.jpg", "TETRIS"}, {"b.jpg", "ZELDA"}, {"c.jpg", "METROID II"}}, true, sizeFromEnv());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("startLot") != nullptr; }));
    press("startLot");
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->lot().running(); }));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return state() == "Idle" && find("shutter")->property("visible").toBool(); }));
        press("shutter");
        ASSERT_TRUE(QTest::qWaitFor([&] { return collection->priced == i; }));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return viewModel->lot().scanTitle() == "METROID II"
               && viewModel->lot().scanPriceKind() == "Found"
               && viewModel->lot().summary()->games.size() == 3;
    }));
    EXPECT_EQ(top(), "Scanner") << "no price page opened during the lot";
    // The total follows the last price a moment later.
    const QString total = QString::fromUtf8("Lot · 3 games · $37.50   View\u00a0\u203a");
    (void)QTest::qWaitFor([&] { return viewModel->lot().barText() == total; });
    EXPECT_EQ(viewModel->lot().barText().toStdString(), total.toStdString());
    shot("scanner-lot");
}

TEST_F(ScannerE2e, NoGameIdentifiedOffersTypingItIn) {
    open({{"a.jpg", ""}}, true, sizeFromEnv());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return find("shutter") != nullptr && find("shutter")->property("visible").toBool();
    }));
    press("shutter");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state() == "NotFound"; }));
    shot("scanner-not-found");
    press("typeItIn");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return view->rootObject()
            ->property("screen")
            .value<QObject*>()
            ->property("manualEntry")
            .toBool();
    }));
    viewModel->enterManually("Tetris", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == "ScannedGameDetail"; }));
}

// Without a camera the search offers the same ways on for a photo with no game in it, the first
// of them labelled Back.
TEST_F(ScannerE2e, WithoutACameraTheSearchOffersTheWaysOnForAPhotoWithNoGame) {
    open({{"a.jpg", ""}}, false, {412, 892}, SEARCH_SCENE);
    viewModel->onImageCaptured(std::optional(readBack("a.jpg")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state() == "NotFound"; }));
    ASSERT_NE(find("typeItIn"), nullptr);
    EXPECT_EQ(find("tryAgain")->property("text").toString(), "Back");
    press("typeItIn");
    EXPECT_TRUE(
        view->rootObject()->property("area").value<QObject*>()->property("typingIn").toBool());
    press("tryAgain");
    EXPECT_TRUE(QTest::qWaitFor([&] { return state() == "Idle"; }));
}

TEST_F(ScannerE2e, WithoutACameraTheWaysInWithoutItRemain) {
    open({}, false, sizeFromEnv());
    QObject* action = find("mainAction");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->property("text").toString(), "Choose a photo");
    EXPECT_EQ(find("shutter"), nullptr);
    shot("scanner-no-camera");
}

// A real camera's opener is installed wherever a video device exists, but Qt may find no camera
// there: the screen then offers the same ways in, and no shutter.
TEST_F(ScannerE2e, AnOpenerWhoseDeviceHasNoCameraOffersTheSameWays) {
    int asked = 0;
    cameraPresent = [&] {
        ++asked;
        return false;
    };
    open({}, true);
    QObject* action = find("mainAction");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->property("text").toString(), "Choose a photo");
    EXPECT_EQ(find("shutter"), nullptr);
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace cartavo

int main(int argc, char** argv) {
    // Pictures need a real display (Xvfb with Mesa); the checks alone run offscreen.
    if (std::getenv("CARTAVO_SCANNER_SHOTS") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// How the scanner is bound: each window's own view model on the Scan tab, and the camera and the
// library photos' bound that the engine's scanner services get.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "di/AppContainer.h"
#include "di/MainViewController.h"
#include "platform/camera/CameraDiscovery.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/onboarding/PricingRegionOnboardingViewModel.h"
#include "presentation/scanner/ScannerServices.h"
#include "presentation/scanner/ScannerViewModel.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace cartavo::di {
namespace {

using presentation::ScannerServices;
using presentation::ScannerViewModel;
using presentation::ScreenRegistry;

bool processUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

std::vector<uint8_t> jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return {bytes.begin(), bytes.end()};
}

// A container over a data folder of its own whose camera check answers `checkSays` and counts
// its calls; with `folder`, the folder camera.
class ScannerBindings : public ::testing::Test {
protected:
    std::unique_ptr<AppContainer> make(bool checkSays,
                                       std::optional<std::filesystem::path> folder) {
        return std::make_unique<AppContainer>(AppOptions{.systemDarkOverride = false,
                                                         .hasCamera =
                                                             [this, checkSays] {
                                                                 ++cameraChecks;
                                                                 return checkSays;
                                                             },
                                                         .dataSettings = DataSettings{},
                                                         .cameraFolder = std::move(folder)});
    }

    const testing::TempFolder home;
    const testing::ScopedEnv dataHome{"XDG_DATA_HOME", home.path().string()};
    const testing::ScopedEnv cacheHome{"XDG_CACHE_HOME", (home.path() / "cache").string()};
    const testing::TempFolder camera;
    int cameraChecks = 0;
};

// By the items' tree: the navigation's pages are not the QObject children of their holders.
QQuickItem* itemNamed(QQuickItem* item, const QString& name) {
    if (item == nullptr || item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = itemNamed(child, name)) return found;
    }
    return nullptr;
}

QQuickItem* scannerScreen(const presentation::RootView& window) {
    return itemNamed(window.rootObject(), QStringLiteral("scannerScreen"));
}

// The Scan tab of each window shows that window's own view model, made once for it; the engine
// keeps none of its own.
TEST_F(ScannerBindings, EachWindowShowsItsOwnScannerViewModel) {
    camera.write("a.jpg", jpeg(64, 48));
    const auto container = make(false, camera.path());
    const auto first = MainViewController(*container);
    first->viewModels()->get<presentation::PricingRegionOnboardingViewModel>().choose(
        domain::Market::US);
    ASSERT_TRUE(processUntil([&] { return scannerScreen(*first) != nullptr; }))
        << "the folder camera gives the Scan tab, and the tab its screen";
    const auto second = MainViewController(*container);
    ASSERT_NE(scannerScreen(*second), nullptr);

    ScannerViewModel& mine = first->viewModels()->get<ScannerViewModel>();
    ScannerViewModel& theirs = second->viewModels()->get<ScannerViewModel>();
    EXPECT_NE(&mine, &theirs);
    EXPECT_EQ(scannerScreen(*first)->property("viewModel").value<QObject*>(), &mine);
    EXPECT_EQ(scannerScreen(*second)->property("viewModel").value<QObject*>(), &theirs);
    EXPECT_EQ(first->viewModels()->property("scanner").value<QObject*>(), &mine)
        << "QML's reads give the one the owner keeps";
    EXPECT_FALSE(ScreenRegistry::of(container->qmlEngine()).has<ScannerViewModel>());
    EXPECT_EQ(cameraChecks, 0) << "with a folder camera the device is not asked";
}

// With the option the engine's camera is the folder's: its photo is the first file's bytes.
TEST_F(ScannerBindings, TheFolderCameraTakesItsPhotosFromTheGivenFolder) {
    const std::vector<uint8_t> photo = jpeg(40, 30);
    camera.write("b.jpg", jpeg(20, 10));
    camera.write("a.jpg", photo);
    const auto container = make(false, camera.path());
    ASSERT_FALSE(container->startUp().failure.has_value());
    const auto services = ScreenRegistry::of(container->qmlEngine()).services<ScannerServices>();
    ASSERT_TRUE(services->hasCamera());
    EXPECT_TRUE(container->presentation().navigator.get().hasScanTab());

    const std::shared_ptr<domain::Camera> opened = services->openCamera();
    ASSERT_NE(opened, nullptr);
    opened->start();
    std::optional<domain::Camera::Photo> taken;
    opened->takePhoto([&](domain::Camera::Photo bytes) { taken = std::move(bytes); });
    ASSERT_TRUE(processUntil([&] { return taken.has_value(); }));
    EXPECT_EQ(*taken, std::optional(photo));
    opened->stop();
}

// Without the option the scanner opens the camera Qt Multimedia finds, asked only where the
// device check found a video device, and once for the tabs and the scanner together. Where Qt
// finds none (as on CI) the Scan tab stays and says there is no camera, which offers a library
// photo and typing the title. A library photo is bounded to 2048 px either way.
TEST_F(ScannerBindings, WithoutTheOptionTheCameraIsTheOneQtFinds) {
    const auto container = make(true, std::nullopt);
    ASSERT_FALSE(container->startUp().failure.has_value());
    const auto services = ScreenRegistry::of(container->qmlEngine()).services<ScannerServices>();
    EXPECT_EQ(cameraChecks, 0) << "not asked before it is needed";
    EXPECT_TRUE(container->presentation().navigator.get().hasScanTab());
    const bool found = platform::CameraDiscovery::find().has_value();
    EXPECT_EQ(services->hasCamera(), found);
    EXPECT_EQ(cameraChecks, 1);
    ASSERT_TRUE(services->openCamera);
    EXPECT_EQ(services->openCamera() != nullptr, found);

    ASSERT_TRUE(services->normalizeLibraryPhoto);
    const std::vector<uint8_t> bounded = services->normalizeLibraryPhoto(jpeg(4096, 1024));
    const QImage image = QImage::fromData(bounded.data(), static_cast<int>(bounded.size()));
    EXPECT_EQ(image.width(), 2048);
    EXPECT_EQ(image.height(), 512);
}

// A machine whose check finds no video device has no Scan tab, and the scanner no camera.
TEST_F(ScannerBindings, WithoutAVideoDeviceThereIsNoCamera) {
    const auto container = make(false, std::nullopt);
    ASSERT_FALSE(container->startUp().failure.has_value());
    EXPECT_FALSE(container->presentation().navigator.get().hasScanTab());
    EXPECT_FALSE(
        ScreenRegistry::of(container->qmlEngine()).services<ScannerServices>()->hasCamera());
    EXPECT_EQ(cameraChecks, 1);
}

}  // namespace
}  // namespace cartavo::di

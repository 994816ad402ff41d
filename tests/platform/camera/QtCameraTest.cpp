#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera/CameraDiscovery.h"
#include "platform/camera/QtCameraModule.h"
#include "platform/camera/QtCaptureSession.h"
#include "platform/device/DeviceCamera.h"
#include "util/AppLog.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::platform {
namespace {

// The camera module is found beside the program or in the build's module folder, and its one
// visible symbol makes the backend; a module that is not there is no camera, and the log says
// why (the program goes on).
TEST(QtCameraModuleTest, TheModuleLoadsAndAMissingOneIsNoCamera) {
    struct Case {
        std::string name;
        bool loads;
        std::string logged;
    };
    const Case cases[] = {
        {std::string(QtCameraModule::NAME), true, ""},
        {"cartavo_no_such_module", false, "libcartavo_no_such_module.so is missing"},
    };
    for (const Case& c : cases) {
        util::AppLog::Capture log;
        QtCameraBackend* backend = QtCameraModule::load(c.name);
        EXPECT_EQ(backend != nullptr, c.loads) << c.name;
        const std::vector<std::string> lines = log.lines();
        if (c.logged.empty()) {
            EXPECT_TRUE(lines.empty()) << c.name << ": " << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_NE(lines.front().find(c.logged), std::string::npos) << lines.front();
            EXPECT_NE(lines.front().find("no camera"), std::string::npos) << lines.front();
        }
    }
}

// Qt Multimedia itself, on a machine without a camera (as CI is): nothing is found, and a
// session over a device Qt does not list cannot be configured, so the scanner falls back to a
// library photo and a typed title.
TEST(QtCameraTest, WithoutACameraNothingIsFoundAndNoSessionCanBeUsed) {
    if (deviceHasCamera()) GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(CameraDiscovery::find().has_value());
    EXPECT_TRUE(QtCameraModule::videoInputs().empty());

    std::unique_ptr<CameraControls> controls =
        QtCameraModule::controlsFor({.id = "no-such-device", .name = "Unplugged webcam"});
    ASSERT_NE(controls, nullptr) << "the module loads";
    EXPECT_EQ(controls->name(), "Unplugged webcam");
    QtCaptureSession session(std::move(controls), util::SystemTime::instance(),
                             util::Dispatchers::io());
    EXPECT_FALSE(session.configure());
    EXPECT_FALSE(session.isRunning());
    EXPECT_FALSE(session.canCapture());
    EXPECT_FALSE(session.hasTorch());
    EXPECT_EQ(session.previewAddress(), "");
    session.stopRunning();  // answers at once: there is nothing to stop
}

}  // namespace
}  // namespace cartavo::platform

#include <gtest/gtest.h>

#include <memory>

#include "platform/camera/CameraDiscovery.h"
#include "platform/camera/QtCameraControls.h"
#include "platform/camera/QtCaptureSession.h"
#include "platform/device/DeviceCamera.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::platform {
namespace {

// Qt Multimedia itself, on a machine without a camera (as CI is): nothing is found, and a
// session over a device Qt does not list cannot be configured, so the scanner falls back to a
// library photo and a typed title.
TEST(QtCameraTest, WithoutACameraNothingIsFoundAndNoSessionCanBeUsed) {
    if (deviceHasCamera()) GTEST_SKIP() << "this machine has a camera";
    EXPECT_FALSE(CameraDiscovery::find().has_value());

    QtCaptureSession session(std::make_unique<QtCameraControls>(QCameraDevice()),
                             util::SystemTime::instance(), util::Dispatchers::io());
    EXPECT_FALSE(session.configure());
    EXPECT_FALSE(session.isRunning());
    EXPECT_FALSE(session.canCapture());
    EXPECT_FALSE(session.hasTorch());
    EXPECT_EQ(session.previewAddress(), "");
    session.stopRunning();  // answers at once: there is nothing to stop
}

}  // namespace
}  // namespace cartavo::platform

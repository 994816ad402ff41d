#include "platform/device/DeviceCamera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

namespace cartavo::platform {
namespace {

// Only a node that answers as a capture device counts: files named like video nodes, other
// devices and missing folders do not. (A real camera cannot be had in a test.)
TEST(DeviceCameraTest, NothingButACaptureDeviceCounts) {
    const testing::TempFolder devices;
    EXPECT_FALSE(deviceHasCamera(devices.path()));
    { std::ofstream(devices.path() / "video0") << "not a device"; }
    std::filesystem::create_directory(devices.path() / "video1");
    std::filesystem::create_symlink("/dev/null", devices.path() / "video2");
    EXPECT_FALSE(deviceHasCamera(devices.path()));
    EXPECT_FALSE(deviceHasCamera(devices.path() / "missing"));
}

}  // namespace
}  // namespace cartavo::platform

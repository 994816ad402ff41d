#include "platform/device/DeviceCamera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include <system_error>

namespace cartavo::platform {
namespace {

bool isCaptureDevice(const std::filesystem::path& node) {
    const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    v4l2_capability capability{};
    int asked = 0;
    do {
        asked = ::ioctl(fd, VIDIOC_QUERYCAP, &capability);
    } while (asked != 0 && errno == EINTR);
    ::close(fd);
    if (asked != 0) return false;
    // A driver with several nodes describes this node in device_caps.
    const uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0
                              ? capability.device_caps
                              : capability.capabilities;
    return (caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
}

}  // namespace

bool deviceHasCamera(const std::filesystem::path& devices) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(devices, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("video", 0) != 0) continue;
        if (isCaptureDevice(entry.path())) return true;
    }
    return false;
}

}  // namespace cartavo::platform

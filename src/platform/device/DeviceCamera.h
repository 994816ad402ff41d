#pragma once

#include <filesystem>

namespace cartavo::platform {

/// Whether the device has a camera to scan with: a video capture device among the video nodes
/// (`video0`, `video1`, ...) of `devices`, asked over Video4Linux. Nodes that cannot be opened or
/// that only output or encode video do not count. Blocks for a moment per node; any thread.
[[nodiscard]] bool deviceHasCamera(const std::filesystem::path& devices = "/dev");

}  // namespace cartavo::platform

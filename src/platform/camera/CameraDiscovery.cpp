#include "platform/camera/CameraDiscovery.h"

#include <vector>

#include "platform/camera/QtCameraModule.h"

namespace cartavo::platform {

std::optional<std::size_t> CameraDiscovery::choose(std::span<const VideoInput> inputs) {
    if (inputs.empty()) return std::nullopt;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].position == CameraPosition::Back) return i;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].isDefault) return i;
    }
    return 0;
}

std::optional<VideoInput> CameraDiscovery::find() {
    std::vector<VideoInput> inputs = QtCameraModule::videoInputs();
    const auto chosen = choose(inputs);
    if (!chosen) return std::nullopt;
    return std::move(inputs[*chosen]);
}

}  // namespace cartavo::platform

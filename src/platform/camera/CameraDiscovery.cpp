#include "platform/camera/CameraDiscovery.h"

#include <QMediaDevices>
#include <vector>

namespace cartavo::platform {

std::optional<std::size_t> CameraDiscovery::choose(std::span<const Candidate> inputs) {
    if (inputs.empty()) return std::nullopt;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].position == QCameraDevice::BackFace) return i;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].isDefault) return i;
    }
    return 0;
}

std::optional<QCameraDevice> CameraDiscovery::find() {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    std::vector<Candidate> candidates;
    candidates.reserve(std::size_t(inputs.size()));
    for (const QCameraDevice& input : inputs) {
        candidates.push_back({input.position(), input.isDefault()});
    }
    const auto chosen = choose(candidates);
    if (!chosen) return std::nullopt;
    return inputs.at(qsizetype(*chosen));
}

}  // namespace cartavo::platform

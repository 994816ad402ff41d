#pragma once

#include <QCameraDevice>
#include <cstddef>
#include <optional>
#include <span>

namespace cartavo::platform {

/// Which of Qt's video inputs the scanner uses: the first back camera, else the system's default
/// video input (the one Qt marks as default, else the first it lists), else none.
struct CameraDiscovery {
    /// What the choice reads of one video input.
    struct Candidate {
        QCameraDevice::Position position = QCameraDevice::UnspecifiedPosition;
        bool isDefault = false;
    };

    /// The index of the chosen input among `inputs`; none for an empty list.
    [[nodiscard]] static std::optional<std::size_t> choose(std::span<const Candidate> inputs);
    /// The chosen one of QMediaDevices::videoInputs(); none without a camera (or without a
    /// backend that can list them). Needs the Qt application; may block a moment the first time,
    /// while Qt Multimedia loads its backend; any thread.
    [[nodiscard]] static std::optional<QCameraDevice> find();
};

}  // namespace cartavo::platform

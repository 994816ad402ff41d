#pragma once

#include <memory>
#include <utility>

#include "data/recognition/OnDeviceEngine.h"
#include "domain/repository/OnDeviceModelStatus.h"

namespace cartavo::data {

/// Holds the platform's on-device model engine, or the lack of one. The desktop has none: the
/// container makes this holder empty, the model status then answers NONE, and the on-device
/// provider is served by the free models instead.
///
/// Thread contract: immutable after construction; every member is safe from any thread.
class OnDeviceModel {
public:
    /// A holder without an engine, as this build makes it.
    OnDeviceModel() = default;
    explicit OnDeviceModel(std::shared_ptr<OnDeviceEngine> engine) : engine_(std::move(engine)) {}

    /// The engine; null when there is none.
    [[nodiscard]] const std::shared_ptr<OnDeviceEngine>& engine() const noexcept { return engine_; }

    /// The engine's own status, or the shared status that always answers NONE without one. Lives
    /// as long as this holder.
    [[nodiscard]] domain::OnDeviceModelStatus& status() const noexcept {
        if (engine_) return *engine_;
        return domain::OnDeviceModelStatus::none();
    }

private:
    std::shared_ptr<OnDeviceEngine> engine_;
};

}  // namespace cartavo::data

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

enum class OnDeviceModelState : uint8_t {
    /// The on-device model can be used.
    READY,
    /// It is being prepared.
    NOT_YET,
    /// There is none on this device.
    NONE,
};

template <>
struct EnumTraits<OnDeviceModelState> {
    static constexpr std::array<std::string_view, 3> names{"READY", "NOT_YET", "NONE"};
};

/// Whether an on-device recognition model is available; the settings screen reads it to decide
/// whether to offer the on-device provider.
class OnDeviceModelStatus {
public:
    virtual ~OnDeviceModelStatus() = default;

    /// The current availability. May block; call it from a worker thread. Does not fail;
    /// util::Cancelled when the calling task is cancelled while it blocks.
    [[nodiscard]] virtual OnDeviceModelState state() = 0;

    /// The status of a system without an on-device model engine, as this one: always NONE.
    /// One process-wide instance, safe from any thread.
    [[nodiscard]] static OnDeviceModelStatus& none();
};

}  // namespace cartavo::domain

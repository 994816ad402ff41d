#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// Why no keys are available.
enum class ApiKeysProblem : uint8_t {
    /// No backend configuration and no built-in keys: no fetch is ever made.
    NOT_SET_UP,
    /// No connection to the backend.
    OFFLINE,
    /// The backend refused access.
    ACCESS_DENIED,
    /// The key document is not on the backend.
    MISSING,
    /// Any other failure of the backend, or an unreadable answer.
    SERVER,
};

template <>
struct EnumTraits<ApiKeysProblem> {
    static constexpr std::array<std::string_view, 5> names{"NOT_SET_UP", "OFFLINE", "ACCESS_DENIED",
                                                           "MISSING", "SERVER"};
};

}  // namespace cartavo::domain

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// Where the session's keys came from: the backend's key document or the built-in keys.
enum class ApiKeySource : uint8_t { FIREBASE, BUILT_IN };

template <>
struct EnumTraits<ApiKeySource> {
    static constexpr std::array<std::string_view, 2> names{"FIREBASE", "BUILT_IN"};
};

}  // namespace cartavo::domain

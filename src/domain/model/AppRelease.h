#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// Which platform's version fields apply to this installation.
enum class AppRelease : uint8_t { ANDROID, IOS };

template <>
struct EnumTraits<AppRelease> {
    static constexpr std::array<std::string_view, 2> names{"ANDROID", "IOS"};
};

}  // namespace cartavo::domain

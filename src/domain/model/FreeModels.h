#pragma once

#include <string_view>

namespace cartavo::domain {

/// The two models of the free recognition provider; the recognition chain decides their use.
struct FreeModels {
    static constexpr std::string_view GEMMA = "gemma-4-26b-a4b-it";
    static constexpr std::string_view NEMOTRON = "nvidia/nemotron-3.5-super-vl:free";
};

}  // namespace cartavo::domain

#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/model/Enums.h"
#include "domain/model/HalvexApp.h"

namespace cartavo::domain {

/// Why the maker's apps list could not be loaded.
enum class AppsProblem : uint8_t {
    /// The request did not reach the server or got no answer.
    CONNECTION,
    /// The server answered with an error status or a body that could not be read.
    SERVER,
};

template <>
struct EnumTraits<AppsProblem> {
    static constexpr std::array<std::string_view, 2> names{"CONNECTION", "SERVER"};
};

/// The list was loaded.
struct AppsLoaded {
    std::vector<HalvexApp> apps;

    bool operator==(const AppsLoaded&) const = default;
};

/// The list could not be loaded.
struct AppsLoadFailed {
    AppsProblem problem = AppsProblem::CONNECTION;

    bool operator==(const AppsLoadFailed&) const = default;
};

/// The outcome of loading the maker's apps list (`AppsLoad.Loaded` / `AppsLoad.Failed`).
using AppsLoad = std::variant<AppsLoaded, AppsLoadFailed>;

}  // namespace cartavo::domain

#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace cartavo::domain {

/// The refresh ran to the end: `valued` of the `total` items handed in got a new value.
struct Updated {
    int32_t valued = 0;
    int32_t total = 0;

    bool operator==(const Updated&) const = default;
};

/// No price source is configured, so nothing could be priced. Stateless.
struct NoPriceSources {
    bool operator==(const NoPriceSources&) const = default;
};

/// A price source refused for a rate limit; the refresh stopped after `valued` of `total` items.
struct Limited {
    int32_t valued = 0;
    int32_t total = 0;

    bool operator==(const Limited&) const = default;
};

/// Every configured source failed for every game: nothing could be priced, and the refresh is
/// still due. A failure for the screen, not a finished update.
struct SourcesFailed {
    int32_t total = 0;

    bool operator==(const SourcesFailed&) const = default;
};

/// The outcome of one value refresh.
using ValueRefreshOutcome = std::variant<Updated, NoPriceSources, Limited, SourcesFailed>;

/// "Updated(valued=2, total=3)".
[[nodiscard]] std::string toString(const Updated& o);
/// "NoPriceSources".
[[nodiscard]] std::string toString(const NoPriceSources& o);
/// "Limited(valued=2, total=3)".
[[nodiscard]] std::string toString(const Limited& o);
/// "SourcesFailed(total=3)".
[[nodiscard]] std::string toString(const SourcesFailed& o);
[[nodiscard]] std::string toString(const ValueRefreshOutcome& o);

}  // namespace cartavo::domain

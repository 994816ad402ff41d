#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cartavo::domain {

/// One hit of a title search in the catalog.
struct LookupResult {
    std::string title;
    std::string platformKey;
    /// Platform name for display.
    std::string platformName;
    std::optional<int32_t> releaseYear;
    /// Video region label ("NTSC-U", "NTSC-J" or "PAL"), when known.
    std::optional<std::string> region;
    std::optional<int64_t> igdbId;
    std::optional<std::string> coverImageId;

    bool operator==(const LookupResult&) const = default;
};

[[nodiscard]] std::string toString(const LookupResult& r);

}  // namespace cartavo::domain

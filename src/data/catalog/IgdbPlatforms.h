#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cartavo::data {

/// IGDB's platform numbers of the catalog's platforms, as older databases stored them.
///
/// Threads: a table built once on first use; any thread. Nothing here throws.
class IgdbPlatforms {
public:
    struct Console {
        /// The console's display name ("Super Nintendo Entertainment System").
        std::string name;
        /// The catalog platform key ("snes").
        std::string key;

        bool operator==(const Console&) const = default;
    };

    /// The console of an IGDB platform number; none for a number not in the table.
    [[nodiscard]] static std::optional<Console> byId(int64_t id);

    /// Every row, by IGDB number.
    [[nodiscard]] static const std::vector<std::pair<int64_t, Console>>& rows();
};

[[nodiscard]] std::string toString(const IgdbPlatforms::Console& console);

}  // namespace cartavo::data

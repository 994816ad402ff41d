#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cartavo::data {

/// A console as the IGDB platform table names it.
struct IgdbConsole {
    std::string name;
    /// The catalog platform key ("snes").
    std::string key;

    bool operator==(const IgdbConsole&) const = default;
};

/// The platform vocabulary that bringing legacy owned games (schema 7 and older) to the current
/// schema needs: those stored an IGDB platform number and at best a free platform name. The
/// game identification's alias and IGDB platform tables provide it.
///
/// Thread contract: const and callable from any thread; neither lookup throws.
class LegacyPlatforms {
public:
    virtual ~LegacyPlatforms() = default;
    /// The catalog platform key of a platform name, none for a name it does not know.
    [[nodiscard]] virtual std::optional<std::string> keyOf(std::string_view platformName) const = 0;
    /// The console of an IGDB platform number, none for a number not in the table.
    [[nodiscard]] virtual std::optional<IgdbConsole> igdbConsole(int64_t platformId) const = 0;
};

}  // namespace cartavo::data

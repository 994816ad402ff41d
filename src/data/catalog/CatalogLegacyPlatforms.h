#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/scannedgame/local/LegacyPlatforms.h"

namespace cartavo::data {

/// The platform vocabulary that migrating legacy owned games needs, from the catalog's alias
/// table (PlatformAlias) and IGDB platform table (IgdbPlatforms).
///
/// Threads: const and callable from any thread; neither lookup throws.
class CatalogLegacyPlatforms final : public LegacyPlatforms {
public:
    [[nodiscard]] std::optional<std::string> keyOf(std::string_view platformName) const override;
    [[nodiscard]] std::optional<IgdbConsole> igdbConsole(int64_t platformId) const override;
};

}  // namespace cartavo::data

#include "data/catalog/CatalogLegacyPlatforms.h"

#include "data/catalog/IgdbPlatforms.h"
#include "data/catalog/PlatformAlias.h"

namespace cartavo::data {

std::optional<std::string> CatalogLegacyPlatforms::keyOf(std::string_view platformName) const {
    auto resolved = PlatformAlias::resolve(platformName);
    if (!resolved) return std::nullopt;
    return std::move(resolved->key);
}

std::optional<IgdbConsole> CatalogLegacyPlatforms::igdbConsole(int64_t platformId) const {
    auto console = IgdbPlatforms::byId(platformId);
    if (!console) return std::nullopt;
    return IgdbConsole{std::move(console->name), std::move(console->key)};
}

}  // namespace cartavo::data

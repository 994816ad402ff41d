#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/model/CatalogGame.h"
#include "domain/model/LookupResult.h"
#include "domain/model/RecognizedGame.h"

namespace cartavo::domain {

/// The read-only catalog of known games. The searches block (call them from any thread but the UI
/// thread) and throw util::Cancelled when the calling task is cancelled; a catalog that cannot be
/// read fails them with a std::exception. platformKey and titleKey are plain calls from any
/// thread that do not fail. Nothing here changes the catalog.
class GameCatalogRepository {
public:
    /// A platform key and its display name.
    using Platform = std::pair<std::string, std::string>;

    virtual ~GameCatalogRepository() = default;

    /// The release that best matches the identified game; none when none does.
    [[nodiscard]] virtual std::optional<CatalogGame> findBestMatch(
        const RecognizedGame& recognized) = 0;
    /// Every platform of the catalog: the retro consoles in their fixed order, then the others by
    /// display name, then the modern consoles.
    [[nodiscard]] virtual std::vector<Platform> listPlatforms() = 0;
    /// Title search, best hits first, at most `limit`; `platform` is a platform key.
    [[nodiscard]] virtual std::vector<LookupResult> lookUp(
        const std::string& query, const std::optional<std::string>& platform, int32_t limit) = 0;
    /// The platform key a free platform name stands for; none when unknown.
    [[nodiscard]] virtual std::optional<std::string> platformKey(std::string_view name) = 0;
    /// Releases whose titles contain the most of the words, at most `limit`.
    [[nodiscard]] virtual std::vector<CatalogGame> searchByWords(
        const std::vector<std::string>& words, const std::optional<std::string>& platform,
        int32_t limit) = 0;
    /// The normalised title key under which the catalog stores titles.
    [[nodiscard]] virtual std::string titleKey(std::string_view title) = 0;
};

}  // namespace cartavo::domain

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/Market.h"
#include "domain/repository/GameCatalogRepository.h"

namespace cartavo::data {

class CatalogDataSource;

/// The catalog of known games as the rest of the system sees it: the catalog database with the
/// platform and region vocabulary, the title keys and the title search's ranking on top, and a
/// preference for the releases of the region of the user's market.
///
/// Threads: every member may be called from any thread and from several at once; the searches
/// block on the calling thread (never the UI thread) while the catalog answers. It keeps no
/// state of its own. Errors: whatever the data source throws (db::SqliteException for a damaged
/// catalog) reaches the caller unchanged, and so does util::Cancelled; lookUp throws
/// std::invalid_argument for a negative limit, after its query. A name that is no platform is no
/// failure: findBestMatch and platformKey answer none.
class GameCatalogRepositoryImpl final : public domain::GameCatalogRepository {
public:
    /// How many rows the title search reads before ranking them, whatever the caller's limit.
    static constexpr int32_t SEARCH_ROWS = 400;

    /// `currentMarket` is asked at every query, so that a change of market counts from the next.
    GameCatalogRepositoryImpl(CatalogDataSource& dataSource,
                              std::function<domain::Market()> currentMarket);

    /// The release for a recognised game: its platform resolved (none when it is no platform
    /// name, without asking the catalog), asked under each search key of the platform and each
    /// spelling of the title, in that order, with the recognised region, else the platform
    /// name's region, else the market's; the first release found.
    [[nodiscard]] std::optional<domain::CatalogGame> findBestMatch(
        const domain::RecognizedGame& recognized) override;
    /// The catalog's platforms: the retro ones in their fixed order, then those neither list
    /// knows by display name, then the modern ones.
    [[nodiscard]] std::vector<Platform> listPlatforms() override;
    /// The best `limit` of up to SEARCH_ROWS title-search rows, ranked, with their region labels
    /// ("NTSC-U", "NTSC-J", "PAL" or none). A text without words asks nothing.
    [[nodiscard]] std::vector<domain::LookupResult> lookUp(
        const std::string& query, const std::optional<std::string>& platform,
        int32_t limit) override;
    [[nodiscard]] std::optional<std::string> platformKey(std::string_view name) override;
    [[nodiscard]] std::vector<domain::CatalogGame> searchByWords(
        const std::vector<std::string>& words, const std::optional<std::string>& platform,
        int32_t limit) override;
    [[nodiscard]] std::string titleKey(std::string_view title) override;

    /// The region label of a catalog region key: "NTSC-U", "NTSC-J", "PAL" or none.
    [[nodiscard]] static std::optional<std::string> regionLabel(std::string_view region);

private:
    /// The region key of the market's home region; usa when it has none.
    [[nodiscard]] std::string defaultRegion() const;

    CatalogDataSource& dataSource_;
    const std::function<domain::Market()> currentMarket_;
};

}  // namespace cartavo::data

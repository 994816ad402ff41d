#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/catalog/CatalogLookup.h"
#include "domain/model/CatalogGame.h"
#include "util/concurrent/Mutex.h"

namespace cartavo::data {

namespace db {
class Database;
class Statement;
}  // namespace db

/// The one reader of the game catalog, a read-only SQLite file shipped with the app (see
/// CatalogSchema), and the one place that holds SQL against it.
///
/// Opening: the first query of any kind asks the locator for the file, once in the process, and
/// opens it read-only. No file, or one that cannot be opened, is not looked for again: every
/// query then answers none or an empty list, and nothing is thrown or logged.
///
/// Threads: every query blocks on the calling thread (any thread but the UI thread); any number
/// may be called at once, and they run one statement at a time on the one connection.
/// Cancellation: util::Cancelled while a query waits for the connection and before each step of
/// its statement; nothing is left behind. Errors: what SQLite reports while preparing or
/// stepping (a missing table, a damaged file) and a NULL where the file promises a value, as
/// db::SqliteException, after the statement has ended; nothing is changed in the file.
///
/// Every row comes back through IgdbMatchCheck::screen. Rows that tie on every rule of a query
/// come in the order of their `id`.
class CatalogDataSource {
public:
    /// Where the catalog file is, or none when there is none.
    using Locator = std::function<std::optional<std::filesystem::path>()>;
    using Platform = std::pair<std::string, std::string>;

    /// The SELECT of the 21 columns that fill a CatalogGame, in its field order.
    static constexpr std::string_view BASE_SELECT =
        "SELECT c.id, c.platform, c.platform_display, c.title, c.title_normalized, "
        "c.no_intro_name,\n"
        "       c.region, c.region_raw, c.version, c.revision_number,\n"
        "       c.release_date, c.release_year, c.publisher, c.developer, c.genres, g.summary,\n"
        "       c.igdb_id, c.igdb_cover_image_id, g.screenshot_image_ids,\n"
        "       c.thegamesdb_id, c.media_type\n"
        "FROM catalog_games c LEFT JOIN igdb_games g ON g.igdb_id = c.igdb_id";

    /// `baseSelect` must hold "\nFROM catalog_games c" exactly once (std::invalid_argument).
    explicit CatalogDataSource(Locator locate, std::string baseSelect = std::string(BASE_SELECT));
    ~CatalogDataSource();
    CatalogDataSource(const CatalogDataSource&) = delete;
    CatalogDataSource& operator=(const CatalogDataSource&) = delete;

    /// The best release of `platform` whose title key or alternative title key is `titleKey`:
    /// retail before non-retail, then a release of the preferred region (or one of its parts),
    /// then "world", then any other; none when there is no such release.
    [[nodiscard]] std::optional<domain::CatalogGame> findByPlatformAndTitle(
        const std::string& platform, const std::string& titleKey,
        const std::optional<std::string>& preferredRegion);

    /// Releases scored by how many of `words` stand as whole words in either title key (ASCII
    /// letter case ignored; a word given twice counts twice), one per platform and title key,
    /// highest score first, then shorter title key, at most `limit` (a negative limit: all). Each
    /// platform and title key is represented by its release of the best release rank
    /// (CatalogWordIndex::releaseRank). An empty word finds nothing; no words give an empty list
    /// without opening the file.
    [[nodiscard]] std::vector<domain::CatalogGame> searchByWords(
        const std::vector<std::string>& words, const std::string& preferredRegion,
        const std::optional<std::string>& platform, int32_t limit);

    /// Releases holding every word of the query (a whole-word alternative as a complete word,
    /// any other as the beginning of one), one per platform and title key: a sold release (neither
    /// pirate, unlicensed nor a pre-release build) of the region group with the earliest year
    /// first. Exact spellings first, then keys that
    /// begin with a spelling, then the rest, each by shorter title key, at most `limit`. A query
    /// without words gives an empty list without opening the file.
    [[nodiscard]] std::vector<domain::CatalogGame> searchTitles(
        const CatalogLookup::Query& query, const std::string& preferredRegion,
        const std::optional<std::string>& platform, int32_t limit);

    /// Every platform key of the catalog with its display name, by display name.
    [[nodiscard]] std::vector<Platform> distinctPlatforms();

    /// The 16 markers of a non-retail release's No-Intro name (compared in lower case).
    [[nodiscard]] static const std::vector<std::string_view>& nonRetailMarkers();
    [[nodiscard]] static bool isNonRetail(const domain::CatalogGame& game);
    /// 0 for the preferred region or one of its hyphen-separated parts, else 1 for "world",
    /// else 2.
    [[nodiscard]] static int32_t preferredRegionRank(std::string_view region,
                                                     const std::optional<std::string>& preferred);

private:
    /// The open catalog, none when there is none; tries to open it on the first call only.
    [[nodiscard]] db::Database* connectionOrNull();
    [[nodiscard]] std::vector<domain::CatalogGame> readGames(db::Statement& statement) const;
    [[nodiscard]] std::vector<domain::CatalogGame> gamesById(db::Database& database,
                                                             const std::vector<int64_t>& ids) const;

    const Locator locate_;
    const std::string baseSelect_;
    util::Mutex openLock_;
    std::atomic<bool> openAttempted_{false};
    std::unique_ptr<db::Database> database_;
};

}  // namespace cartavo::data

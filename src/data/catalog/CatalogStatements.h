#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/catalog/CatalogLookup.h"

namespace cartavo::data {

namespace db {
class Statement;
}

/// The SQL texts of the catalog queries and their parameters. Outside text only ever becomes a
/// bound parameter; where it becomes a LIKE pattern, its "%", "_" and "\" are escaped.
///
/// Threads: pure functions; any thread. Errors: std::invalid_argument for a base SELECT without
/// its FROM line.
struct CatalogStatements {
    using Parameter = std::variant<std::string, int64_t>;

    struct Built {
        std::string sql;
        std::vector<Parameter> parameters;

        /// Binds the parameters to the statement, numbered from 1.
        void bindTo(db::Statement& statement) const;
    };

    /// The line the grouped searches insert their column before and put their source in front
    /// of. The base SELECT holds it exactly once.
    static constexpr std::string_view FROM_LINE = "\nFROM catalog_games c";

    /// `text` with "\", "%" and "_" preceded by "\", for LIKE ... ESCAPE '\'.
    [[nodiscard]] static std::string likeEscaped(std::string_view text);

    /// Checks that `baseSelect` holds FROM_LINE exactly once.
    static void requireFromLine(std::string_view baseSelect);

    /// The exact-title lookup: parameters platform, title key, title key.
    [[nodiscard]] static std::string byPlatformAndTitle(std::string_view baseSelect);

    /// The title search. The rows are found through `catalog_words` (every query word, each by
    /// one of its alternatives), then checked, grouped and ordered over `catalog_games` alone;
    /// none when no row can hold every word.
    [[nodiscard]] static std::optional<Built> searchTitles(
        std::string_view baseSelect, const CatalogLookup::Query& query,
        std::string_view preferredRegion, const std::optional<std::string>& platform,
        int32_t limit);

    /// The hits of whole words in `catalog_words`: game_id, word, group_id, key_length and the
    /// release rank of the region group, for each of `words` (at most MAX_BOUND_WORDS).
    [[nodiscard]] static Built wordHits(const std::vector<std::string>& words,
                                        std::string_view preferredRegion,
                                        const std::optional<std::string>& platform);

    /// The hits of a word of several pieces ("mario-bros"): the releases holding its first piece
    /// whose title key or alternative title key holds the whole sequence; columns as wordHits.
    [[nodiscard]] static Built sequenceHits(const std::string& sequence,
                                            std::string_view preferredRegion,
                                            const std::optional<std::string>& platform);

    /// The base SELECT of the releases with these ids (at most MAX_BOUND_WORDS).
    [[nodiscard]] static Built gamesById(std::string_view baseSelect,
                                         const std::vector<int64_t>& ids);

    /// Values bound in one statement at most, well within SQLite's limit of variables.
    static constexpr size_t MAX_BOUND_WORDS = 500;

    static constexpr std::string_view DISTINCT_PLATFORMS =
        "SELECT platform, platform_display FROM catalog_games GROUP BY platform ORDER BY "
        "platform_display";
};

}  // namespace cartavo::data

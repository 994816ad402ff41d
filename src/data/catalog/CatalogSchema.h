#pragma once

#include <array>
#include <string_view>

namespace cartavo::data {

/// The tables of the game catalog file, as its builder writes them and the catalog reader reads
/// them.
///
/// `catalog_games` holds one row per release; columns marked NOT NULL are never NULL, the title
/// keys are those of CatalogTitleNormalizer, and all rows of one platform key carry the same
/// display name. `igdb_games` holds IGDB's summary and screenshots by IGDB id (it may be empty).
/// `catalog_words` is an index of the words of both title keys: one row per distinct word of a
/// release, with what the word searches need to group and rank releases without reading them
/// (the release's platform, a number shared by all releases of one platform and title key, that
/// key's length, and its release rank for either region group). It is derived from
/// `catalog_games` and must agree with it.
struct CatalogSchema {
    /// PRAGMA user_version of a catalog with these tables.
    static constexpr int VERSION = 1;

    static constexpr std::array<std::string_view, 6> STATEMENTS{
        "CREATE TABLE catalog_games ("
        "id INTEGER PRIMARY KEY, "
        "platform TEXT NOT NULL, "
        "platform_display TEXT NOT NULL, "
        "title TEXT NOT NULL, "
        "title_normalized TEXT NOT NULL, "
        "alt_title_normalized TEXT, "
        "no_intro_name TEXT, "
        "region TEXT NOT NULL, "
        "region_raw TEXT, "
        "version TEXT, "
        "revision_number TEXT, "
        "release_date TEXT, "
        "release_year INTEGER, "
        "publisher TEXT, "
        "developer TEXT, "
        "genres TEXT, "
        "igdb_id INTEGER, "
        "igdb_cover_image_id TEXT, "
        "thegamesdb_id INTEGER, "
        "media_type TEXT NOT NULL)",
        "CREATE TABLE igdb_games ("
        "igdb_id INTEGER PRIMARY KEY, "
        "summary TEXT, "
        "screenshot_image_ids TEXT)",
        "CREATE TABLE catalog_words ("
        "word TEXT NOT NULL, "
        "game_id INTEGER NOT NULL, "
        "platform TEXT NOT NULL, "
        "group_id INTEGER NOT NULL, "
        "key_length INTEGER NOT NULL, "
        "release_rank_usa INTEGER NOT NULL, "
        "release_rank_europe INTEGER NOT NULL, "
        "PRIMARY KEY (word, game_id)) WITHOUT ROWID",
        // The exact-title lookup: either key, then the platform.
        "CREATE INDEX catalog_games_title ON catalog_games (title_normalized, platform)",
        "CREATE INDEX catalog_games_alt_title ON catalog_games (alt_title_normalized, platform) "
        "WHERE alt_title_normalized IS NOT NULL",
        // The platform list reads only this index.
        "CREATE INDEX catalog_games_platform ON catalog_games (platform, platform_display)",
    };
};

}  // namespace cartavo::data

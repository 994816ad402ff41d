// The game catalog's three searches over the full catalog, each beside SQLite FTS5 (trigram
// tokenizer) answering the same question over the same rows, and beside the search written as
// one statement over catalog_games alone (no word index). Goal: each under 30 ms and within 3x of
// FTS5.
//
//   title search   "super mario", every platform, 400 rows (what the title search screen asks
//                  on each pause in typing)
//   word search    8 words of a label, every platform, 20 rows (the recognition's text search)
//   exact title    snes, "the-legend-of-zelda-a-link-to-the-past" (a recognised game's row)

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/CatalogLookup.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"

namespace {

using namespace cartavo;

const std::vector<std::string> LABEL_WORDS{"super", "mario", "bros", "nintendo",
                                           "usa",   "world", "game", "the"};

const std::string COLUMNS =
    "c.id, c.platform, c.platform_display, c.title, c.title_normalized, c.no_intro_name, "
    "c.region, c.region_raw, c.version, c.revision_number, c.release_date, c.release_year, "
    "c.publisher, c.developer, c.genres, g.summary, c.igdb_id, c.igdb_cover_image_id, "
    "g.screenshot_image_ids, c.thegamesdb_id, c.media_type";
const std::string RANK =
    "(CASE WHEN c.no_intro_name LIKE '%(Pirate)%' OR c.no_intro_name LIKE '%(Unl)%' THEN 10 "
    "ELSE 0 END + CASE WHEN (c.region = 'usa' OR c.region LIKE 'usa-%') THEN 0 WHEN c.region = "
    "'world' THEN 1 ELSE 2 END)";
const std::string PAIR =
    "(('-' || c.title_normalized || '-') LIKE ? OR ('-' || COALESCE(c.alt_title_normalized, '') "
    "|| '-') LIKE ?)";

// The title search for "super mario" as one statement over `from`.
std::string titleSearch(const std::string& from, const std::string& where) {
    return "SELECT " + COLUMNS + ", MIN(" + RANK
           + " * 10000 + COALESCE(c.release_year, 9999)) AS representative FROM " + from
           + " LEFT JOIN cat.igdb_games g ON g.igdb_id = c.igdb_id WHERE " + where + PAIR
           + " AND " + PAIR
           + " GROUP BY c.platform, c.title_normalized ORDER BY CASE WHEN c.title_normalized IN "
             "('super-mario') OR c.alt_title_normalized IN ('super-mario') THEN 0 WHEN "
             "c.title_normalized LIKE 'super-mario-%' THEN 1 ELSE 2 END, "
             "length(c.title_normalized) LIMIT 400";
}

std::string wordSearch(const std::string& from, const std::string& where) {
    std::string score;
    for (size_t i = 0; i < LABEL_WORDS.size(); ++i) score += (i == 0 ? "" : " + ") + PAIR;
    return "SELECT " + COLUMNS + ", MIN(" + RANK + ") AS release_rank FROM " + from
           + " LEFT JOIN cat.igdb_games g ON g.igdb_id = c.igdb_id WHERE " + where + "(" + score
           + ") > 0 GROUP BY c.platform, c.title_normalized ORDER BY (" + score
           + ") DESC, length(c.title_normalized) LIMIT 20";
}

std::string exactTitle(const std::string& from, const std::string& where) {
    return "SELECT " + COLUMNS + " FROM " + from
           + " LEFT JOIN cat.igdb_games g ON g.igdb_id = c.igdb_id WHERE " + where
           + "c.platform = 'snes' AND (c.title_normalized = "
             "'the-legend-of-zelda-a-link-to-the-past' OR c.alt_title_normalized = "
             "'the-legend-of-zelda-a-link-to-the-past')";
}

// An in-memory database that attaches the catalog as "cat" and holds an FTS5 trigram table of
// both title keys wrapped in hyphens, by catalog id.
class Fts {
public:
    Fts() {
        if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr)
            != SQLITE_OK) {
            throw std::runtime_error("no in-memory database");
        }
        exec("ATTACH 'file:" + std::string(CARTAVO_CATALOG_FILE) + "?mode=ro' AS cat");
        exec("CREATE VIRTUAL TABLE fts USING fts5(k, a, tokenize='trigram')");
        exec(
            "INSERT INTO fts (rowid, k, a) SELECT id, '-' || title_normalized || '-', '-' || "
            "COALESCE(alt_title_normalized, '') || '-' FROM cat.catalog_games");
    }
    ~Fts() { sqlite3_close(db_); }
    Fts(const Fts&) = delete;
    Fts& operator=(const Fts&) = delete;

    // Runs the statement with its LIKE patterns bound and returns the number of rows.
    int rows(const std::string& sql, const std::vector<std::string>& patterns) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        for (size_t i = 0; i < patterns.size(); ++i) {
            sqlite3_bind_text(statement, static_cast<int>(i) + 1, patterns[i].c_str(), -1,
                              SQLITE_TRANSIENT);
        }
        int count = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) ++count;
        sqlite3_finalize(statement);
        return count;
    }

private:
    void exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }

    sqlite3* db_ = nullptr;
};

Fts& fts() {
    static Fts shared;
    return shared;
}

data::CatalogDataSource& catalog() {
    static data::CatalogDataSource source(
        [] { return std::filesystem::path(CARTAVO_CATALOG_FILE); });
    return source;
}

std::vector<std::string> wordPatterns() {
    std::vector<std::string> patterns;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& word : LABEL_WORDS) {
            patterns.push_back("%-" + word + "-%");
            patterns.push_back("%-" + word + "-%");
        }
    }
    return patterns;
}

std::string wordMatch() {
    std::string match;
    for (const std::string& word : LABEL_WORDS)
        match += (match.empty() ? "\"-" : " OR \"-") + word + "-\"";
    return match;
}

const std::vector<std::string> TITLE_PATTERNS{"%-super%", "%-super%", "%-mario%", "%-mario%"};

void BM_SearchTitles(benchmark::State& state) {
    const auto query = data::CatalogLookup::query("super mario");
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalog().searchTitles(query, "usa", std::nullopt, 400));
    }
}

void BM_SearchTitles_Fts5(benchmark::State& state) {
    const std::string sql =
        titleSearch("fts CROSS JOIN cat.catalog_games c",
                    "fts MATCH '\"-super\" AND \"-mario\"' AND c.id = fts.rowid AND ");
    Fts& f = fts();  // built before the clock runs
    for (auto _ : state) benchmark::DoNotOptimize(f.rows(sql, TITLE_PATTERNS));
}

void BM_SearchTitles_OneStatement(benchmark::State& state) {
    const std::string sql = titleSearch("cat.catalog_games c", "");
    Fts& f = fts();  // built before the clock runs
    for (auto _ : state) benchmark::DoNotOptimize(f.rows(sql, TITLE_PATTERNS));
}

void BM_LookUp(benchmark::State& state) {
    data::GameCatalogRepositoryImpl repository(catalog(), [] { return domain::Market::US; });
    for (auto _ : state)
        benchmark::DoNotOptimize(repository.lookUp("super mario", std::nullopt, 50));
}

void BM_SearchByWords(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalog().searchByWords(LABEL_WORDS, "usa", std::nullopt, 20));
    }
}

void BM_SearchByWords_Fts5(benchmark::State& state) {
    const std::string sql = wordSearch("fts CROSS JOIN cat.catalog_games c",
                                       "fts MATCH '" + wordMatch() + "' AND c.id = fts.rowid AND ");
    const auto patterns = wordPatterns();
    Fts& f = fts();  // built before the clock runs
    for (auto _ : state) benchmark::DoNotOptimize(f.rows(sql, patterns));
}

void BM_SearchByWords_OneStatement(benchmark::State& state) {
    const std::string sql = wordSearch("cat.catalog_games c", "");
    const auto patterns = wordPatterns();
    Fts& f = fts();  // built before the clock runs
    for (auto _ : state) benchmark::DoNotOptimize(f.rows(sql, patterns));
}

void BM_FindByPlatformAndTitle(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalog().findByPlatformAndTitle(
            "snes", "the-legend-of-zelda-a-link-to-the-past", std::string("usa")));
    }
}

void BM_FindByPlatformAndTitle_Fts5(benchmark::State& state) {
    const std::string sql = exactTitle(
        "fts CROSS JOIN cat.catalog_games c",
        "fts MATCH '\"-the-legend-of-zelda-a-link-to-the-past-\"' AND c.id = fts.rowid AND ");
    Fts& f = fts();  // built before the clock runs
    for (auto _ : state) benchmark::DoNotOptimize(f.rows(sql, {}));
}

void BM_DistinctPlatforms(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(catalog().distinctPlatforms());
}

BENCHMARK(BM_SearchTitles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTitles_Fts5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTitles_OneStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByWords_Fts5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByWords_OneStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByPlatformAndTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByPlatformAndTitle_Fts5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistinctPlatforms)->Unit(benchmark::kMillisecond);

}  // namespace

#include "catalogbuilder/CatalogBuilder.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "catalogbuilder/CatalogSource.h"
#include "data/catalog/CatalogSchema.h"
#include "data/catalog/CatalogWordIndex.h"
#include "data/db/Connection.h"

namespace cartavo::tools {
namespace {

constexpr std::string_view INSERT_GAME =
    "INSERT INTO catalog_games (id, platform, platform_display, title, title_normalized, "
    "alt_title_normalized, no_intro_name, region, region_raw, version, revision_number, "
    "release_date, release_year, publisher, developer, genres, igdb_id, igdb_cover_image_id, "
    "thegamesdb_id, media_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?)";

constexpr std::string_view INSERT_WORD =
    "INSERT INTO catalog_words (word, game_id, platform, group_id, key_length, release_rank_usa, "
    "release_rank_europe) VALUES (?, ?, ?, ?, ?, ?, ?)";

struct WordRow {
    std::string word;
    int64_t gameId = 0;
    std::string platform;
    int64_t groupId = 0;
    int64_t keyLength = 0;
    int32_t rankUsa = 0;
    int32_t rankEurope = 0;
};

void insertGame(data::db::Statement& insert, int64_t id, const CatalogRow& row) {
    const domain::CatalogGame& g = row.game;
    insert.reset();
    insert.bindLong(1, id)
        .bindText(2, g.platform)
        .bindText(3, g.platformDisplay)
        .bindText(4, g.title)
        .bindText(5, g.titleNormalized)
        .bindTextOrNull(6, row.altTitleNormalized)
        .bindTextOrNull(7, g.noIntroName)
        .bindText(8, g.region)
        .bindTextOrNull(9, g.regionRaw)
        .bindTextOrNull(10, g.version)
        .bindTextOrNull(11, g.revisionNumber)
        .bindTextOrNull(12, g.releaseDate)
        .bindLongOrNull(13, g.releaseYear)
        .bindTextOrNull(14, g.publisher)
        .bindTextOrNull(15, g.developer)
        .bindTextOrNull(16, g.genres)
        .bindLongOrNull(17, g.igdbId)
        .bindTextOrNull(18, g.igdbCoverImageId)
        .bindLongOrNull(19, g.theGamesDbId)
        .bindText(20, g.mediaType);
    insert.run();
}

void writeCatalog(const std::filesystem::path& sourceFolder, const std::filesystem::path& file,
                  CatalogBuildReport& report) {
    const std::vector<ManifestEntry> manifest =
        CatalogSource::readManifest(sourceFolder / "manifest.tsv");
    const auto connection = data::db::Connection::open(file, data::db::OpenMode::ReadWrite);
    // Nothing to keep safe while the file is made: it replaces the old one only when complete.
    connection->execute("PRAGMA journal_mode = OFF");
    connection->execute("PRAGMA synchronous = OFF");
    for (const std::string_view statement : data::CatalogSchema::STATEMENTS) {
        if (statement.starts_with("CREATE TABLE")) connection->execute(statement);
    }

    std::vector<WordRow> words;
    std::map<std::pair<std::string, std::string>, int64_t> groups;
    int64_t id = 0;
    connection->transaction(data::db::TransactionMode::Exclusive, [&] {
        data::db::Statement insert = connection->prepare(INSERT_GAME, {"catalog_games"});
        for (const ManifestEntry& entry : manifest) {
            const std::vector<CatalogRow> rows =
                CatalogSource::readPlatform(sourceFolder / entry.platform, entry);
            report.rowsPerPlatform.emplace_back(entry.platform, rows.size());
            for (const CatalogRow& row : rows) {
                insertGame(insert, ++id, row);
                const domain::CatalogGame& g = row.game;
                const auto [group, added] = groups.try_emplace(
                    {g.platform, g.titleNormalized}, static_cast<int64_t>(groups.size()) + 1);
                for (std::string& word :
                     data::CatalogWordIndex::wordsOf(g.titleNormalized, row.altTitleNormalized)) {
                    words.push_back(WordRow{
                        std::move(word), id, g.platform, group->second,
                        static_cast<int64_t>(g.titleNormalized.size()),
                        data::CatalogWordIndex::releaseRank(g.noIntroName, g.region, false),
                        data::CatalogWordIndex::releaseRank(g.noIntroName, g.region, true)});
                }
            }
        }
        // In key order, so that the index's pages are filled.
        std::sort(words.begin(), words.end(), [](const WordRow& a, const WordRow& b) {
            return std::tie(a.word, a.gameId) < std::tie(b.word, b.gameId);
        });
        data::db::Statement insertWord = connection->prepare(INSERT_WORD, {"catalog_words"});
        for (const WordRow& w : words) {
            insertWord.reset();
            insertWord.bindText(1, w.word)
                .bindLong(2, w.gameId)
                .bindText(3, w.platform)
                .bindLong(4, w.groupId)
                .bindLong(5, w.keyLength)
                .bindLong(6, w.rankUsa)
                .bindLong(7, w.rankEurope);
            insertWord.run();
        }
    });
    for (const std::string_view statement : data::CatalogSchema::STATEMENTS) {
        if (!statement.starts_with("CREATE TABLE")) connection->execute(statement);
    }
    // The planner's statistics: without them it takes the platform index for the exact-title
    // lookup and reads every release of the platform.
    connection->execute("ANALYZE");
    connection->setUserVersion(data::CatalogSchema::VERSION);
    report.rows = static_cast<size_t>(id);
    report.words = words.size();
}

}  // namespace

CatalogBuildReport CatalogBuilder::build(const std::filesystem::path& sourceFolder,
                                         const std::filesystem::path& output) {
    std::filesystem::path partial = output;
    partial += ".partial";
    std::filesystem::remove(partial);
    CatalogBuildReport report;
    try {
        if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
        writeCatalog(sourceFolder, partial, report);
        std::filesystem::permissions(partial, std::filesystem::perms::owner_read
                                                  | std::filesystem::perms::owner_write
                                                  | std::filesystem::perms::group_read
                                                  | std::filesystem::perms::others_read);
        std::filesystem::rename(partial, output);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
    return report;
}

}  // namespace cartavo::tools

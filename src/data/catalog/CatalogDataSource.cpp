#include "data/catalog/CatalogDataSource.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

#include "data/catalog/CatalogStatements.h"
#include "data/catalog/IgdbMatchCheck.h"
#include "data/catalog/TitleText.h"
#include "data/db/Database.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

using domain::CatalogGame;

domain::CatalogGame readGame(const db::Statement& s) {
    CatalogGame game{
        .id = s.getLong(0),
        .platform = s.getText(1),
        .platformDisplay = s.getText(2),
        .title = s.getText(3),
        .titleNormalized = s.getText(4),
        .noIntroName = s.textOrNull(5),
        .region = s.getText(6),
        .regionRaw = s.textOrNull(7),
        .version = s.textOrNull(8),
        .revisionNumber = s.textOrNull(9),
        .releaseDate = s.textOrNull(10),
        .releaseYear = s.intOrNull(11),
        .publisher = s.textOrNull(12),
        .developer = s.textOrNull(13),
        .genres = s.textOrNull(14),
        .summary = s.textOrNull(15),
        .igdbId = s.longOrNull(16),
        .igdbCoverImageId = s.textOrNull(17),
        .igdbScreenshotImageIds = s.textOrNull(18),
        .theGamesDbId = s.longOrNull(19),
        .mediaType = s.getText(20),
    };
    return IgdbMatchCheck::screen(std::move(game));
}

// What a word of searchByWords can find. A pattern "%-w-%" over a title key wrapped in hyphens
// finds one word (letters and digits) or a sequence of them; anything else, the empty word
// included, finds nothing in a title key.
enum class WordKind : uint8_t { Nothing, Word, Sequence };

WordKind kindOf(const std::string& word) {
    if (word.empty() || word.front() == '-' || word.back() == '-') return WordKind::Nothing;
    bool hyphen = false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '-') {
            if (word[i - 1] == '-') return WordKind::Nothing;
            hyphen = true;
        } else if (!isKeyChar(static_cast<unsigned char>(c))) {
            return WordKind::Nothing;
        }
    }
    return hyphen ? WordKind::Sequence : WordKind::Word;
}

struct Hit {
    int64_t score = 0;
    int64_t group = 0;
    int64_t keyLength = 0;
    int64_t rank = 0;
};

struct Group {
    int64_t id = 0;
    Hit best;
};

}  // namespace

CatalogDataSource::CatalogDataSource(Locator locate, std::string baseSelect)
    : locate_(std::move(locate)), baseSelect_(std::move(baseSelect)) {
    CatalogStatements::requireFromLine(baseSelect_);
}

CatalogDataSource::~CatalogDataSource() = default;

db::Database* CatalogDataSource::connectionOrNull() {
    if (openAttempted_.load(std::memory_order_acquire)) return database_.get();
    std::lock_guard guard(openLock_);
    if (openAttempted_.load(std::memory_order_relaxed)) return database_.get();
    std::unique_ptr<db::Database> opened;
    try {
        if (const auto file = locate_ ? locate_() : std::nullopt) {
            // Opening reads nothing: a file that is there but damaged fails each query instead.
            (void)db::Connection::open(*file, db::OpenMode::ReadOnly);
            opened = std::make_unique<db::Database>(
                db::Database::Options{.file = *file, .mode = db::OpenMode::ReadOnly});
        }
    } catch (const std::exception&) {
        // No catalog this run: every query answers empty.
        opened.reset();
    }
    database_ = std::move(opened);
    openAttempted_.store(true, std::memory_order_release);
    return database_.get();
}

std::vector<CatalogGame> CatalogDataSource::readGames(db::Statement& statement) const {
    std::vector<CatalogGame> games;
    while (statement.step()) games.push_back(readGame(statement));
    return games;
}

const std::vector<std::string_view>& CatalogDataSource::nonRetailMarkers() {
    static const std::vector<std::string_view> markers{
        "(beta",          "(proto",           "(demo",
        "(sample",        "(debug",           "(kiosk",
        "(lodgenet",      "(pirate",          "(unl)",
        "(hack",          "(virtual console", "(gamecube)",
        "(switch online", "classic mini",     "(aftermarket",
        "(program)"};
    return markers;
}

bool CatalogDataSource::isNonRetail(const CatalogGame& game) {
    if (!game.noIntroName) return false;
    const std::string lower = util::lowercase(*game.noIntroName);
    return std::any_of(
        nonRetailMarkers().begin(), nonRetailMarkers().end(),
        [&](std::string_view marker) { return lower.find(marker) != std::string::npos; });
}

int32_t CatalogDataSource::preferredRegionRank(std::string_view region,
                                               const std::optional<std::string>& preferred) {
    if (preferred) {
        if (region == *preferred) return 0;
        for (const std::string& part : splitOn(region, '-')) {
            if (part == *preferred) return 0;
        }
    }
    return region == "world" ? 1 : 2;
}

std::optional<CatalogGame> CatalogDataSource::findByPlatformAndTitle(
    const std::string& platform, const std::string& titleKey,
    const std::optional<std::string>& preferredRegion) {
    db::Database* database = connectionOrNull();
    if (database == nullptr) return std::nullopt;
    const std::string sql = CatalogStatements::byPlatformAndTitle(baseSelect_);
    std::vector<CatalogGame> rows = database->read([&](db::Connection& c) {
        db::Statement statement = c.prepare(sql);
        statement.bindText(1, platform).bindText(2, titleKey).bindText(3, titleKey);
        return readGames(statement);
    });
    std::optional<CatalogGame> best;
    std::pair<int32_t, int64_t> bestValue{0, 0};
    for (CatalogGame& row : rows) {
        const std::pair<int32_t, int64_t> value{
            (isNonRetail(row) ? 10 : 0) + preferredRegionRank(row.region, preferredRegion), row.id};
        if (!best || value < bestValue) {
            bestValue = value;
            best = std::move(row);
        }
    }
    return best;
}

std::vector<CatalogGame> CatalogDataSource::searchByWords(
    const std::vector<std::string>& words, const std::string& preferredRegion,
    const std::optional<std::string>& platform, int32_t limit) {
    if (words.empty()) return {};
    // Each word as LIKE sees it (ASCII letter case ignored), and how often it counts.
    std::map<std::string, int64_t> plain;
    std::map<std::string, int64_t> sequences;
    for (const std::string& word : words) {
        std::string lower = lowerAscii(word);
        const WordKind kind = kindOf(lower);
        if (kind == WordKind::Word) ++plain[std::move(lower)];
        if (kind == WordKind::Sequence) ++sequences[std::move(lower)];
    }
    if (plain.empty() && sequences.empty()) return {};
    db::Database* database = connectionOrNull();
    if (database == nullptr) return {};

    return database->read([&](db::Connection& c) {
        std::unordered_map<int64_t, Hit> hits;
        auto collect = [&](const CatalogStatements::Built& built, auto countOf) {
            db::Statement statement = c.prepare(built.sql);
            built.bindTo(statement);
            while (statement.step()) {
                Hit& hit = hits[statement.getLong(0)];
                hit.score += countOf(statement);
                hit.group = statement.getLong(2);
                hit.keyLength = statement.getLong(3);
                hit.rank = statement.getLong(4);
            }
        };
        std::vector<std::string> batch;
        for (auto it = plain.begin(); it != plain.end();) {
            batch.clear();
            while (it != plain.end() && batch.size() < CatalogStatements::MAX_BOUND_WORDS) {
                batch.push_back((it++)->first);
            }
            collect(CatalogStatements::wordHits(batch, preferredRegion, platform),
                    [&](const db::Statement& s) { return plain.at(s.getText(1)); });
        }
        for (const auto& [sequence, count] : sequences) {
            collect(CatalogStatements::sequenceHits(sequence, preferredRegion, platform),
                    [count = count](const db::Statement&) { return count; });
        }

        // One release per platform and title key: the best release rank, then the lowest id.
        std::unordered_map<int64_t, Group> groups;
        for (const auto& [id, hit] : hits) {
            auto [it, added] = groups.try_emplace(hit.group, Group{id, hit});
            Group& group = it->second;
            if (!added && std::pair(hit.rank, id) < std::pair(group.best.rank, group.id)) {
                group = Group{id, hit};
            }
        }
        std::vector<Group> ordered;
        ordered.reserve(groups.size());
        for (auto& [key, group] : groups) ordered.push_back(group);
        std::sort(ordered.begin(), ordered.end(), [](const Group& a, const Group& b) {
            if (a.best.score != b.best.score) return a.best.score > b.best.score;
            if (a.best.keyLength != b.best.keyLength) return a.best.keyLength < b.best.keyLength;
            return a.id < b.id;
        });
        if (limit >= 0 && ordered.size() > static_cast<size_t>(limit)) {
            ordered.resize(static_cast<size_t>(limit));
        }
        std::vector<int64_t> ids;
        ids.reserve(ordered.size());
        for (const Group& group : ordered) ids.push_back(group.id);
        return gamesById(*database, ids);
    });
}

std::vector<CatalogGame> CatalogDataSource::gamesById(db::Database& database,
                                                      const std::vector<int64_t>& ids) const {
    std::unordered_map<int64_t, CatalogGame> byId;
    for (size_t start = 0; start < ids.size(); start += CatalogStatements::MAX_BOUND_WORDS) {
        const std::vector<int64_t> batch(
            ids.begin() + static_cast<std::ptrdiff_t>(start),
            ids.begin()
                + static_cast<std::ptrdiff_t>(
                    std::min(ids.size(), start + CatalogStatements::MAX_BOUND_WORDS)));
        const auto built = CatalogStatements::gamesById(baseSelect_, batch);
        database.read([&](db::Connection& c) {
            db::Statement statement = c.prepare(built.sql);
            built.bindTo(statement);
            for (CatalogGame& game : readGames(statement))
                byId.try_emplace(game.id, std::move(game));
        });
    }
    std::vector<CatalogGame> games;
    games.reserve(ids.size());
    for (const int64_t id : ids) {
        const auto it = byId.find(id);
        if (it == byId.end()) {
            throw db::SqliteException(
                "catalog_words names release " + std::to_string(id) + ", which catalog_games lacks",
                SQLITE_CORRUPT);
        }
        games.push_back(std::move(it->second));
    }
    return games;
}

std::vector<CatalogGame> CatalogDataSource::searchTitles(const CatalogLookup::Query& query,
                                                         const std::string& preferredRegion,
                                                         const std::optional<std::string>& platform,
                                                         int32_t limit) {
    if (query.words.empty()) return {};
    db::Database* database = connectionOrNull();
    if (database == nullptr) return {};
    const auto built =
        CatalogStatements::searchTitles(baseSelect_, query, preferredRegion, platform, limit);
    if (!built) return {};
    return database->read([&](db::Connection& c) {
        db::Statement statement = c.prepare(built->sql);
        built->bindTo(statement);
        return readGames(statement);
    });
}

std::vector<CatalogDataSource::Platform> CatalogDataSource::distinctPlatforms() {
    db::Database* database = connectionOrNull();
    if (database == nullptr) return {};
    return database->read([&](db::Connection& c) {
        db::Statement statement = c.prepare(CatalogStatements::DISTINCT_PLATFORMS);
        std::vector<Platform> platforms;
        while (statement.step()) platforms.emplace_back(statement.getText(0), statement.getText(1));
        return platforms;
    });
}

}  // namespace cartavo::data

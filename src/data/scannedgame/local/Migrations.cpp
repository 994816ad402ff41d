#include "data/scannedgame/local/Migrations.h"

#include <tuple>
#include <vector>

#include "data/db/Connection.h"
#include "data/own/local/EpochDay.h"
#include "data/scannedgame/local/AppSchema.h"
#include "domain/model/ItemCondition.h"
#include "util/AppLog.h"

namespace cartavo::data {
namespace {

constexpr std::string_view TAG = "Migrations";
constexpr std::string_view UNKNOWN_GAME_TITLE = "Unknown game";

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool isSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+'
           || c == '-' || c == '.';
}

// The host of an address: after "scheme://" or "//", else (no scheme) the text before the first
// "/"; without user information and port.
std::string_view hostOf(std::string_view url) {
    std::string_view rest = url;
    const size_t colon = url.find(':');
    const size_t firstSeparator = url.find_first_of("/?#");
    if (colon != std::string_view::npos && colon > 0 && colon < firstSeparator
        && url.substr(colon + 1, 2) == "//") {
        bool scheme = true;
        for (size_t i = 0; i < colon; ++i) scheme = scheme && isSchemeChar(url[i]);
        if (!scheme) return {};
        rest = url.substr(colon + 3);
    } else if (url.starts_with("//")) {
        rest = url.substr(2);
    }
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    if (const size_t port = authority.rfind(':'); port != std::string_view::npos) {
        authority = authority.substr(0, port);
    }
    return authority;
}

void run(db::Connection& c, std::initializer_list<std::string_view> statements) {
    for (const auto sql : statements) c.execute(sql);
}

std::vector<OwnedGameV7> readOwnedGames(db::Connection& c) {
    auto q = c.prepare(
        "SELECT o.igdbGameId, o.platformId, o.title, o.coverUrl, o.addedAtEpochMillis, "
        "o.platformName,\n"
        "o.valueCents, o.valueCondition, o.valuedAt, s.id, s.imageUri, s.region, s.barcode\n"
        "FROM owned_games o LEFT JOIN scanned_games s ON s.id = o.scannedGameId\n"
        "ORDER BY o.addedAtEpochMillis");
    std::vector<OwnedGameV7> games;
    while (q.step()) {
        // Some earlier build left these columns nullable. Such a row is carried with the value
        // that means "unknown" rather than refusing the whole collection: no IGDB game or
        // platform (ids below 1 are none), "Unknown game", added at the epoch (the oldest).
        const std::optional<int64_t> igdbGameId = q.longOrNull(0);
        const std::optional<int64_t> platformId = q.longOrNull(1);
        const std::optional<std::string> title = q.textOrNull(2);
        const std::optional<int64_t> addedAt = q.longOrNull(4);
        std::string missing;
        for (const auto& [absent, column] :
             {std::pair{!igdbGameId, "igdbGameId"}, std::pair{!platformId, "platformId"},
              std::pair{!title, "title"}, std::pair{!addedAt, "addedAtEpochMillis"}}) {
            if (absent) missing += missing.empty() ? column : std::string(", ") + column;
        }
        if (!missing.empty()) {
            util::AppLog::log(TAG, [&] {
                return "a legacy owned game without " + missing + " is kept with defaults";
            });
        }
        games.push_back({.igdbGameId = igdbGameId.value_or(0),
                         .platformId = platformId.value_or(0),
                         .title = title.value_or(std::string(UNKNOWN_GAME_TITLE)),
                         .coverUrl = q.textOrNull(3),
                         .addedAtEpochMillis = addedAt.value_or(0),
                         .platformName = q.textOrNull(5),
                         .valueCents = q.longOrNull(6),
                         .valueCondition = q.textOrNull(7),
                         .valuedAt = q.longOrNull(8),
                         .scannedGameId = q.longOrNull(9),
                         .imageUri = q.textOrNull(10),
                         .region = q.textOrNull(11),
                         .barcode = q.textOrNull(12)});
    }
    return games;
}

}  // namespace

std::optional<std::string> coverImageIdOf(const std::optional<std::string>& url) {
    if (!url || !equalsIgnoringCase(hostOf(*url), IGDB_IMAGE_HOST)) return std::nullopt;
    std::string_view name = *url;
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) {
        name = name.substr(slash + 1);
    }
    name = name.substr(0, name.find('.'));
    if (isBlank(name)) return std::nullopt;
    return std::string(name);
}

std::string ownedConditionOf(const std::optional<std::string>& valueCondition) {
    if (!valueCondition) return std::string(domain::nameOf(domain::ItemCondition::LOOSE));
    std::string_view text = *valueCondition;
    const size_t start = text.find_first_not_of(" \t\n\r\f\v");
    const size_t end = text.find_last_not_of(" \t\n\r\f\v");
    const std::string_view trimmed =
        start == std::string_view::npos ? std::string_view() : text.substr(start, end - start + 1);
    for (const auto condition : domain::entries<domain::ItemCondition>) {
        if (equalsIgnoringCase(trimmed, domain::nameOf(condition))) {
            return std::string(domain::nameOf(condition));
        }
    }
    return *valueCondition;
}

namespace migration {

void to3(db::Connection& c, const MigrationContext& /*context*/) {
    run(c, {"ALTER TABLE scanned_games ADD COLUMN priceSnapshotCents INTEGER",
            "ALTER TABLE scanned_games ADD COLUMN priceSnapshotCondition TEXT",
            "ALTER TABLE scanned_games ADD COLUMN pricedAt INTEGER"});
}

void to4(db::Connection& c, const MigrationContext& /*context*/) {
    run(c, {"ALTER TABLE scanned_games ADD COLUMN alternativesJson TEXT",
            "ALTER TABLE scanned_games ADD COLUMN detectedCondition TEXT"});
}

void to5(db::Connection& c, const MigrationContext& /*context*/) {
    run(c, {"ALTER TABLE scanned_games ADD COLUMN barcode TEXT"});
}

void to6(db::Connection& c, const MigrationContext& /*context*/) {
    run(c, {"ALTER TABLE owned_games ADD COLUMN platformName TEXT",
            "ALTER TABLE owned_games ADD COLUMN valueCents INTEGER",
            "ALTER TABLE owned_games ADD COLUMN valueCondition TEXT",
            "ALTER TABLE owned_games ADD COLUMN valuedAt INTEGER",
            "ALTER TABLE owned_games ADD COLUMN scannedGameId INTEGER"});
}

void to7(db::Connection& c, const MigrationContext& /*context*/) {
    run(c, {"ALTER TABLE scanned_games ADD COLUMN verifiedByUser INTEGER NOT NULL DEFAULT 0"});
}

void to8(db::Connection& c, const MigrationContext& context) {
    run(c, {"CREATE TABLE IF NOT EXISTS `owned_items` (`id` INTEGER PRIMARY KEY AUTOINCREMENT "
            "NOT NULL, `title` TEXT NOT NULL, `platform` TEXT NOT NULL, `platformKey` TEXT, "
            "`region` TEXT, `condition` TEXT NOT NULL, `quantity` INTEGER NOT NULL, "
            "`pricePaidCents` INTEGER, `notes` TEXT, `scannedGameId` INTEGER, "
            "`photoFileName` TEXT, `igdbId` INTEGER, `coverImageId` TEXT, `barcode` TEXT, "
            "`valueCents` INTEGER, `valuedAt` INTEGER, `addedAt` INTEGER NOT NULL)",
            "CREATE INDEX IF NOT EXISTS `index_owned_items_scannedGameId` ON `owned_items` "
            "(`scannedGameId`)"});
    const std::vector<OwnedGameV7> games = readOwnedGames(c);
    auto insert = c.prepare(
        "INSERT INTO owned_items (title, platform, platformKey, region, condition, quantity, "
        "scannedGameId, photoFileName, igdbId, coverImageId, barcode, valueCents, valuedAt, "
        "addedAt) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
        {OWNED_ITEMS});
    for (const OwnedGameV7& game : games) {
        const std::optional<IgdbConsole> console = context.platforms.igdbConsole(game.platformId);
        std::string platform = "Unknown console";
        if (game.platformName && !isBlank(*game.platformName)) {
            platform = *game.platformName;
        } else if (console) {
            platform = console->name;
        }
        std::optional<std::string> platformKey = context.platforms.keyOf(platform);
        if (!platformKey && console) platformKey = console->key;
        insert.bindText(1, game.title)
            .bindText(2, platform)
            .bindTextOrNull(3, platformKey)
            .bindTextOrNull(4, game.region)
            .bindText(5, ownedConditionOf(game.valueCondition))
            .bindLongOrNull(6, game.scannedGameId)
            .bindTextOrNull(7, game.imageUri)
            .bindLongOrNull(8, game.igdbGameId >= 1 ? std::optional(game.igdbGameId) : std::nullopt)
            .bindTextOrNull(9, coverImageIdOf(game.coverUrl))
            .bindTextOrNull(10, game.barcode)
            .bindLongOrNull(11, game.valueCents)
            .bindLongOrNull(12, game.valuedAt)
            .bindLong(13, game.addedAtEpochMillis);
        insert.run();
        insert.reset();
        insert.clearBindings();
    }
    c.execute("DROP TABLE owned_games");
}

void to9(db::Connection& c, const MigrationContext& context) {
    c.execute(
        "CREATE TABLE IF NOT EXISTS `owned_value_history` (`ownedItemId` INTEGER NOT NULL, "
        "`day` INTEGER NOT NULL, `valueCents` INTEGER NOT NULL, `valuedAt` INTEGER NOT NULL, "
        "PRIMARY KEY(`ownedItemId`, `day`))");
    std::vector<std::tuple<int64_t, int64_t, int64_t>> values;
    {
        auto q = c.prepare(
            "SELECT id, valueCents, valuedAt FROM owned_items "
            "WHERE valueCents IS NOT NULL AND valuedAt IS NOT NULL");
        while (q.step()) values.emplace_back(q.getLong(0), q.getLong(1), q.getLong(2));
    }
    const util::TimeZone zone = context.timeZones.current();
    auto insert = c.prepare(
        "INSERT OR REPLACE INTO owned_value_history (ownedItemId, day, valueCents, valuedAt) "
        "VALUES (?, ?, ?, ?)",
        {OWNED_VALUE_HISTORY});
    for (const auto& [id, cents, valuedAt] : values) {
        insert.bindLong(1, id)
            .bindLong(2, epochDay(valuedAt, zone))
            .bindLong(3, cents)
            .bindLong(4, valuedAt);
        insert.run();
        insert.reset();
        insert.clearBindings();
    }
}

void to10(db::Connection& c, const MigrationContext& /*context*/) {
    run(c, {"ALTER TABLE owned_items ADD COLUMN valueCurrency TEXT NOT NULL DEFAULT 'USD'",
            "ALTER TABLE owned_items ADD COLUMN pricePaidCurrency TEXT NOT NULL DEFAULT 'USD'",
            "ALTER TABLE owned_value_history ADD COLUMN currency TEXT NOT NULL DEFAULT 'USD'",
            "ALTER TABLE scanned_games ADD COLUMN priceSnapshotCurrency TEXT NOT NULL DEFAULT "
            "'USD'"});
}

}  // namespace migration
}  // namespace cartavo::data

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/scannedgame/local/LegacyPlatforms.h"
#include "util/time/TimeZone.h"

namespace cartavo::data {

namespace db {
class Connection;
}

/// What the migrations read besides the file: the device's time zone (history days) and the
/// platform names of legacy owned games.
struct MigrationContext {
    const util::TimeZoneProvider& timeZones;
    const LegacyPlatforms& platforms;
};

/// One step of the schema from `startVersion` to `endVersion`. `migrate` runs its statements on
/// the connection inside the opening's transaction and throws the SqliteException of the first
/// that fails; the opening then rolls everything back.
struct Migration {
    int startVersion;
    int endVersion;
    void (*migrate)(db::Connection& connection, const MigrationContext& context);
};

namespace migration {
void to3(db::Connection& c, const MigrationContext& context);
void to4(db::Connection& c, const MigrationContext& context);
void to5(db::Connection& c, const MigrationContext& context);
void to6(db::Connection& c, const MigrationContext& context);
void to7(db::Connection& c, const MigrationContext& context);
void to8(db::Connection& c, const MigrationContext& context);
void to9(db::Connection& c, const MigrationContext& context);
void to10(db::Connection& c, const MigrationContext& context);
}  // namespace migration

inline constexpr Migration MIGRATION_2_3{2, 3, &migration::to3};
inline constexpr Migration MIGRATION_3_4{3, 4, &migration::to4};
inline constexpr Migration MIGRATION_4_5{4, 5, &migration::to5};
inline constexpr Migration MIGRATION_5_6{5, 6, &migration::to6};
inline constexpr Migration MIGRATION_6_7{6, 7, &migration::to7};
/// Replaces the legacy `owned_games` by `owned_items`, taking photo, region and barcode from
/// the linked scan.
inline constexpr Migration MIGRATION_7_8{7, 8, &migration::to8};
/// Starts the daily value history with one point per valued item.
inline constexpr Migration MIGRATION_8_9{8, 9, &migration::to9};
/// Adds a currency beside every amount; what was stored before is US dollars.
inline constexpr Migration MIGRATION_9_10{9, 10, &migration::to10};

/// Every step, in version order.
inline constexpr std::array<Migration, 8> ALL_MIGRATIONS{
    MIGRATION_2_3, MIGRATION_3_4, MIGRATION_4_5, MIGRATION_5_6,
    MIGRATION_6_7, MIGRATION_7_8, MIGRATION_8_9, MIGRATION_9_10,
};

/// The host of IGDB's image service, the only host whose cover addresses name a cover id.
inline constexpr std::string_view IGDB_IMAGE_HOST = "images.igdb.com";

/// One legacy owned game joined with its scan, as the step from version 7 reads it.
struct OwnedGameV7 {
    int64_t igdbGameId = 0;
    int64_t platformId = 0;
    std::string title;
    std::optional<std::string> coverUrl;
    int64_t addedAtEpochMillis = 0;
    std::optional<std::string> platformName;
    std::optional<int64_t> valueCents;
    std::optional<std::string> valueCondition;
    std::optional<int64_t> valuedAt;
    /// The joined scan's: none when the link pointed to no scan.
    std::optional<int64_t> scannedGameId;
    std::optional<std::string> imageUri;
    std::optional<std::string> region;
    std::optional<std::string> barcode;
};

/// The IGDB cover id of a legacy cover address: the file name without its extension, and only
/// for an address whose host is IGDB's image service (letter case ignored). None otherwise, and
/// for an empty id.
[[nodiscard]] std::optional<std::string> coverImageIdOf(const std::optional<std::string>& url);

/// The condition of a legacy owned game: the ItemCondition entry its text names, whatever the
/// letter case and surrounding blanks ("cib" is CIB), LOOSE when there is none, and any other
/// text kept as it was.
[[nodiscard]] std::string ownedConditionOf(const std::optional<std::string>& valueCondition);

}  // namespace cartavo::data

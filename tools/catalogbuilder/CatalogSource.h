#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "domain/model/CatalogGame.h"

namespace cartavo::tools {

/// One platform of the catalog's source: a row of `manifest.tsv`.
struct ManifestEntry {
    /// The platform key ("nes"), also the name of the platform's folder.
    std::string platform;
    /// The name of the source list ("Nintendo - Nintendo Entertainment System").
    std::string list;
    /// The medium of its releases ("cartridge", "disc").
    std::string media;
    /// The list files in the folder: "releases.dat" and side lists such as "releaseyear.dat".
    std::vector<std::string> files;
};

/// One release as the catalog stores it: a catalog_games row without its id.
struct CatalogRow {
    domain::CatalogGame game;
    std::optional<std::string> altTitleNormalized;
};

/// The catalog's source: `manifest.tsv` (a header line, then one line per platform: key, list
/// name, medium, files separated by blanks, the columns separated by tabs) and a folder per
/// platform of clrmamepro DAT files, plain or gzip-compressed (`releases.dat` or
/// `releases.dat.gz`).
///
/// Errors: DatError for a missing or unreadable file, a malformed line or list.
struct CatalogSource {
    [[nodiscard]] static std::vector<ManifestEntry> readManifest(const std::filesystem::path& file);

    /// The rows of one platform, in the order of its release list: one per release name, where
    /// a release's name is the list's name with the flags its rom names add (see
    /// ReleaseName::withRomFlags), so dumps of one listed name that their rom names tell apart
    /// are rows of their own, and a name listed twice (a headered and a headerless dump, the
    /// tracks of a disc) is one. No row for an "(Alt)" dump of a listed release. The publishers,
    /// developers and genres of the side lists are joined on a rom's crc (or, for side entries
    /// without one, on the serial); the release date is the one the release list gives
    /// (`releaseyear`, `releasemonth`, `releaseday`), else the side lists' year and month.
    [[nodiscard]] static std::vector<CatalogRow> readPlatform(const std::filesystem::path& folder,
                                                              const ManifestEntry& entry);

    /// The display name of a platform key: the IGDB console name, else the list name.
    [[nodiscard]] static std::string displayName(const ManifestEntry& entry);
};

}  // namespace cartavo::tools

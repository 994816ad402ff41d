#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cartavo::domain {

/// One release of the offline catalog of known games.
struct CatalogGame {
    /// Catalog row identifier.
    int64_t id = 0;
    /// Platform key.
    std::string platform;
    std::string platformDisplay;
    std::string title;
    /// The normalised title key used for matching.
    std::string titleNormalized;
    /// Full release name in the No-Intro convention, with region and status tags.
    std::optional<std::string> noIntroName;
    /// Region key of the release, lower case.
    std::string region;
    /// Region as the source gives it.
    std::optional<std::string> regionRaw;
    std::optional<std::string> version;
    std::optional<std::string> revisionNumber;
    std::optional<std::string> releaseDate;
    std::optional<int32_t> releaseYear;
    std::optional<std::string> publisher;
    std::optional<std::string> developer;
    /// Comma-separated.
    std::optional<std::string> genres;
    std::optional<std::string> summary;
    std::optional<int64_t> igdbId;
    std::optional<std::string> igdbCoverImageId;
    /// IGDB image identifiers of screenshots, in one text.
    std::optional<std::string> igdbScreenshotImageIds;
    std::optional<int64_t> theGamesDbId;
    /// Medium of the release, as the catalog names it.
    std::string mediaType;

    bool operator==(const CatalogGame&) const = default;
};

[[nodiscard]] std::string toString(const CatalogGame& g);

}  // namespace cartavo::domain

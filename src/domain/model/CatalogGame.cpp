#include "domain/model/CatalogGame.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const CatalogGame& g) {
    return util::RecordText("CatalogGame")
        .add("id", g.id)
        .add("platform", g.platform)
        .add("platformDisplay", g.platformDisplay)
        .add("title", g.title)
        .add("titleNormalized", g.titleNormalized)
        .add("noIntroName", g.noIntroName)
        .add("region", g.region)
        .add("regionRaw", g.regionRaw)
        .add("version", g.version)
        .add("revisionNumber", g.revisionNumber)
        .add("releaseDate", g.releaseDate)
        .add("releaseYear", g.releaseYear)
        .add("publisher", g.publisher)
        .add("developer", g.developer)
        .add("genres", g.genres)
        .add("summary", g.summary)
        .add("igdbId", g.igdbId)
        .add("igdbCoverImageId", g.igdbCoverImageId)
        .add("igdbScreenshotImageIds", g.igdbScreenshotImageIds)
        .add("theGamesDbId", g.theGamesDbId)
        .add("mediaType", g.mediaType)
        .str();
}

}  // namespace cartavo::domain

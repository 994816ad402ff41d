/*
 * Builds the text form of a search hit by handing each field, with its name, to a RecordText in
 * the struct's declaration order.
 */
#include "domain/model/LookupResult.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const LookupResult& r) {
    return util::RecordText("LookupResult")
        .add("title", r.title)
        .add("platformKey", r.platformKey)
        .add("platformName", r.platformName)
        .add("releaseYear", r.releaseYear)
        .add("region", r.region)
        .add("igdbId", r.igdbId)
        .add("coverImageId", r.coverImageId)
        .str();
}

}  // namespace cartavo::domain

/*
 * Builds the text form of an identified title, field by field, in the order the struct declares
 * its data members.
 */
#include "domain/model/RecognizedGame.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {

std::string toString(const RecognizedGame& g) {
    return util::RecordText("RecognizedGame")
        .add("title", g.title)
        .add("platform", g.platform)
        .add("region", g.region)
        .add("releaseYear", g.releaseYear)
        .add("confidence", g.confidence)
        .str();
}

}  // namespace cartavo::domain

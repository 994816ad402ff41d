#include "data/recognition/dto/RecognitionJson.h"

#include "util/text/TextForm.h"

namespace cartavo::data {

std::string toString(const CandidateJson& c) {
    return util::RecordText("CandidateJson")
        .add("title", c.title)
        .add("platform", c.platform)
        .add("region", c.region)
        .add("releaseYear", c.releaseYear)
        .add("confidence", c.confidence)
        .str();
}

std::string toString(const RecognitionJson& r) {
    return util::RecordText("RecognitionJson")
        .add("candidates", r.candidates)
        .add("condition", r.condition)
        .add("labelCode", r.labelCode)
        .add("notFound", r.notFound)
        .add("title", r.title)
        .add("platform", r.platform)
        .add("region", r.region)
        .add("releaseYear", r.releaseYear)
        .add("confidence", r.confidence)
        .str();
}

}  // namespace cartavo::data

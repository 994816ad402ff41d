#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// One candidate game of a model answer. Every member is optional in the JSON.
struct CandidateJson {
    std::string title;
    /// The console as the model names it.
    std::string platform;
    std::optional<std::string> region;
    std::optional<int32_t> releaseYear;
    /// Meant as 0 to 1; the parse clamps it.
    float confidence = 0.0f;

    bool operator==(const CandidateJson&) const = default;
};

/// The model answer: the JSON document every vision-language model is asked for. The five
/// top-level game members are the single-candidate form, read only when "candidates" is empty.
struct RecognitionJson {
    std::vector<CandidateJson> candidates;
    std::optional<std::string> condition;
    std::optional<std::string> labelCode;
    bool notFound = false;
    std::string title;
    std::string platform;
    std::optional<std::string> region;
    std::optional<int32_t> releaseYear;
    float confidence = 0.0f;

    bool operator==(const RecognitionJson&) const = default;
};

constexpr auto jsonFields(util::JsonTag<CandidateJson> /*unused*/) {
    using R = CandidateJson;
    return util::json::fields(
        util::json::field("title", &R::title), util::json::field("platform", &R::platform),
        util::json::field("region", &R::region), util::json::field("releaseYear", &R::releaseYear),
        util::json::field("confidence", &R::confidence));
}

constexpr auto jsonFields(util::JsonTag<RecognitionJson> /*unused*/) {
    using R = RecognitionJson;
    return util::json::fields(
        util::json::field("candidates", &R::candidates),
        util::json::field("condition", &R::condition),
        util::json::field("labelCode", &R::labelCode), util::json::field("notFound", &R::notFound),
        util::json::field("title", &R::title), util::json::field("platform", &R::platform),
        util::json::field("region", &R::region), util::json::field("releaseYear", &R::releaseYear),
        util::json::field("confidence", &R::confidence));
}

/// "CandidateJson(title=..., platform=..., region=null, releaseYear=1995, confidence=0.9)".
[[nodiscard]] std::string toString(const CandidateJson& c);
/// "RecognitionJson(candidates=[...], condition=..., labelCode=..., notFound=false, title=...,
/// platform=..., region=..., releaseYear=..., confidence=...)".
[[nodiscard]] std::string toString(const RecognitionJson& r);

}  // namespace cartavo::data

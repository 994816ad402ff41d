#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/model/RecognizedGame.h"
#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// One other candidate game of a scan, as the `alternativesJson` column of `scanned_games` keeps
/// it: a JSON array of these objects, written compact with absent and default members left out.
struct AlternativeRecord {
    std::string title;
    std::string platform;
    std::optional<std::string> region;
    std::optional<int32_t> releaseYear;
    float confidence = 0.0f;

    bool operator==(const AlternativeRecord&) const = default;
};

constexpr auto jsonFields(util::JsonTag<AlternativeRecord> /*unused*/) {
    using R = AlternativeRecord;
    return util::json::fields(
        util::json::required("title", &R::title), util::json::required("platform", &R::platform),
        util::json::field("region", &R::region), util::json::field("releaseYear", &R::releaseYear),
        util::json::field("confidence", &R::confidence));
}

/// The column value for a scan's alternatives: none (SQL NULL) for an empty list, never "[]".
/// Throws util::JsonException for a confidence that is NaN or infinite.
[[nodiscard]] std::optional<std::string> alternativesJson(
    const std::vector<domain::RecognizedGame>& alternatives);

/// The alternatives a column value holds, in array order. NULL, empty or blank text gives none,
/// and so does text that is not such an array as a whole (not JSON, another type, an object
/// without "title" or "platform"): the whole list goes, not only the faulty entry. Never throws.
[[nodiscard]] std::vector<domain::RecognizedGame> alternativesFrom(
    const std::optional<std::string>& json);

}  // namespace cartavo::data

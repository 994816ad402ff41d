#include "data/scannedgame/mapper/AlternativeRecord.h"

#include <algorithm>

#include "util/json/AppJson.h"

namespace cartavo::data {
namespace {

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
}

}  // namespace

std::optional<std::string> alternativesJson(
    const std::vector<domain::RecognizedGame>& alternatives) {
    if (alternatives.empty()) return std::nullopt;
    std::vector<AlternativeRecord> records;
    records.reserve(alternatives.size());
    for (const auto& game : alternatives) {
        records.push_back({.title = game.title,
                           .platform = game.platform,
                           .region = game.region,
                           .releaseYear = game.releaseYear,
                           .confidence = game.confidence});
    }
    return util::AppJson::encode(records);
}

std::vector<domain::RecognizedGame> alternativesFrom(const std::optional<std::string>& json) {
    if (!json || isBlank(*json)) return {};
    std::vector<AlternativeRecord> records;
    try {
        records = util::AppJson::decode<std::vector<AlternativeRecord>>(*json);
    } catch (const util::JsonException&) {
        return {};
    }
    std::vector<domain::RecognizedGame> games;
    games.reserve(records.size());
    for (auto& r : records) {
        games.push_back({.title = std::move(r.title),
                         .platform = std::move(r.platform),
                         .region = std::move(r.region),
                         .releaseYear = r.releaseYear,
                         .confidence = r.confidence});
    }
    return games;
}

}  // namespace cartavo::data

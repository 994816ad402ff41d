#include "data/recognition/mapper/RecognitionMapper.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/network/LogExcerpt.h"
#include "data/recognition/dto/RecognitionJson.h"
#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/json/AppJson.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

constexpr std::string_view TAG = "RecognitionMapper";
constexpr std::size_t MAX_GAMES = 3;

std::optional<domain::ItemCondition> conditionOf(const std::optional<std::string>& word) {
    if (!word) return std::nullopt;
    const std::string w = util::lowercase(util::trim(*word));
    if (w == "loose") return domain::ItemCondition::LOOSE;
    if (w == "cib" || w == "complete" || w == "boxed") return domain::ItemCondition::CIB;
    if (w == "new" || w == "sealed") return domain::ItemCondition::NEW;
    return std::nullopt;
}

std::optional<std::string> nonBlankTrimmed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string_view trimmed = util::trim(*text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

domain::RecognizedGame gameOf(const CandidateJson& c) {
    const std::string_view platform = util::trim(c.platform);
    // NaN cannot come out of the reader; the clamp alone keeps the range.
    return domain::RecognizedGame{
        .title = std::string(util::trim(c.title)),
        .platform = platform.empty() ? std::string("Unknown") : std::string(platform),
        .region = nonBlankTrimmed(c.region),
        .releaseYear = c.releaseYear,
        .confidence = std::clamp(c.confidence, 0.0f, 1.0f),
    };
}

domain::RecognitionResult unreadable(std::string_view why) {
    util::AppLog::log(TAG, [&] { return "JSON decode failed: " + logExcerpt(why); });
    return domain::Failed{
        std::string(i18n::Strings::instance().current().messages().unreadableModelAnswer())};
}

}  // namespace

domain::RecognitionResult parseRecognizedGameJson(std::string_view text) {
    RecognitionJson answer;
    if (text.size() > MAX_MODEL_ANSWER_BYTES) {
        return unreadable("an answer of " + std::to_string(text.size())
                          + " bytes is longer than the limit of "
                          + std::to_string(MAX_MODEL_ANSWER_BYTES));
    }
    try {
        answer = util::AppJson::decode<RecognitionJson>(text);
    } catch (const std::exception& e) {
        // Any decoding failure, whatever its kind, is an answer the system cannot read.
        return unreadable(e.what());
    }
    util::AppLog::log(TAG, [&] { return "parsed=" + logExcerpt(toString(answer)); });

    std::vector<CandidateJson> raw = std::move(answer.candidates);
    if (raw.empty()) {
        raw.push_back(CandidateJson{answer.title, answer.platform, answer.region,
                                    answer.releaseYear, answer.confidence});
    }
    std::vector<domain::RecognizedGame> games;
    std::unordered_set<std::string> keys;
    for (const CandidateJson& candidate : raw) {
        if (util::isBlank(candidate.title)) continue;
        domain::RecognizedGame game = gameOf(candidate);
        if (keys.insert(util::lowercase(game.title) + "|" + util::lowercase(game.platform))
                .second) {
            games.push_back(std::move(game));
        }
    }
    std::stable_sort(games.begin(), games.end(),
                     [](const auto& a, const auto& b) { return a.confidence > b.confidence; });
    if (games.size() > MAX_GAMES) games.resize(MAX_GAMES);

    if (answer.notFound || games.empty()) return domain::NotFound{};
    domain::RecognizedGame best = std::move(games.front());
    games.erase(games.begin());
    return domain::Identified{
        .game = std::move(best),
        .alternatives = std::move(games),
        .condition = conditionOf(answer.condition),
        .labelCode = nonBlankTrimmed(answer.labelCode),
        .barcode = std::nullopt,
        .needsProof = false,
    };
}

}  // namespace cartavo::data

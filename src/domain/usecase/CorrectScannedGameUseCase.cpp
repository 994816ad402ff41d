#include "domain/usecase/CorrectScannedGameUseCase.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "domain/usecase/TypedGame.h"
#include "util/text/Unicode.h"

namespace cartavo::domain {
namespace {

constexpr size_t MAX_ALTERNATIVES = 2;

std::string matchKey(const RecognizedGame& game) {
    return util::lowercase(util::trim(game.title)) + "|"
           + util::lowercase(util::trim(game.platform));
}

}  // namespace

void CorrectScannedGameUseCase::invoke(int64_t id, const RecognizedGame& game) const {
    std::vector<RecognizedGame> candidates;
    if (const std::optional<ScannedGame> scan = history_.getById(id)) {
        candidates.push_back(scan->recognizedGame);
        candidates.insert(candidates.end(), scan->alternatives.begin(), scan->alternatives.end());
    }
    std::vector<std::string> seen{matchKey(game)};
    std::vector<RecognizedGame> kept;
    for (RecognizedGame& candidate : candidates) {
        if (kept.size() == MAX_ALTERNATIVES) break;
        std::string key = matchKey(candidate);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(std::move(key));
        kept.push_back(std::move(candidate));
    }
    history_.update(id, game, kept);
}

void CorrectScannedGameUseCase::invoke(int64_t id, std::string_view title,
                                       std::string_view platform) const {
    invoke(id, typedGame(title, platform));
}

}  // namespace cartavo::domain

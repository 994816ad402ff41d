#include "domain/usecase/FindCoverImageUseCase.h"

#include <exception>

#include "util/AppLog.h"
#include "util/text/Unicode.h"

namespace cartavo::domain {

std::string FindCoverImageUseCase::keyOf(const RecognizedGame& game) {
    return util::lowercase(util::trim(game.platform)) + "|"
           + util::lowercase(util::trim(game.title));
}

std::optional<std::string> FindCoverImageUseCase::remembered(const RecognizedGame& game) const {
    const std::string key = keyOf(game);
    std::lock_guard lock(mutex_);
    const auto it = memory_.find(key);
    return it == memory_.end() ? std::nullopt : it->second;
}

std::optional<std::string> FindCoverImageUseCase::invoke(const RecognizedGame& game) {
    const std::string key = keyOf(game);
    {
        std::lock_guard lock(mutex_);
        if (const auto it = memory_.find(key); it != memory_.end()) return it->second;
    }
    std::optional<CatalogGame> match;
    try {
        match = repository_.findBestMatch(game);
    } catch (const std::exception& error) {
        // A passing fault of the catalog says nothing about the game: ask again next time.
        util::AppLog::log("FindCoverImage",
                          [&] { return "cover look-up failed for " + key + ": " + error.what(); });
        return std::nullopt;
    }
    std::optional<std::string> cover = match ? match->igdbCoverImageId : std::nullopt;
    std::lock_guard lock(mutex_);
    memory_.insert_or_assign(key, cover);
    return cover;
}

}  // namespace cartavo::domain

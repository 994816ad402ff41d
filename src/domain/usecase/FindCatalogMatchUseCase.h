#pragma once

#include <optional>

#include "domain/model/CatalogGame.h"
#include "domain/model/RecognizedGame.h"
#include "domain/repository/GameCatalogRepository.h"

namespace cartavo::domain {

/// The catalog release that best matches a recognised game. Blocking and cancellable; errors
/// pass through.
class FindCatalogMatchUseCase {
public:
    explicit FindCatalogMatchUseCase(GameCatalogRepository& repository) : repository_(repository) {}

    [[nodiscard]] std::optional<CatalogGame> invoke(const RecognizedGame& recognized) const {
        return repository_.findBestMatch(recognized);
    }

private:
    GameCatalogRepository& repository_;
};

}  // namespace cartavo::domain

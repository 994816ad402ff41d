#pragma once

#include <vector>

#include "domain/repository/GameCatalogRepository.h"

namespace cartavo::domain {

/// The catalog's consoles as (key, display name), ordered by display name. Blocking and
/// cancellable.
class ListConsolesUseCase {
public:
    explicit ListConsolesUseCase(GameCatalogRepository& catalog) : catalog_(catalog) {}

    [[nodiscard]] std::vector<GameCatalogRepository::Platform> invoke() const {
        return catalog_.listPlatforms();
    }

private:
    GameCatalogRepository& catalog_;
};

}  // namespace cartavo::domain

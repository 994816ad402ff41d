#pragma once

#include <vector>

#include "domain/repository/GameCatalogRepository.h"

namespace cartavo::domain {

/// The catalog's consoles as (key, display name), in the catalog's platform order. Blocking and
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

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/LookupResult.h"
#include "domain/repository/GameCatalogRepository.h"

namespace cartavo::domain {

/// Catalog search by title, optionally within one console. A blank query gives no results
/// without asking the catalog; otherwise the query is searched without its surrounding white
/// space. Blocking and cancellable.
class LookUpGamesUseCase {
public:
    explicit LookUpGamesUseCase(GameCatalogRepository& catalog) : catalog_(catalog) {}

    [[nodiscard]] std::vector<LookupResult> invoke(std::string_view query,
                                                   const std::optional<std::string>& platformKey,
                                                   int32_t limit) const;

private:
    GameCatalogRepository& catalog_;
};

}  // namespace cartavo::domain

#pragma once

#include <cstdint>
#include <optional>

#include "domain/model/ScannedGame.h"
#include "domain/repository/ScannedGameRepository.h"

namespace cartavo::domain {

/// One stored scan; none when no scan has the identifier. Blocking and cancellable.
class GetScannedGameUseCase {
public:
    explicit GetScannedGameUseCase(ScannedGameRepository& history) : history_(history) {}

    [[nodiscard]] std::optional<ScannedGame> invoke(int64_t id) const {
        return history_.getById(id);
    }

private:
    ScannedGameRepository& history_;
};

}  // namespace cartavo::domain

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "domain/repository/ScannedGameRepository.h"

namespace cartavo::domain {

/// Stores a game the user typed (typedGame): with a photo as a new scan verified by the user;
/// without one through saveTyped, which may reuse an earlier photo-less scan of the game.
/// Blocking and cancellable.
class SaveManualGameUseCase {
public:
    explicit SaveManualGameUseCase(ScannedGameRepository& history) : history_(history) {}

    /// The identifier of the stored scan.
    int64_t invoke(std::string_view title, std::string_view platform,
                   const std::optional<std::vector<uint8_t>>& photo) const;

private:
    ScannedGameRepository& history_;
};

}  // namespace cartavo::domain

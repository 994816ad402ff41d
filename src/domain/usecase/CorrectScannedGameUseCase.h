#pragma once

#include <cstdint>
#include <string_view>

#include "domain/model/RecognizedGame.h"
#include "domain/repository/ScannedGameRepository.h"

namespace cartavo::domain {

/// Replaces the game of a scan by the user's choice and keeps the superseded answers as
/// alternatives: the recognised game and its alternatives, without the new game, without
/// repeats (by trimmed, lower-cased title and platform; the first stays), at most 2. The
/// repository then clears the scan's price and marks it verified, and carries the new game over
/// to the owned items made from it. An unknown identifier is still updated, with no
/// alternatives. Blocking and cancellable.
class CorrectScannedGameUseCase {
public:
    explicit CorrectScannedGameUseCase(ScannedGameRepository& history) : history_(history) {}

    void invoke(int64_t id, const RecognizedGame& game) const;
    /// The first form with the typedGame of title and platform.
    void invoke(int64_t id, std::string_view title, std::string_view platform) const;

private:
    ScannedGameRepository& history_;
};

}  // namespace cartavo::domain

#include "domain/usecase/SaveManualGameUseCase.h"

#include "domain/usecase/TypedGame.h"

namespace cartavo::domain {

int64_t SaveManualGameUseCase::invoke(std::string_view title, std::string_view platform,
                                      const std::optional<std::vector<uint8_t>>& photo) const {
    const RecognizedGame game = typedGame(title, platform);
    if (photo) return history_.save(game, photo, {}, std::nullopt, std::nullopt, true);
    return history_.saveTyped(game);
}

}  // namespace cartavo::domain

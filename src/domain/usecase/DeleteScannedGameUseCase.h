#pragma once

#include <cstdint>

#include "domain/repository/ScannedGameRepository.h"

namespace cartavo::domain {

/// Removes a scan; owned items made from it stay without the link, and its photo goes only when
/// nothing else uses it. Blocking and cancellable.
class DeleteScannedGameUseCase {
public:
    explicit DeleteScannedGameUseCase(ScannedGameRepository& history) : history_(history) {}

    void invoke(int64_t id) const { history_.remove(id); }

private:
    ScannedGameRepository& history_;
};

}  // namespace cartavo::domain

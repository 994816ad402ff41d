#include "domain/usecase/ScanForOwnedItemUseCase.h"

#include "domain/usecase/TypedGame.h"

namespace cartavo::domain {

int64_t ScanForOwnedItemUseCase::invoke(const OwnedItem& item) const {
    if (item.scannedGameId && history_.getById(*item.scannedGameId)) return *item.scannedGameId;
    const RecognizedGame game{.title = item.title,
                              .platform = item.platform,
                              .region = item.region,
                              .confidence = USER_ENTERED_CONFIDENCE};
    const int64_t scanId = history_.save(game, std::nullopt, {}, std::nullopt, item.barcode, true);
    owned_.linkScan(item.id, scanId);
    return scanId;
}

}  // namespace cartavo::domain

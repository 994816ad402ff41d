#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/model/ItemCondition.h"
#include "domain/model/PriceSnapshot.h"
#include "domain/model/RecognizedGame.h"
#include "util/time/Instant.h"

namespace cartavo::domain {

/// One identification: the game as recognised (or corrected), when, the photo, the other
/// candidates, what was detected about the copy, and the last price found.
struct ScannedGame {
    /// Assigned by storage; unique among scans.
    int64_t id = 0;
    RecognizedGame recognizedGame;
    /// File URL of the stored photo; none for a game typed in by the user.
    std::optional<std::string> imageUri;
    /// When the scan was made (for a reused typed-in scan: when it was last entered).
    util::Instant scannedAt;
    /// None until the scan has been priced.
    std::optional<PriceSnapshot> priceSnapshot;
    std::vector<RecognizedGame> alternatives;
    std::optional<ItemCondition> detectedCondition;
    std::optional<std::string> barcode;
    /// Entered or corrected by the user rather than taken as recognised.
    bool verifiedByUser = false;

    bool operator==(const ScannedGame&) const = default;
};

/// "ScannedGame(id=..., recognizedGame=RecognizedGame(...), ...)", instants in ISO 8601.
[[nodiscard]] std::string toString(const ScannedGame& g);

}  // namespace cartavo::domain

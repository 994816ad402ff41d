#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/LookupResult.h"
#include "domain/model/LotSummary.h"
#include "domain/model/ScannedGame.h"
#include "domain/usecase/RecentScan.h"
#include "domain/usecase/RecognizeAndSaveOutcome.h"
#include "domain/usecase/ScanPrice.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {
class AwaitingPriceUseCase;
class GetScannedGameUseCase;
class IsLotRunningUseCase;
class LookUpGamesUseCase;
class ObserveActiveLotUseCase;
class ObserveRecentScansUseCase;
class PriceScanUseCase;
class RecognizeAndSaveGameUseCase;
class SaveManualGameUseCase;
class StartLotUseCase;
}  // namespace cartavo::domain

namespace cartavo::presentation {

using PhotoBytes = std::vector<uint8_t>;

/// What the scanner's view model asks of the domain, one call per use case. The blocking ones
/// (all but the three streams and startActiveLot) run on a worker thread and may throw; every one
/// honours the current task's cancellation. The composition root binds them to the use cases
/// (`of`); tests give their own, and a call nobody configured throws std::bad_function_call.
struct ScannerUseCases {
    std::function<domain::RecognizeAndSaveOutcome(const PhotoBytes& photo)> recognizeAndSaveGame;
    std::function<int64_t(std::string_view title, std::string_view platform,
                          const std::optional<PhotoBytes>& photo)>
        saveManualGame;
    std::function<util::Flow<std::optional<domain::LotSummary>>()> observeActiveLot;
    /// A plain call: stores the lot's start now.
    std::function<void()> startActiveLot;
    std::function<util::Flow<std::vector<domain::RecentScan>>()> observeRecentScans;
    std::function<std::vector<domain::LookupResult>(
        std::string_view query, const std::optional<std::string>& platformKey, int32_t limit)>
        lookUpGames;
    std::function<bool()> isLotRunning;
    std::function<std::optional<domain::ScannedGame>(int64_t id)> getScannedGame;
    std::function<std::optional<domain::ScanPrice>(const domain::ScannedGame& scan)> priceScan;
    /// The identifiers of the scans waiting for a price.
    std::function<util::Flow<std::set<int64_t>>()> awaitingPrice;
    /// The photo kept after no game was found, bounded in size; fails for a photo it cannot
    /// read, which is then not kept.
    std::function<PhotoBytes(const PhotoBytes& photo)> normalizePhoto;

    /// Binds the use cases, which must outlive every copy of the result.
    [[nodiscard]] static ScannerUseCases of(
        const domain::RecognizeAndSaveGameUseCase& recognizeAndSave,
        const domain::SaveManualGameUseCase& saveManual,
        const domain::ObserveActiveLotUseCase& observeActiveLot,
        const domain::StartLotUseCase& startLot,
        const domain::ObserveRecentScansUseCase& observeRecentScans,
        const domain::LookUpGamesUseCase& lookUpGames,
        const domain::IsLotRunningUseCase& isLotRunning,
        const domain::GetScannedGameUseCase& getScannedGame,
        const domain::PriceScanUseCase& priceScan,
        const domain::AwaitingPriceUseCase& awaitingPrice,
        std::function<PhotoBytes(const PhotoBytes&)> normalizePhoto);
};

}  // namespace cartavo::presentation

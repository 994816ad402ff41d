#include "presentation/scanner/ScannerUseCases.h"

#include "domain/usecase/AwaitingPriceUseCase.h"
#include "domain/usecase/GetScannedGameUseCase.h"
#include "domain/usecase/IsLotRunningUseCase.h"
#include "domain/usecase/LookUpGamesUseCase.h"
#include "domain/usecase/ObserveActiveLotUseCase.h"
#include "domain/usecase/ObserveRecentScansUseCase.h"
#include "domain/usecase/PriceScanUseCase.h"
#include "domain/usecase/RecognizeAndSaveGameUseCase.h"
#include "domain/usecase/SaveManualGameUseCase.h"
#include "domain/usecase/StartLotUseCase.h"

namespace cartavo::presentation {

ScannerUseCases ScannerUseCases::of(const domain::RecognizeAndSaveGameUseCase& recognizeAndSave,
                                    const domain::SaveManualGameUseCase& saveManual,
                                    const domain::ObserveActiveLotUseCase& observeActiveLot,
                                    const domain::StartLotUseCase& startLot,
                                    const domain::ObserveRecentScansUseCase& observeRecentScans,
                                    const domain::LookUpGamesUseCase& lookUpGames,
                                    const domain::IsLotRunningUseCase& isLotRunning,
                                    const domain::GetScannedGameUseCase& getScannedGame,
                                    const domain::PriceScanUseCase& priceScan,
                                    const domain::AwaitingPriceUseCase& awaitingPrice,
                                    std::function<PhotoBytes(const PhotoBytes&)> normalizePhoto) {
    ScannerUseCases u;
    u.recognizeAndSaveGame = [&recognizeAndSave](const PhotoBytes& photo) {
        return recognizeAndSave.invoke(photo);
    };
    u.saveManualGame = [&saveManual](std::string_view title, std::string_view platform,
                                     const std::optional<PhotoBytes>& photo) {
        return saveManual.invoke(title, platform, photo);
    };
    u.observeActiveLot = [&observeActiveLot] {
        return observeActiveLot.invoke();
    };
    u.startActiveLot = [&startLot] {
        startLot.invoke();
    };
    u.observeRecentScans = [&observeRecentScans] {
        return observeRecentScans.invoke();
    };
    u.lookUpGames = [&lookUpGames](std::string_view query,
                                   const std::optional<std::string>& platformKey, int32_t limit) {
        return lookUpGames.invoke(query, platformKey, limit);
    };
    u.isLotRunning = [&isLotRunning] {
        return isLotRunning.invoke();
    };
    u.getScannedGame = [&getScannedGame](int64_t id) {
        return getScannedGame.invoke(id);
    };
    u.priceScan = [&priceScan](const domain::ScannedGame& scan) {
        return priceScan.invoke(scan);
    };
    u.awaitingPrice = [&awaitingPrice] {
        return awaitingPrice.observe();
    };
    u.normalizePhoto = std::move(normalizePhoto);
    return u;
}

}  // namespace cartavo::presentation

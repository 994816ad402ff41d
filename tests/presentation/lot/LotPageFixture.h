#pragma once

// A lot page's view model over fakes of the lot's stores, on virtual time and a main loop the
// test drains.

#include <chrono>
#include <memory>
#include <vector>

#include "domain/model/ScannedGame.h"
#include "domain/usecase/FindCoverImageUseCase.h"
#include "presentation/lot/LotSummaryViewModel.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeAwaitingPriceRepository.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeLotRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {

/// The games of a lot of two unpriced NES scans.
inline std::vector<domain::ScannedGame> twoUnpricedGames() {
    return {domain::ScannedGame{.recognizedGame = {.title = "Zelda", .platform = "NES"}},
            domain::ScannedGame{.recognizedGame = {.title = "Metroid", .platform = "NES"}}};
}

/// A lot page over a running lot of `games` (scanned in order, a second after the lot started),
/// or over no lot.
struct LotPage {
    explicit LotPage(bool running = true,
                     const std::vector<domain::ScannedGame>& games = twoUnpricedGames()) {
        using namespace std::chrono_literals;
        if (running) {
            lots.startLot(time.now());
            time.advanceBy(1s);
            for (domain::ScannedGame game : games) {
                game.scannedAt = time.now();
                ids.push_back(history.put(game));
                time.advanceBy(1ms);
            }
        }
        viewModel = std::make_unique<LotSummaryViewModel>(
            LotSummaryViewModel::UseCases{domain::ObserveActiveLotUseCase(lots, history, settings),
                                          domain::EndLotUseCase(lots),
                                          domain::SetLotAskingPriceUseCase(lots),
                                          domain::AddLotToOwnUseCase(lots, owned, findCover),
                                          domain::AwaitingPriceUseCase(awaiting, keys)},
            main, time);
        viewModel->setObserved(true);
        pass(0ms);
    }

    void pass(std::chrono::milliseconds span) {
        time.advanceBy(span);
        main.drain();
    }

    /// Each add stops for a second of virtual time before it marks its scans.
    void slowAdds() {
        lots.calls().before("markAddedToOwn", [this] {
            using namespace std::chrono_literals;
            util::delay(time, 1s);
        });
    }

    util::VirtualTime time;
    util::ManualMainDispatcher main;
    testing::FakeStorage storage{time};
    testing::FakeLotRepository lots;
    testing::FakeScannedGameRepository history{storage};
    testing::FakeOwnedRepository owned{storage};
    testing::FakeSettingsRepository settings;
    testing::FakeGameCatalogRepository catalog;
    domain::FindCoverImageUseCase findCover{catalog};
    testing::FakeAwaitingPriceRepository awaiting;
    testing::FakeApiKeyRepository keys;
    /// The stored scans' ids, in the order given.
    std::vector<int64_t> ids;
    std::unique_ptr<LotSummaryViewModel> viewModel;
};

}  // namespace cartavo::presentation

#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/model/ScannedGame.h"
#include "domain/usecase/TypedGame.h"
#include "presentation/gamedetail/GameDetailViewModel.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeAwaitingPriceRepository.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakePricingRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
#include "support/PricingAnswers.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation::testing {

using namespace cartavo::testing;

/// The price page's view models over in-memory repositories, in virtual time, with the UI
/// thread's work run by the test (`settle`). The time and the fakes come first, so that they
/// outlive every view model made here.
struct GameDetailFixture {
    GameDetailFixture() {
        catalog.answerFindBestMatch(
            [](const domain::RecognizedGame&) { return std::optional<domain::CatalogGame>(); });
        catalog.answerLookUp([](const std::string&, const std::optional<std::string>&, int32_t) {
            return std::vector<domain::LookupResult>{};
        });
    }

    ~GameDetailFixture() {
        released.set(true);
        viewModels.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    GameDetailViewModel::UseCases useCases() {
        return {
            .getScannedGame = domain::GetScannedGameUseCase(scans),
            .getPricing = domain::GetPricingForGameUseCase(pricing),
            .findCatalogMatch = domain::FindCatalogMatchUseCase(catalog),
            .savePriceSnapshot = domain::SavePriceSnapshotUseCase(scans, time),
            .correctGame = domain::CorrectScannedGameUseCase(scans),
            .observeOwnedForScan = domain::ObserveOwnedForScanUseCase(owned),
            .ownScannedGame = domain::OwnScannedGameUseCase(owned),
            .updateOwnedItem = domain::UpdateOwnedItemUseCase(owned),
            .removeOwnedItem = domain::RemoveOwnedItemUseCase(owned),
            .recordOwnedValues = domain::RecordOwnedValuesUseCase(owned),
            .lookUpGames = domain::LookUpGamesUseCase(catalog),
            .observeOwnedValueChanges = domain::ObserveOwnedValueChangesUseCase(owned),
            .awaitingPrice = domain::AwaitingPriceUseCase(awaiting, keys),
            .settings = settings,
        };
    }

    /// A view model the fixture keeps (and ends before the fakes go).
    GameDetailViewModel& make() {
        viewModels.push_back(std::make_unique<GameDetailViewModel>(useCases(), main));
        return *viewModels.back();
    }
    std::unique_ptr<GameDetailViewModel> makeOwned() {
        return std::make_unique<GameDetailViewModel>(useCases(), main);
    }

    /// Lets the tasks run and delivers what they post to the UI thread, until both are quiet.
    void settle() {
        for (int round = 0; round < 200; ++round) {
            time.runUntilIdle();
            if (main.drain() == 0) {
                time.runUntilIdle();
                if (main.pending() == 0) return;
            }
        }
        ADD_FAILURE() << "the view model never came to rest";
    }

    /// Stores a scan of `title` on a console; returns its identifier.
    int64_t putScan(std::string title, std::optional<domain::PriceSnapshot> snapshot = {},
                    std::optional<domain::ItemCondition> detected = {}) {
        domain::ScannedGame scan;
        scan.recognizedGame = domain::RecognizedGame{
            .title = std::move(title), .platform = "Super Nintendo", .confidence = 0.9f};
        scan.priceSnapshot = std::move(snapshot);
        scan.detectedCondition = detected;
        return scans.put(scan);
    }

    /// An owned item of the scan in `condition`, with a value or without.
    int64_t putOwned(int64_t scanId, domain::ItemCondition condition,
                     std::optional<int64_t> valueCents = {}) {
        domain::OwnedItem item;
        item.title = "Game";
        item.platform = "Super Nintendo";
        item.condition = condition;
        item.scannedGameId = scanId;
        item.valueCents = valueCents;
        item.valueCurrency = "USD";
        return owned.put(item);
    }

    /// Makes every pricing request wait until `release()`, where cancellation reaches it.
    void holdPricing() {
        released.set(false);
        pricing.calls().before("pricesFor", [this] { released.waitFor([](bool r) { return r; }); });
    }
    void release() { released.set(true); }

    [[nodiscard]] const DetailLoaded* loaded(const GameDetailViewModel& viewModel) const {
        return std::get_if<DetailLoaded>(&viewModel.uiState());
    }
    /// The loaded page; a page in any other state fails the test.
    [[nodiscard]] const DetailLoaded& page(const GameDetailViewModel& viewModel) const {
        const auto* state = std::get_if<DetailLoaded>(&viewModel.uiState());
        if (state == nullptr) throw std::logic_error("the page is not loaded");
        return *state;
    }
    [[nodiscard]] std::optional<domain::PriceSnapshot> snapshotOf(int64_t scanId) {
        return storage.snapshot().scans.at(scanId).priceSnapshot;
    }

    util::VirtualTime time{util::Instant::fromEpochSeconds(1'700'000'000)};
    util::ManualMainDispatcher main;
    FakeStorage storage{time};
    FakeScannedGameRepository scans{storage};
    FakeOwnedRepository owned{storage};
    FakePricingRepository pricing;
    FakeGameCatalogRepository catalog;
    FakeAwaitingPriceRepository awaiting;
    FakeApiKeyRepository keys;
    FakeSettingsRepository settings;
    util::StateValue<bool> released{true};
    std::vector<std::unique_ptr<GameDetailViewModel>> viewModels;
};

}  // namespace cartavo::presentation::testing

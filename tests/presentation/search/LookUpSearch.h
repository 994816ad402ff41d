#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/search/LookUpViewModel.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeStorage.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {

inline domain::LookupResult hit(std::string title, std::string key = "snes",
                                std::string name = "Super Nintendo") {
    return domain::LookupResult{
        .title = std::move(title), .platformKey = std::move(key), .platformName = std::move(name)};
}

/// A title search over a fake catalog that answers every query with the hits of `catalogHits`
/// whose title starts with it, optionally after a delay on virtual time.
struct Search {
    Search() {
        for (int i = 1; i <= 10; ++i) {
            catalog.addPlatform("c" + std::to_string(i), "Console " + std::to_string(i));
        }
        catalog.addPlatform("snes", "Super Nintendo");
        catalog.addPlatform("nes", "NES");
        catalog.answerLookUp([this](const std::string& query,
                                    const std::optional<std::string>& platform, int32_t limit) {
            {
                std::lock_guard lock(mutex);
                searches.push_back(LookUpQuery{query, platform});
            }
            if (query == slowQuery) util::delay(time, std::chrono::seconds(1));
            std::vector<domain::LookupResult> found;
            for (const domain::LookupResult& r : catalogHits) {
                if (r.title.starts_with(query) && (!platform || r.platformKey == *platform)
                    && static_cast<int32_t>(found.size()) < limit)
                    found.push_back(r);
            }
            return found;
        });
    }

    LookUpViewModel::UseCases useCases() {
        return {domain::LookUpGamesUseCase(catalog),
                domain::ListConsolesUseCase(catalog),
                domain::PriceLookupResultUseCase(history),
                domain::SaveManualGameUseCase(history),
                domain::ObserveYourGamesUseCase(owned, history, catalog),
                domain::ScanForOwnedItemUseCase(owned, history)};
    }

    /// Lets the time pass and the UI thread take what arrived.
    void pass(std::chrono::milliseconds span) {
        time.advanceBy(span);
        main.drain();
    }

    std::vector<LookUpQuery> searched() {
        std::lock_guard lock(mutex);
        return searches;
    }

    const LookUpFound& found() const {
        const auto* f = std::get_if<LookUpFound>(&viewModel->shownResults());
        if (f == nullptr) throw std::logic_error("the results are idle");
        return *f;
    }

    void start() {
        viewModel = std::make_unique<LookUpViewModel>(useCases(), main, time);
        viewModel->setObserved(true);
        pass(std::chrono::milliseconds(0));
    }

    util::VirtualTime time;
    util::ManualMainDispatcher main;
    cartavo::testing::FakeStorage storage{time};
    cartavo::testing::FakeGameCatalogRepository catalog;
    cartavo::testing::FakeOwnedRepository owned{storage};
    cartavo::testing::FakeScannedGameRepository history{storage};
    std::vector<domain::LookupResult> catalogHits = {hit("mario kart"), hit("mario paint"),
                                                     hit("mario kart", "nes", "NES")};
    std::string slowQuery;
    std::mutex mutex;
    std::vector<LookUpQuery> searches;
    std::unique_ptr<LookUpViewModel> viewModel;
};

}  // namespace cartavo::presentation

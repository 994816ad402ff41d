// Title search on the full catalog through its view model: a query typed, its quiet time passed
// on virtual time, and the hits with their owned marks on the UI thread, as the rows of the list
// with the texts it draws. What is measured beyond the quiet time is what the user waits for
// after the pause in typing.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <variant>

#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"
#include "presentation/search/LookUpRows.h"
#include "presentation/search/LookUpViewModel.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeStorage.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace {

using namespace cartavo;

constexpr std::array<const char*, 4> QUERIES = {"super mario", "zelda", "final fantasy", "sonic"};

void BM_LookUpTyped(benchmark::State& state, bool withConsole) {
    data::CatalogDataSource source([] { return std::filesystem::path(CARTAVO_CATALOG_FILE); });
    data::GameCatalogRepositoryImpl catalog(source, [] { return domain::Market::US; });
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    testing::FakeStorage storage(time);
    testing::FakeOwnedRepository owned(storage);
    testing::FakeScannedGameRepository history(storage);
    owned.put(domain::OwnedItem{
        .title = "Super Mario World", .platform = "Super Nintendo", .platformKey = "snes"});
    presentation::LookUpViewModel viewModel(
        {domain::LookUpGamesUseCase(catalog), domain::ListConsolesUseCase(catalog),
         domain::PriceLookupResultUseCase(history), domain::SaveManualGameUseCase(history),
         domain::ObserveYourGamesUseCase(owned, history, catalog),
         domain::ScanForOwnedItemUseCase(owned, history)},
        main, time);
    viewModel.setObserved(true);
    presentation::LookUpRows rows;
    rows.setViewModel(&viewModel);
    if (withConsole) viewModel.onConsoleSelected("snes");
    time.advanceBy(std::chrono::milliseconds(0));
    main.drain();

    std::size_t round = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const std::string query = QUERIES[round++ % QUERIES.size()];
        viewModel.onTextChanged(query);
        time.advanceBy(presentation::LookUpViewModel::QUIET_TIME);
        main.runUntil([&] {
            const auto* found = std::get_if<presentation::LookUpFound>(&viewModel.shownResults());
            return found != nullptr && found->query.text == query;
        });
        for (int row = 0; row < rows.count(); ++row) {
            benchmark::DoNotOptimize(
                rows.data(rows.index(row), presentation::LookUpRows::SupportingRole));
        }
        hits += static_cast<std::size_t>(rows.count());
    }
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

void BM_LookUpTyped_AllConsoles(benchmark::State& state) {
    BM_LookUpTyped(state, false);
}
void BM_LookUpTyped_OneConsole(benchmark::State& state) {
    BM_LookUpTyped(state, true);
}

}  // namespace

BENCHMARK(BM_LookUpTyped_AllConsoles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpTyped_OneConsole)->Unit(benchmark::kMillisecond);

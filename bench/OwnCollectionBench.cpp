// The Own tab with a large collection: 10,000 owned games, each with a year of daily values.
// What one change of the screen costs: a new search text, a console, an order (the prepared
// collection kept), a change of the collection itself (prepared again), and the 30-day trend
// over the value history. Each must stay well inside one frame (16 ms).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "domain/model/OwnedItem.h"
#include "domain/model/ValueHistory.h"
#include "presentation/collection/OwnFilters.h"
#include "presentation/collection/OwnedIndex.h"
#include "util/time/LocalDate.h"

namespace {

using namespace cartavo;

constexpr int ITEMS = 10'000;
constexpr int DAYS = 365;
const util::LocalDate TODAY = util::LocalDate::fromEpochDay(20'153);

const std::vector<domain::OwnedItem>& collection() {
    static const std::vector<domain::OwnedItem> items = [] {
        const std::vector<std::string> consoles{"Nintendo 64", "Sony PlayStation 2",
                                                "Nintendo Game Boy", "Sega Mega Drive",
                                                "Super Nintendo Entertainment System"};
        const std::vector<std::string> words{"Super",   "Mario", "Zelda",  "Legend", "Kart",
                                             "Fighter", "Quest", "Racing", "Star",   "Ölkrise"};
        std::vector<domain::OwnedItem> out;
        for (int i = 0; i < ITEMS; ++i) {
            domain::OwnedItem item;
            item.id = i + 1;
            item.title = words[static_cast<std::size_t>(i % 10)] + " "
                         + words[static_cast<std::size_t>((i / 10) % 10)] + " " + std::to_string(i);
            item.platform = consoles[static_cast<std::size_t>(i % 5)];
            item.quantity = 1 + i % 3;
            if (i % 7 != 0) item.valueCents = 500 + (i * 37) % 20'000;
            item.valueCurrency = i % 11 == 0 ? "EUR" : "USD";
            item.notes =
                i % 4 == 0 ? std::optional<std::string>("box wear, no manual") : std::nullopt;
            item.addedAt = util::Instant::fromEpochSeconds(1'700'000'000 + i * 60);
            out.push_back(std::move(item));
        }
        return out;
    }();
    return items;
}

const std::map<int64_t, std::vector<domain::ValuePoint>>& history() {
    static const auto points = [] {
        std::map<int64_t, std::vector<domain::ValuePoint>> out;
        for (const auto& item : collection()) {
            auto& list = out[item.id];
            list.reserve(DAYS);
            for (int day = DAYS - 1; day >= 0; --day) {
                list.push_back({.day = TODAY.plusDays(-day),
                                .valueCents = 400 + (item.id * 13 + day) % 20'000,
                                .currency = item.valueCurrency});
            }
        }
        return out;
    }();
    return points;
}

void BM_QueryChange(benchmark::State& state) {
    const presentation::OwnedIndex index(collection());
    int turn = 0;
    for (auto _ : state) {
        presentation::OwnFilters filters{.query = turn++ % 2 ? "mario" : "MARIO Kart",
                                         .sort = presentation::OwnSort::VALUE};
        benchmark::DoNotOptimize(index.apply(filters, "USD"));
    }
}
BENCHMARK(BM_QueryChange)->Unit(benchmark::kMillisecond);

void BM_ConsoleChange(benchmark::State& state) {
    const presentation::OwnedIndex index(collection());
    const auto chips = presentation::consoleFilters(collection());
    std::size_t turn = 0;
    for (auto _ : state) {
        presentation::OwnFilters filters{.console = chips[turn++ % chips.size()].id};
        benchmark::DoNotOptimize(index.apply(filters, "USD"));
    }
}
BENCHMARK(BM_ConsoleChange)->Unit(benchmark::kMillisecond);

void BM_SortChange(benchmark::State& state) {
    const presentation::OwnedIndex index(collection());
    std::size_t turn = 0;
    for (auto _ : state) {
        presentation::OwnFilters filters{.sort = presentation::OWN_SORTS[turn++ % 3]};
        benchmark::DoNotOptimize(index.apply(filters, "USD"));
    }
}
BENCHMARK(BM_SortChange)->Unit(benchmark::kMillisecond);

// A changed collection (a value written): prepared again, chips and list made anew.
void BM_CollectionChange(benchmark::State& state) {
    std::vector<domain::OwnedItem> items = collection();
    int64_t cents = 0;
    for (auto _ : state) {
        items[42].valueCents = ++cents;
        const presentation::OwnedIndex index(items);
        benchmark::DoNotOptimize(presentation::consoleFilters(index.items()));
        benchmark::DoNotOptimize(index.apply({}, "USD"));
    }
}
BENCHMARK(BM_CollectionChange)->Unit(benchmark::kMillisecond);

void BM_TrendAfterChange(benchmark::State& state) {
    std::vector<domain::OwnedItem> items = collection();
    const auto& points = history();
    int64_t cents = 0;
    for (auto _ : state) {
        items[42].valueCents = ++cents;
        benchmark::DoNotOptimize(domain::ValueHistory::trend(
            items, points, TODAY, domain::ValueHistory::TREND_DAYS, "USD"));
    }
}
BENCHMARK(BM_TrendAfterChange)->Unit(benchmark::kMillisecond);

}  // namespace

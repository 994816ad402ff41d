// The runtime kit: launching and awaiting 100,000 small tasks on a pool of one thread per core,
// the time one new value takes through a combine of 3 streams to its subscriber, and the time a
// commit takes to reach 100 subscribers of one change stream (with the io threads they hold
// while idle).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "util/concurrent/Combine.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/ThreadPool.h"

namespace {

using namespace cartavo::util;

constexpr int TASKS = 100'000;

// The threads of this process, as the kernel counts them: a figure that does not depend on what
// the pools report about themselves.
double processThreads() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::stod(line.substr(8));
    }
    return 0;
}

void BM_LaunchAndAwait100kTasks(benchmark::State& state) {
    ThreadPool pool(std::max(2U, std::thread::hardware_concurrency()));
    std::vector<Deferred<int64_t>> tasks;
    tasks.reserve(TASKS);
    for (auto _ : state) {
        auto scope = TaskScope::supervisor(pool);
        for (int64_t i = 0; i < TASKS; ++i) tasks.push_back(scope.async([i] { return i * 2; }));
        int64_t sum = 0;
        for (const auto& task : tasks) sum += task.await();
        benchmark::DoNotOptimize(sum);
        tasks.clear();
    }
    state.SetItemsProcessed(state.iterations() * TASKS);
}
BENCHMARK(BM_LaunchAndAwait100kTasks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchAndJoin100kJobs(benchmark::State& state) {
    ThreadPool pool(std::max(2U, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        auto scope = TaskScope::structured(pool);
        std::atomic<int64_t> sum{0};
        for (int64_t i = 0; i < TASKS; ++i) {
            scope.launch([i, &sum] { sum.fetch_add(i, std::memory_order_relaxed); });
        }
        scope.join();
        benchmark::DoNotOptimize(sum.load());
    }
    state.SetItemsProcessed(state.iterations() * TASKS);
}
BENCHMARK(BM_LaunchAndJoin100kJobs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneValueThroughACombineOf3Streams(benchmark::State& state) {
    StateValue<int64_t> a(0);
    StateValue<int64_t> b(0);
    StateValue<int64_t> c(0);
    StateValue<int64_t> delivered(-1);
    auto subscription = combine(a.flow(), b.flow(), c.flow(), [](int64_t x, int64_t y, int64_t z) {
                            return x + y + z;
                        }).subscribe([&](int64_t sum) { delivered.set(sum); });
    delivered.waitFor([](int64_t v) { return v == 0; });
    int64_t next = 0;
    for (auto _ : state) {
        ++next;
        a.set(next);
        delivered.waitFor([&](int64_t v) { return v == next; });
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneValueThroughACombineOf3Streams)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ACommitThroughAChangeStreamTo100Subscribers(benchmark::State& state) {
    auto& io = dynamic_cast<ElasticThreadPool&>(Dispatchers::io());
    StateValue<int64_t> changes(0);  // a table's change counter
    const auto rows = changes.flow().map([](int64_t count) { return std::vector<int64_t>{count}; });
    StateValue<int64_t> delivered(0);
    const std::size_t before = io.busyThreadCount();
    const double threadsBefore = processThreads();
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 100; ++i) {
        subscriptions.push_back(rows.subscribe([&](const std::vector<int64_t>&) {
            delivered.update([](int64_t n) { return n + 1; });
        }));
    }
    delivered.waitFor([](int64_t n) { return n == 100; });
    state.counters["held_io_threads"] =
        static_cast<double>(io.busyThreadCount()) - static_cast<double>(before);
    state.counters["added_process_threads"] = processThreads() - threadsBefore;
    int64_t expected = 100;
    for (auto _ : state) {
        changes.update([](int64_t c) { return c + 1; });
        expected += 100;
        delivered.waitFor([&](int64_t n) { return n == expected; });
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ACommitThroughAChangeStreamTo100Subscribers)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

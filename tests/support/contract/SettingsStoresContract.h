#pragma once

// The contract of the repositories kept in the settings store (SettingsRepository, LotRepository,
// AwaitingPriceRepository, ValueRefreshLog), written once and run against each implementation:
// the in-memory fakes that use-case tests rely on and the real stores, so that they cannot drift
// apart. Include this header in exactly one file of a test program and instantiate the suite
// there with the backends to check:
//
//     INSTANTIATE_TEST_SUITE_P(Fakes, SettingsStoresContract,
//                              ::testing::Values(SettingsStoresBackend{"fakes", makeFakes}),
//                              SettingsStoresContract::nameOf);

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "domain/model/AppLanguage.h"
#include "domain/model/Market.h"
#include "domain/model/ThemeMode.h"
#include "domain/repository/AwaitingPriceRepository.h"
#include "domain/repository/LotRepository.h"
#include "domain/repository/SettingsRepository.h"
#include "domain/repository/ValueRefreshLog.h"
#include "support/FlowRecorder.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::testing {

/// Fresh, empty repositories of one implementation; what `settings` makes shares storage with
/// the others. Everything it hands out lives as long as the object.
class SettingsStores {
public:
    virtual ~SettingsStores() = default;
    [[nodiscard]] virtual domain::SettingsRepository& settings(bool canChooseRecognition) = 0;
    [[nodiscard]] virtual domain::LotRepository& lots() = 0;
    [[nodiscard]] virtual domain::AwaitingPriceRepository& awaiting() = 0;
    [[nodiscard]] virtual domain::ValueRefreshLog& refreshLog() = 0;
};

struct SettingsStoresBackend {
    const char* name;
    std::function<std::unique_ptr<SettingsStores>()> make;
};

inline void PrintTo(const SettingsStoresBackend& backend, std::ostream* out) {
    *out << backend.name;
}

class SettingsStoresContract : public ::testing::TestWithParam<SettingsStoresBackend> {
public:
    static std::string nameOf(const ::testing::TestParamInfo<SettingsStoresBackend>& info) {
        return info.param.name;
    }

protected:
    static util::Instant at(int64_t seconds, int64_t nanoseconds = 0) {
        return util::Instant::fromEpochSeconds(seconds, nanoseconds);
    }

    // Made before the stores and the recorders, so that it counts their work.
    util::VirtualTime time;
    std::unique_ptr<SettingsStores> stores = GetParam().make();
};

TEST_P(SettingsStoresContract, SettingsStartAtTheirDefaults) {
    for (const bool canChoose : {false, true}) {
        auto made = GetParam().make();
        domain::SettingsRepository& settings = made->settings(canChoose);
        EXPECT_EQ(settings.canChooseRecognition(), canChoose);
        EXPECT_FALSE(settings.hasChosenMarket());
        EXPECT_EQ(settings.currentMarket(), domain::Market::US);
        EXPECT_EQ(settings.currentThemeMode(), domain::ThemeMode::SYSTEM);
        EXPECT_EQ(settings.currentAppLanguage(), domain::AppLanguage::SYSTEM);
        EXPECT_TRUE(settings.currentCrashReporting());
        EXPECT_EQ(settings.currentGeminiModel(), "gemini-3.5-flash-lite");
        EXPECT_EQ(settings.currentOpenVlmModel(), "qwen/qwen3-vl-30b-a3b-instruct");
        EXPECT_EQ(settings.currentRecognitionProvider(), "gemini_nano");
    }
}

TEST_P(SettingsStoresContract, SettingsReadBackWhatWasSetAndModelsResolve) {
    domain::SettingsRepository& settings = stores->settings(true);
    settings.setMarket(domain::Market::GERMANY);
    settings.setThemeMode(domain::ThemeMode::DARK);
    settings.setAppLanguage(domain::AppLanguage::ITALIAN);
    settings.setCrashReporting(false);
    settings.setGeminiModel("gemini-3.6-flash");
    settings.setOpenVlmModel("qwen/qwen-2.5-vl-7b-instruct");  // retired: its successor
    settings.setRecognitionProvider("open_source");

    EXPECT_TRUE(settings.hasChosenMarket());
    EXPECT_EQ(settings.currentMarket(), domain::Market::GERMANY);
    EXPECT_EQ(settings.currentThemeMode(), domain::ThemeMode::DARK);
    EXPECT_EQ(settings.currentAppLanguage(), domain::AppLanguage::ITALIAN);
    EXPECT_FALSE(settings.currentCrashReporting());
    EXPECT_EQ(settings.currentGeminiModel(), "gemini-3.6-flash");
    EXPECT_EQ(settings.currentOpenVlmModel(), "qwen/qwen3-vl-8b-instruct");
    EXPECT_EQ(settings.currentRecognitionProvider(), "open_source");

    settings.setGeminiModel("no-such-model");
    EXPECT_EQ(settings.currentGeminiModel(), "gemini-3.5-flash-lite");
}

TEST_P(SettingsStoresContract, TheRecognitionProviderIsFixedUnlessTheUserMayChoose) {
    domain::SettingsRepository& locked = stores->settings(false);
    locked.setRecognitionProvider("gemini");
    EXPECT_EQ(locked.currentRecognitionProvider(), "gemini_nano");
    EXPECT_EQ(locked.observeRecognitionProvider().first(), "gemini_nano");

    auto other = GetParam().make();
    domain::SettingsRepository& open = other->settings(true);
    EXPECT_EQ(open.observeRecognitionProvider().first(), "gemini_nano");
    open.setRecognitionProvider("gemini");
    EXPECT_EQ(open.currentRecognitionProvider(), "gemini");
    EXPECT_EQ(open.observeRecognitionProvider().first(), "gemini");
}

TEST_P(SettingsStoresContract, SettingsStreamsGiveTheCurrentValueThenEachChangeOnce) {
    domain::SettingsRepository& settings = stores->settings(false);
    FlowRecorder markets(settings.observeMarket());
    FlowRecorder themes(settings.observeThemeMode());
    FlowRecorder languages(settings.observeAppLanguage());
    FlowRecorder crashes(settings.observeCrashReporting());
    FlowRecorder models(settings.observeGeminiModel());
    time.runUntilIdle();

    const auto step = [&](const std::function<void()>& change) {
        change();
        time.runUntilIdle();
    };
    step([&] { settings.setMarket(domain::Market::UK); });
    step([&] { settings.setMarket(domain::Market::UK); });
    step([&] { settings.setThemeMode(domain::ThemeMode::LIGHT); });
    step([&] { settings.setAppLanguage(domain::AppLanguage::GERMAN); });
    step([&] { settings.setCrashReporting(false); });
    step([&] { settings.setCrashReporting(false); });
    step([&] { settings.setGeminiModel("gemini-3.8-flash"); });
    step([&] { settings.setGeminiModel("retired-long-ago"); });
    step([&] { settings.setGeminiModel("another-unknown"); });  // still the default
    step([&] { settings.setMarket(domain::Market::GERMANY); });

    EXPECT_EQ(markets.values(), (std::vector<domain::Market>{domain::Market::US, domain::Market::UK,
                                                             domain::Market::GERMANY}));
    EXPECT_EQ(themes.values(), (std::vector<domain::ThemeMode>{domain::ThemeMode::SYSTEM,
                                                               domain::ThemeMode::LIGHT}));
    EXPECT_EQ(languages.values(), (std::vector<domain::AppLanguage>{domain::AppLanguage::SYSTEM,
                                                                    domain::AppLanguage::GERMAN}));
    EXPECT_EQ(crashes.values(), (std::vector<bool>{true, false}));
    EXPECT_EQ(models.values(),
              (std::vector<std::string>{"gemini-3.5-flash-lite", "gemini-3.8-flash",
                                        "gemini-3.5-flash-lite"}));
}

TEST_P(SettingsStoresContract, ALotStartsAfreshAndEndsWithNothingLeft) {
    domain::LotRepository& lots = stores->lots();
    EXPECT_EQ(lots.observeActiveLotStart().first(), std::nullopt);

    lots.startLot(at(100, 123456789));
    lots.setAskingPrice(domain::LotAsking{.cents = 1000, .currency = "USD"});
    lots.markAddedToOwn({4, 5});
    EXPECT_EQ(lots.observeActiveLotStart().first(), util::Instant::fromEpochMilliseconds(100123))
        << "kept to the millisecond, rounded down";

    lots.startLot(at(200));
    EXPECT_EQ(lots.observeActiveLotStart().first(), at(200));
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
    EXPECT_TRUE(lots.observeAddedToOwn().first().empty());

    lots.setAskingPrice(domain::LotAsking{.cents = 500, .currency = "EUR"});
    lots.markAddedToOwn({7});
    lots.endLot();
    EXPECT_EQ(lots.observeActiveLotStart().first(), std::nullopt);
    EXPECT_EQ(lots.observeAskingPrice().first(), std::nullopt);
    EXPECT_TRUE(lots.observeAddedToOwn().first().empty());
}

TEST_P(SettingsStoresContract, AnAskingPriceChangesAsOnePair) {
    domain::LotRepository& lots = stores->lots();
    lots.startLot(at(100));
    FlowRecorder asking(lots.observeAskingPrice());
    time.runUntilIdle();
    // Each change while another thread watches: a stream must never show the new currency with
    // the old amount, or the other way round.
    const std::vector<std::optional<domain::LotAsking>> changes{
        domain::LotAsking{.cents = 1000, .currency = "USD"},
        domain::LotAsking{.cents = 1200, .currency = "EUR"},
        domain::LotAsking{.cents = 1200, .currency = "GBP"},
        std::nullopt,
        domain::LotAsking{.cents = 0, .currency = "CAD"},
    };
    for (const auto& change : changes) {
        lots.setAskingPrice(change);
        time.runUntilIdle();
    }
    std::vector<std::optional<domain::LotAsking>> expected{std::nullopt};
    expected.insert(expected.end(), changes.begin(), changes.end());
    EXPECT_EQ(asking.values(), expected);
}

TEST_P(SettingsStoresContract, MarkedScansAddUp) {
    domain::LotRepository& lots = stores->lots();
    lots.startLot(at(100));
    FlowRecorder added(lots.observeAddedToOwn());
    time.runUntilIdle();
    lots.markAddedToOwn({1, 2});
    time.runUntilIdle();
    lots.markAddedToOwn({2, 3});
    time.runUntilIdle();
    lots.markAddedToOwn({});
    time.runUntilIdle();
    EXPECT_EQ(added.values(), (std::vector<std::set<int64_t>>{{}, {1, 2}, {1, 2, 3}}));
}

TEST_P(SettingsStoresContract, TheWaitingSetChangesOnlyWhenAnIdComesOrGoes) {
    domain::AwaitingPriceRepository& awaiting = stores->awaiting();
    FlowRecorder waiting(awaiting.observe());
    time.runUntilIdle();
    const auto step = [&](const std::function<void()>& change) {
        change();
        time.runUntilIdle();
    };
    step([&] { awaiting.add(7); });
    step([&] { awaiting.add(7); });
    step([&] { awaiting.add(9); });
    step([&] { awaiting.remove({7, 100}); });
    step([&] { awaiting.remove({100}); });
    step([&] { awaiting.remove({9}); });
    EXPECT_EQ(waiting.values(), (std::vector<std::set<int64_t>>{{}, {7}, {7, 9}, {9}, {}}));
}

TEST_P(SettingsStoresContract, ConcurrentChangesOfTheSetsLoseNothing) {
    constexpr int THREADS = 16;
    constexpr int EACH = 8;
    domain::AwaitingPriceRepository& awaiting = stores->awaiting();
    domain::LotRepository& lots = stores->lots();
    lots.startLot(at(100));
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                const int64_t id = t * 1000 + i;
                awaiting.add(id);
                lots.markAddedToOwn({id});
                // Every other id is priced again at once: its removal must not undo others' adds.
                if (i % 2 == 1) awaiting.remove({id});
            }
        });
    }
    for (auto& thread : threads) thread.join();

    std::set<int64_t> waiting;
    std::set<int64_t> all;
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < EACH; ++i) {
            all.insert(t * 1000 + i);
            if (i % 2 == 0) waiting.insert(t * 1000 + i);
        }
    }
    EXPECT_EQ(awaiting.observe().first(), waiting);
    EXPECT_EQ(lots.observeAddedToOwn().first(), all);
}

TEST_P(SettingsStoresContract, TheRefreshLogKeepsMillisecondsUntilCleared) {
    domain::ValueRefreshLog& log = stores->refreshLog();
    EXPECT_EQ(log.lastRefreshedAt(), std::nullopt);
    const uint64_t clears = log.clearCount();
    EXPECT_TRUE(log.recordRefresh(at(1741262400, 999999999), clears));
    EXPECT_EQ(log.lastRefreshedAt(), util::Instant::fromEpochMilliseconds(1741262400999));
    // Before 1970: still rounded towards the past.
    EXPECT_TRUE(log.recordRefresh(at(-1, 500000000), clears));
    EXPECT_EQ(log.lastRefreshedAt(), util::Instant::fromEpochMilliseconds(-500));
    log.clear();
    EXPECT_EQ(log.lastRefreshedAt(), std::nullopt);
    EXPECT_EQ(log.clearCount(), clears + 1);
}

TEST_P(SettingsStoresContract, AClearWinsOverARefreshThatStartedBeforeIt) {
    domain::ValueRefreshLog& log = stores->refreshLog();
    const uint64_t atStart = log.clearCount();
    log.clear();  // another market chosen while the refresh ran
    EXPECT_FALSE(log.recordRefresh(at(1741262400), atStart));
    EXPECT_EQ(log.lastRefreshedAt(), std::nullopt);
    EXPECT_TRUE(log.recordRefresh(at(1741262400), log.clearCount())) << "a refresh after it";
    EXPECT_EQ(log.lastRefreshedAt(), at(1741262400));
}

}  // namespace cartavo::testing

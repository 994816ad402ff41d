#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/ScannedGame.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeAwaitingPriceRepository.h"
#include "support/FakeGameCatalogRepository.h"
#include "support/FakeLotRepository.h"
#include "support/FakeOwnedRepository.h"
#include "support/FakePricingRepository.h"
#include "support/FakeScannedGameRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/FakeStorage.h"
#include "support/FakeValueRefreshLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"
#include "util/time/Instant.h"

namespace cartavo::domain {

/// The fakes every use-case test needs, over virtual time that starts at 2025-03-06T12:00Z.
class UseCaseTest : public ::testing::Test {
protected:
    static util::Instant at(std::string_view iso) { return util::Instant::parse(iso).value(); }

    /// A hook that holds the operation until its task is cancelled.
    static void parkUntilCancelled() {
        util::Signal never;
        never.wait();
    }

    /// Runs `work` in a task until it rests in a parked hook (`after` of virtual time, when it
    /// has a wait to go through first), cancels the task, and tells whether the work ended with
    /// util::Cancelled rather than returning or failing.
    bool endsCancelledWhenParked(const std::function<void()>& work,
                                 std::chrono::nanoseconds after = {}) {
        std::atomic<bool> cancelled{false};
        auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
        const util::Job job = scope.launch([&] {
            try {
                work();
            } catch (const util::Cancelled&) {
                cancelled = true;
                throw;
            }
        });
        time.advanceBy(after);
        job.cancel();
        job.join();
        return cancelled;
    }

    /// A stored scan of `title` made now, without photo or price.
    int64_t scanOf(std::string title, std::string platform = "NES") {
        return history.put(ScannedGame{
            .recognizedGame = {.title = std::move(title), .platform = std::move(platform)},
            .scannedAt = time.now()});
    }

    util::VirtualTime time{at("2025-03-06T12:00:00Z")};
    testing::FakeStorage storage{time};
    testing::FakeScannedGameRepository history{storage};
    testing::FakeOwnedRepository owned{storage};
    testing::FakeLotRepository lots;
    testing::FakeAwaitingPriceRepository awaiting;
    testing::FakeSettingsRepository settings;
    testing::FakeValueRefreshLog refreshLog;
    testing::FakePricingRepository pricing;
    testing::FakeApiKeyRepository keys;
    testing::FakeGameCatalogRepository catalog;
};

}  // namespace cartavo::domain

// The two kinds of time limit, and turning failures other than cancellation into results.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/concurrent/Delay.h"
#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/Recorder.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"
#include "util/concurrent/WithTimeout.h"

namespace cartavo::util {
namespace {

using namespace std::chrono_literals;
using testing::Recorder;

class TimeLimitsTest : public ::testing::Test {
protected:
    VirtualTime time;
    ElasticThreadPool pool;
    Recorder<std::string> log;
    TaskScope scope = TaskScope::supervisor(pool);

    // A barcode read that takes `takes` and notes how it ended.
    std::string readBarcode(std::chrono::seconds takes) {
        try {
            delay(time, takes);
            log.add("read finished");
            return "0045496590420";
        } catch (const Cancelled&) {
            log.add("read cancelled");
            throw;
        }
    }
};

TEST_F(TimeLimitsTest, WithTimeoutCancelsTheWorkWhenTheLimitRunsOut) {
    auto barcode = scope.async([&] {
        return recoverFailure(
            [&] { return withTimeout(time, 1500ms, [&] { return readBarcode(10s); }); },
            [](const std::exception& error) { return std::string("none: ") + error.what(); });
    });
    time.advanceBy(1499ms);
    EXPECT_FALSE(barcode.isDone());
    time.advanceBy(1ms);
    EXPECT_EQ(barcode.await(), "none: timed out after 1500 ms");
    EXPECT_EQ(log.values(), std::vector<std::string>{"read cancelled"});
    EXPECT_EQ(time.pendingTimers(), 0U);
}

TEST_F(TimeLimitsTest, WithTimeoutGivesTheResultInTimeAndRemovesItsTimer) {
    auto barcode =
        scope.async([&] { return withTimeout(time, 1500ms, [&] { return readBarcode(1s); }); });
    time.runUntilIdle();
    EXPECT_EQ(time.pendingTimers(), 2U);  // the limit and the read's own delay
    time.advanceBy(1s);
    EXPECT_EQ(barcode.await(), "0045496590420");
    EXPECT_EQ(time.pendingTimers(), 0U);
}

TEST_F(TimeLimitsTest, TheCallersCancellationIsNeverATimeout) {
    auto barcode = scope.async([&] {
        return recoverFailure(
            [&] { return withTimeout(time, 1500ms, [&] { return readBarcode(10s); }); },
            [](const std::exception&) { return std::string("fallback"); });
    });
    time.advanceBy(1s);
    barcode.cancel();
    barcode.join();
    EXPECT_TRUE(barcode.isCancelled());
    EXPECT_EQ(log.values(), std::vector<std::string>{"read cancelled"});
}

TEST_F(TimeLimitsTest, WithoutTimeLeftTheWorkDoesNotRun) {
    auto outcome = scope.async([&] {
        return orFallback([&] { return withTimeout(time, 0ms, [&] { return readBarcode(1s); }); },
                          "none");
    });
    EXPECT_EQ(outcome.await(), "none");
    EXPECT_TRUE(log.values().empty());
}

TEST_F(TimeLimitsTest, AwaitForEndsTheWaitAndLeavesTheWorkRunning) {
    auto ocr = scope.async([&] { return readBarcode(3s); });
    auto hint = scope.async([&] { return ocr.awaitFor(time, 2s).value_or(""); });
    time.advanceBy(2s);
    EXPECT_EQ(hint.await(), "");
    EXPECT_FALSE(ocr.isDone());
    time.advanceBy(1s);
    EXPECT_EQ(ocr.await(), "0045496590420");
    EXPECT_EQ(log.values(), std::vector<std::string>{"read finished"});
    // A finished task answers a bounded wait at once, and so does its failure.
    auto failed = scope.async([]() -> int { throw std::runtime_error("camera gone"); });
    failed.join();
    EXPECT_THROW((void)failed.awaitFor(time, 0s), std::runtime_error);
    EXPECT_EQ(ocr.awaitFor(time, 0s), "0045496590420");
}

TEST(FallbackTest, EveryFailureButCancellationGivesTheFallback) {
    struct Case {
        const char* name;
        std::function<std::string()> work;
        const char* expected;
    };
    const Case cases[] = {
        {"success keeps its result", [] { return std::string("listing"); }, "listing"},
        {"a failure gives the fallback", []() -> std::string { throw std::runtime_error("500"); },
         "fallback"},
        {"a time-out is a failure", []() -> std::string { throw TimeoutError(2500ms); },
         "fallback"},
        {"so is a failed allocation", []() -> std::string { throw std::bad_alloc(); }, "fallback"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orFallback(c.work, "fallback"), c.expected) << c.name;
    }
    EXPECT_THROW(orFallback([]() -> std::string { throw Cancelled(); }, "fallback"), Cancelled);
    std::string seen;
    EXPECT_EQ(recoverFailure([]() -> int { throw std::runtime_error("quota"); },
                             [&](const std::exception& error) {
                                 seen = error.what();
                                 return -1;
                             }),
              -1);
    EXPECT_EQ(seen, "quota");
}

}  // namespace
}  // namespace cartavo::util

#include "domain/camera/Camera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeCaptureSession.h"
#include "util/AppLog.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::domain {
namespace {

using namespace std::chrono_literals;
using testing::FakeCaptureSession;
using Calls = std::vector<std::string>;

class CameraTest : public ::testing::Test {
protected:
    void make(FakeCaptureSession::Script script = {}) {
        auto owned = std::make_unique<FakeCaptureSession>(std::move(script));
        session = owned.get();
        camera = Camera::make(std::move(owned), queue, main);
    }

    void settle() {
        do time.runUntilIdle();
        while (main.drain() > 0);
    }

    /// The photo the camera delivers for one request, after everything has run.
    Camera::Photo photo() {
        std::optional<Camera::Photo> got;
        camera->takePhoto([&](Camera::Photo p) { got = std::move(p); });
        settle();
        EXPECT_TRUE(got.has_value()) << "the photo is delivered exactly once";
        EXPECT_EQ(camera->photosInFlight(), 0u);
        return got.value_or(std::nullopt);
    }

    util::AppLog::Capture log{true};
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    CameraQueue queue{util::Dispatchers::io(), time};
    FakeCaptureSession* session = nullptr;
    std::shared_ptr<Camera> camera;
};

TEST(CameraQueueTest, RunsItsWorkOneAtATimeInOrderAndDelayedWorkWhenDue) {
    util::VirtualTime time;
    CameraQueue queue(util::Dispatchers::io(), time);
    std::mutex mutex;
    std::vector<int> ran;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    auto record = [&](int i) {
        return [&, i] {
            if (running.fetch_add(1) != 0) overlapped = true;
            std::this_thread::yield();
            {
                std::lock_guard lock(mutex);
                ran.push_back(i);
            }
            running.fetch_sub(1);
        };
    };
    queue.postAfter(1s, record(-1));
    for (int i = 0; i < 200; ++i) queue.post(record(i));
    time.advanceBy(999ms);
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(ran.size(), 200u);
        for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[size_t(i)], i);
    }
    time.advanceBy(1ms);
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran.back(), -1);
    EXPECT_FALSE(overlapped);
}

TEST_F(CameraTest, EverySessionChangeRunsOnTheQueueInTheOrderAsked) {
    make({.zoomFactors = {2.0, 6.0}, .torch = true});
    camera->setCaptureAngle([] { return std::optional<double>(90.0); });
    camera->start();
    std::optional<Camera::Photo> taken;
    camera->takePhoto([&](Camera::Photo p) { taken = std::move(p); });
    bool lit = false;
    camera->setTorch(true, [&](bool on) { lit = on; });
    camera->stop();
    camera->start();
    camera->setTorch(false, [&](bool on) { lit = on; });
    camera->stop();
    settle();

    EXPECT_EQ(session->calls(),
              (Calls{"watch", "configure", "zoom 2", "start", "capture 90", "torch on", "unwatch",
                     "stop", "watch", "start", "torch off", "unwatch", "stop"}))
        << "configured and zoomed once, the photo after the configuration";
    EXPECT_EQ(session->callsOnMakersThread(), 0) << "nothing on the UI thread";
    ASSERT_TRUE(taken.has_value());
    EXPECT_TRUE(taken->has_value());
    EXPECT_FALSE(lit);
    EXPECT_TRUE(camera->hasTorch());
}

TEST_F(CameraTest, RestartsASecondAfterAnInterruptionWhileStillWanted) {
    make();
    camera->start();
    settle();
    session->interrupt("interruption ended");
    time.advanceBy(999ms);
    EXPECT_FALSE(session->isRunning());
    time.advanceBy(1ms);
    EXPECT_TRUE(session->isRunning());
    EXPECT_EQ(session->calls(), (Calls{"watch", "configure", "start", "start"}));
    EXPECT_EQ(log.lines(), (Calls{"[Viewfinder] interruption ended: starting the camera again"}));

    // Stopped at once after the next interruption: the restart that comes due does nothing.
    session->interrupt("runtime error");
    camera->stop();
    settle();
    time.advanceBy(2s);
    EXPECT_FALSE(session->isRunning());
    EXPECT_EQ(session->calls().back(), "unwatch");
}

TEST_F(CameraTest, AnUnusableCameraIsTriedAgainByTheNextStart) {
    make({.configures = false, .zoomFactors = {2.0}});
    camera->start();
    settle();
    EXPECT_EQ(photo(), std::nullopt);
    camera->stop();
    session->setScript({.configures = true});
    camera->start();
    settle();
    EXPECT_EQ(session->calls(),
              (Calls{"watch", "configure", "unwatch", "watch", "configure", "start"}));
    EXPECT_EQ(log.lines(), (Calls{"[Viewfinder] the camera can't be used: Fake back camera",
                                  "[Viewfinder] no photo: the camera isn't running"}));
}

TEST_F(CameraTest, PhotoOutcomes) {
    const std::vector<uint8_t> jpeg{0xFF, 0xD8, 0x42};
    struct Case {
        const char* name;
        bool running;
        CapturedPhoto captured;
        Camera::Photo expected;
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {"a photo", true, {jpeg, std::nullopt}, jpeg, nullptr},
        {"before the session runs",
         false,
         {jpeg, std::nullopt},
         std::nullopt,
         "[Viewfinder] no photo: the camera isn't running"},
        {"a failed capture without a photo",
         true,
         {std::nullopt, "device busy"},
         std::nullopt,
         "[Viewfinder] capture failed: device busy"},
        {"a failed capture keeps the photo it processed",
         true,
         {jpeg, "late"},
         jpeg,
         "[Viewfinder] capture failed: late"},
        {"an empty photo", true, {std::vector<uint8_t>{}, std::nullopt}, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make({.photo = c.captured});
        if (c.running) camera->start();
        settle();
        const auto before = log.lines().size();
        EXPECT_EQ(photo(), c.expected);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), before + (c.logLine ? 1 : 0));
        if (c.logLine) {
            EXPECT_EQ(lines.back(), c.logLine);
        }
        camera->stop();
        settle();
    }
}

TEST_F(CameraTest, TorchRequestsTheDeviceCannotHonourChangeNothing) {
    struct Case {
        const char* name;
        FakeCaptureSession::Script script;
        bool want;
        bool lit;
        bool touched;
    };
    const std::vector<Case> cases = {
        {"no torch", {.torch = false}, true, false, false},
        {"torch not available now", {.torch = true, .torchAvailable = false}, true, false, false},
        {"lock refused", {.torch = true, .lockRefused = true}, true, false, true},
        {"lit", {.torch = true}, true, true, true},
        // Darkening skips the availability check.
        {"darkened while unavailable",
         {.torch = true, .torchAvailable = false},
         false,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.script);
        camera->start();
        std::optional<bool> lit;
        camera->setTorch(c.want, [&](bool on) { lit = on; });
        settle();
        EXPECT_EQ(lit, c.lit);
        const auto calls = session->calls();
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& s) { return s.starts_with("torch"); }),
                  c.touched ? 1 : 0);
        std::optional<Camera::Reading> refreshed;
        camera->refresh([&](Camera::Reading r) { refreshed = std::move(r); });
        settle();
        ASSERT_TRUE(refreshed.has_value());
        EXPECT_EQ(refreshed->torchLit, c.lit);
        EXPECT_EQ(refreshed->previewAddress, "/preview.jpg");
    }
}

}  // namespace
}  // namespace cartavo::domain

#include "platform/camera/QtCaptureSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "domain/camera/Camera.h"
#include "domain/camera/CameraQueue.h"
#include "platform/camera/CameraPreviewProvider.h"
#include "platform/camera/CameraPreviews.h"
#include "platform/image/JpegCodec.h"
#include "util/AppLog.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::platform {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

/// A Qt camera without hardware: records each call, answers as its fields say, and hands the
/// test the receiver of the events so that it can play Qt's signals. A call before `listen`, or
/// an event the test plays before the session listens, fails the test.
class FakeControls final : public CameraControls {
public:
    struct Shared {
        std::mutex mutex;
        Calls calls;
        CameraEvents* events = nullptr;
        bool listed = true;
        bool answersActive = true;  // setActive is answered at once, as a quick device does
        int nextId = 1;
        bool refusesCapture = false;
        std::optional<QImage> answersAtOnce;  // imageCaptured before capture() returns
        TorchState torch;
        double maxZoom = 1.0;
    };

    explicit FakeControls(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    void listen(CameraEvents& events) override { shared_->events = &events; }
    std::string name() const override { return "Fake webcam"; }
    bool open() override {
        record("open");
        return shared_->listed;
    }
    void setActive(bool active) override {
        record(active ? "active on" : "active off");
        if (shared_->answersActive) events().cameraActive(active);
    }
    int capture() override {
        record("capture");
        if (shared_->refusesCapture) return -1;
        const int id = shared_->nextId++;
        if (shared_->answersAtOnce) events().imageCaptured(id, *shared_->answersAtOnce);
        return id;
    }
    TorchState torch() const override { return shared_->torch; }
    bool setTorch(bool on) override {
        record(on ? "torch on" : "torch off");
        if (!shared_->torch.supported) return false;
        shared_->torch.lit = on;
        return true;
    }
    bool setZoom(double factor) override {
        record("zoom " + std::to_string(int(factor)));
        return factor <= shared_->maxZoom;
    }

private:
    CameraEvents& events() {
        EXPECT_NE(shared_->events, nullptr) << "an event before the session listens";
        return *shared_->events;
    }
    void record(std::string call) {
        EXPECT_NE(shared_->events, nullptr) << call << " before the session listens";
        std::lock_guard lock(shared_->mutex);
        shared_->calls.push_back(std::move(call));
    }
    std::shared_ptr<Shared> shared_;
};

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    return image;
}

/// A preview frame that counts the pictures made of it.
class CountedFrame final : public PreviewFrame {
public:
    explicit CountedFrame(QImage picture) : picture_(std::move(picture)) {}
    QImage image() const override {
        ++converted;
        return picture_;
    }
    mutable std::atomic<int> converted{0};

private:
    const QImage picture_;
};

class QtCaptureSessionTest : public ::testing::Test {
protected:
    CameraEvents& qt() { return *fake->events; }
    Calls calls() {
        std::lock_guard lock(fake->mutex);
        return std::exchange(fake->calls, {});
    }
    /// Starts the session as the camera queue would, with Qt answering at once.
    void run() {
        ASSERT_TRUE(session->configure());
        session->startRunning();
        qt().readyForCapture(true);
        calls();
    }
    /// One capture request; its answer once everything delivered has run.
    std::optional<domain::CapturedPhoto>& request(std::optional<double> angle = std::nullopt) {
        answers.emplace_back();
        auto* slot = &answers.back();
        session->capture(angle, [slot, this](domain::CapturedPhoto photo) {
            if (slot->has_value()) ++twice;
            *slot = std::move(photo);
        });
        return *slot;
    }
    void settle() {
        do time.runUntilIdle();
        while (delivered.drain() > 0);
    }
    std::vector<std::string> restarts() {
        delivered.drain();
        std::lock_guard lock(reportMutex);
        return std::exchange(reported, {});
    }

    util::AppLog::Capture log{true};
    util::VirtualTime time;
    util::ManualMainDispatcher delivered;
    std::shared_ptr<FakeControls::Shared> fake = std::make_shared<FakeControls::Shared>();
    std::unique_ptr<QtCaptureSession> session = [this] {
        auto made = std::make_unique<QtCaptureSession>(std::make_unique<FakeControls>(fake), time,
                                                       delivered);
        made->onRestartNeeded([this](std::string_view event) {
            std::lock_guard lock(reportMutex);
            reported.emplace_back(event);
        });
        return made;
    }();
    std::deque<std::optional<domain::CapturedPhoto>> answers;
    int twice = 0;
    std::mutex reportMutex;
    std::vector<std::string> reported;
};

TEST_F(QtCaptureSessionTest, RunsWhileQtSaysActiveAndTakesPhotosOnceReady) {
    EXPECT_EQ(session->name(), "Fake webcam");
    ASSERT_TRUE(session->configure());
    EXPECT_FALSE(session->isRunning());
    session->startRunning();
    EXPECT_EQ(calls(), (Calls{"open", "active on"}));
    EXPECT_TRUE(session->isRunning());
    EXPECT_FALSE(session->canCapture()) << "active, but the capture is not ready yet";
    qt().readyForCapture(true);
    EXPECT_TRUE(session->canCapture());

    session->stopRunning();
    EXPECT_EQ(calls(), (Calls{"active off"}));
    EXPECT_FALSE(session->isRunning());
    EXPECT_FALSE(session->canCapture()) << "readiness ends with the camera";
    EXPECT_TRUE(restarts().empty()) << "a stop that was asked for is no interruption";

    fake->listed = false;
    auto other =
        std::make_unique<QtCaptureSession>(std::make_unique<FakeControls>(fake), time, delivered);
    EXPECT_FALSE(other->configure()) << "a device Qt no longer lists cannot be used";
}

TEST_F(QtCaptureSessionTest, AStartQtDoesNotAnswerEndsAtTheLimitAndAnErrorEndsItAtOnce) {
    ASSERT_TRUE(session->configure());
    fake->answersActive = false;
    auto scope = util::TaskScope::supervisor(util::Dispatchers::io());
    std::atomic<bool> returned{false};
    scope.launch(util::Dispatchers::io(), [&] {
        session->startRunning();
        returned = true;
    });
    time.advanceBy(QtCaptureSession::START_LIMIT - 1ms);
    EXPECT_FALSE(returned) << "still waiting for Qt";
    time.advanceBy(1ms);
    scope.join();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(session->isRunning());
    EXPECT_EQ(log.lines().back(), "[Viewfinder] the camera did not start in time");

    scope.launch(util::Dispatchers::io(), [&] { session->startRunning(); });
    time.runUntilIdle();
    qt().cameraFailed(CameraError::Failed, "Device busy");
    scope.join();  // without moving time: the error ended the wait
    EXPECT_FALSE(session->isRunning());
    EXPECT_EQ(restarts(), (std::vector<std::string>{"camera error (Device busy)"}));
    qt().cameraFailed(CameraError::None, "");
    EXPECT_TRUE(restarts().empty()) << "Qt's 'no error' is none";
}

TEST_F(QtCaptureSessionTest, APhotoIsTurnedByItsAngleAndEncodedAsJpeg) {
    run();
    auto& upright = request(90.0);
    auto& unturned = request(45.0);  // an angle the camera cannot turn by
    EXPECT_EQ(calls(), (Calls{"capture", "capture"}));
    qt().imageCaptured(2, picture(40, 30));
    qt().imageCaptured(1, picture(40, 30));
    settle();
    struct Case {
        const char* name;
        std::optional<domain::CapturedPhoto>& answer;
        int width, height;
    };
    for (const Case& c : {Case{"turned a quarter", upright, 30, 40},
                          Case{"as the sensor gave it", unturned, 40, 30}}) {
        ASSERT_TRUE(c.answer.has_value()) << c.name;
        ASSERT_TRUE(c.answer->bytes.has_value()) << c.name;
        EXPECT_FALSE(c.answer->error.has_value()) << c.name;
        const auto header = JpegCodec::readHeader(*c.answer->bytes);
        ASSERT_TRUE(header.has_value()) << c.name;
        EXPECT_EQ(header->width, c.width) << c.name;
        EXPECT_EQ(header->height, c.height) << c.name;
    }

    // Qt may answer before the request learns its id: the answer waits for it.
    fake->answersAtOnce = picture(8, 8);
    auto& early = request();
    settle();
    ASSERT_TRUE(early.has_value());
    EXPECT_TRUE(early->bytes.has_value());
    EXPECT_EQ(twice, 0);
}

TEST_F(QtCaptureSessionTest, EveryRequestEndsExactlyOnceWhateverQtDoes) {
    run();
    auto& failed = request();
    qt().captureFailed(1, CaptureError::Failed, "Out of buffers");
    qt().captureFailed(-1, CaptureError::NotReady, "Not ready");  // belongs to no request
    fake->refusesCapture = true;
    auto& refused = request();
    fake->refusesCapture = false;
    settle();
    ASSERT_TRUE(failed.has_value() && refused.has_value());
    EXPECT_EQ(failed->error, "Out of buffers");
    EXPECT_FALSE(failed->bytes.has_value());
    EXPECT_EQ(refused->error, "the camera refused the photo");

    auto& unanswered = request();
    time.advanceBy(QtCaptureSession::CAPTURE_LIMIT - 1ms);
    delivered.drain();
    EXPECT_FALSE(unanswered.has_value());
    time.advanceBy(1ms);
    settle();
    ASSERT_TRUE(unanswered.has_value());
    EXPECT_EQ(unanswered->error, "the camera sent no photo in time");
    qt().imageCaptured(2, picture(8, 8));  // too late: dropped
    settle();

    auto& whenStopped = request();
    session->stopRunning();
    settle();
    ASSERT_TRUE(whenStopped.has_value());
    EXPECT_EQ(whenStopped->error, "the camera stopped");

    session->startRunning();
    auto& whenGone = request();
    qt().devicePresent(false);
    settle();
    ASSERT_TRUE(whenGone.has_value());
    EXPECT_EQ(whenGone->error, "the camera went away");
    EXPECT_EQ(twice, 0);
    time.advanceBy(QtCaptureSession::CAPTURE_LIMIT);
    settle();
    EXPECT_EQ(twice, 0) << "an answered request's limit is cancelled";
}

TEST_F(QtCaptureSessionTest, ACameraThatStopsOrGoesAwayAsksForARestart) {
    run();
    qt().cameraActive(false);  // taken by another application
    EXPECT_EQ(restarts(), (std::vector<std::string>{"camera stopped"}));
    EXPECT_FALSE(session->isRunning());
    session->startRunning();

    qt().devicePresent(false);
    EXPECT_EQ(restarts(), (std::vector<std::string>{"camera removed"}));
    EXPECT_FALSE(session->isRunning());
    calls();
    session->startRunning();
    EXPECT_TRUE(calls().empty()) << "a device that has gone is not started";
    EXPECT_FALSE(session->isRunning());
    qt().devicePresent(false);
    EXPECT_TRUE(restarts().empty()) << "only a change is reported";

    qt().devicePresent(true);
    EXPECT_EQ(restarts(), (std::vector<std::string>{"camera back"}));
    session->startRunning();
    EXPECT_EQ(calls(), (Calls{"active on"}));
    EXPECT_TRUE(session->isRunning());
}

TEST_F(QtCaptureSessionTest, TorchZoomAndPreviewFollowTheDevice) {
    EXPECT_FALSE(session->hasTorch());
    fake->torch.supported = true;
    EXPECT_TRUE(session->hasTorch());
    EXPECT_FALSE(session->canLightTorch()) << "not before the camera runs";
    EXPECT_EQ(session->previewAddress(), "");
    run();
    EXPECT_TRUE(session->canLightTorch());
    EXPECT_TRUE(session->setTorch(true));
    EXPECT_TRUE(session->torchOn());
    fake->torch.lit = false;  // the device darkened it by itself
    EXPECT_FALSE(session->torchOn());

    EXPECT_TRUE(session->switchOverZoomFactors().empty());
    fake->maxZoom = 4;
    EXPECT_TRUE(session->setZoom(2));
    EXPECT_FALSE(session->setZoom(8));
    EXPECT_EQ(calls(), (Calls{"torch on", "zoom 2", "zoom 8"}));

    EXPECT_EQ(session->previewAddress(), "") << "no frame yet";
    const auto frame = std::make_shared<const CountedFrame>(picture(16, 8));
    qt().previewFrame(frame);
    const std::string first = session->previewAddress();
    ASSERT_EQ(first.rfind("image://camera/", 0), 0u) << first;
    qt().previewFrame(frame);
    const std::string second = session->previewAddress();
    EXPECT_NE(second, first) << "a new frame is a new address, so the picture is fetched again";
    EXPECT_EQ(frame->converted, 0) << "a frame's pixels are made only when it is shown";
    const QString id = QString::fromStdString(second.substr(std::string("image://camera/").size()));
    EXPECT_EQ(CameraPreviews::imageFor(id).size(), QSize(16, 8));
    EXPECT_TRUE(CameraPreviews::imageFor(QStringLiteral("999999/1")).isNull());
    // The viewfinder asks between its refreshes with a frame count of its own behind the address.
    CameraPreviewProvider provider;
    QSize size;
    EXPECT_EQ(provider.requestImage(id + QStringLiteral("?frame=7"), &size, QSize()).size(),
              QSize(16, 8));
    EXPECT_EQ(size, QSize(16, 8));

    session->stopRunning();
    EXPECT_EQ(session->previewAddress(), "") << "a stopped camera shows nothing";
}

// The portable camera over this session: a camera that goes away and comes back is started
// again a second after it returns, through the camera's own restart path.
TEST_F(QtCaptureSessionTest, TheCameraStartsAgainASecondAfterTheDeviceReturns) {
    util::ManualMainDispatcher main;
    domain::CameraQueue queue(util::Dispatchers::io(), time);
    auto owned =
        std::make_unique<QtCaptureSession>(std::make_unique<FakeControls>(fake), time, delivered);
    QtCaptureSession* qtSession = owned.get();
    auto camera = domain::Camera::make(std::move(owned), queue, main);
    const auto settleAll = [&] {
        do time.runUntilIdle();
        while (main.drain() + delivered.drain() > 0);
    };
    camera->start();
    settleAll();
    qt().readyForCapture(true);
    ASSERT_TRUE(qtSession->isRunning());
    calls();

    qt().devicePresent(false);
    time.advanceBy(domain::Camera::RESTART_DELAY);
    settleAll();
    EXPECT_FALSE(qtSession->isRunning());
    EXPECT_TRUE(calls().empty()) << "nothing to start while the device is away";

    qt().devicePresent(true);
    time.advanceBy(domain::Camera::RESTART_DELAY - 1ms);
    EXPECT_FALSE(qtSession->isRunning());
    time.advanceBy(1ms);
    settleAll();
    EXPECT_TRUE(qtSession->isRunning());
    EXPECT_EQ(calls(), (Calls{"active on"}));
    EXPECT_EQ(log.lines().back(), "[Viewfinder] camera back: starting the camera again");

    camera->stop();
    settleAll();
    qt().cameraFailed(CameraError::Failed, "late");  // after stop: no restart is watched
    time.advanceBy(domain::Camera::RESTART_DELAY);
    settleAll();
    EXPECT_FALSE(qtSession->isRunning());
}

}  // namespace
}  // namespace cartavo::platform

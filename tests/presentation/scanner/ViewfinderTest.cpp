#include "presentation/scanner/Viewfinder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/FakeCaptureSession.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {
namespace {

using Calls = std::vector<std::string>;

class ViewfinderTest : public ::testing::Test {
protected:
    ViewfinderTest() {
        finder.setCameraOpener([this]() -> std::shared_ptr<domain::Camera> {
            if (!withCamera) return nullptr;
            auto owned = std::make_unique<testing::FakeCaptureSession>(
                testing::FakeCaptureScript{.torch = true});
            session = owned.get();
            camera = domain::Camera::make(std::move(owned), queue, main);  // keeps the session
            return camera;
        });
        finder.componentComplete();
    }

    void settle() {
        do time.runUntilIdle();
        while (main.drain() > 0);
    }

    util::VirtualTime time;
    util::ManualMainDispatcher main;
    domain::CameraQueue queue{util::Dispatchers::io(), time};
    bool withCamera = true;
    testing::FakeCaptureSession* session = nullptr;
    std::shared_ptr<domain::Camera> camera;
    Viewfinder finder;
};

TEST_F(ViewfinderTest, LeavingDarkensTheTorchBeforeTheCameraStops) {
    finder.setActive(true);
    settle();
    ASSERT_TRUE(finder.hasLight());
    EXPECT_EQ(finder.previewAddress(), "file:///preview.jpg");
    finder.setLight(true);
    settle();
    EXPECT_TRUE(finder.lightOn());
    finder.setActive(false);
    settle();
    EXPECT_FALSE(finder.lightOn());
    EXPECT_FALSE(finder.hasLight());
    const Calls calls = session->calls();
    EXPECT_EQ(Calls(calls.end() - 4, calls.end()),
              (Calls{"torch on", "torch off", "unwatch", "stop"}));
}

TEST_F(ViewfinderTest, APhotoReachesTheSignalAndNoCameraAnswersAtOnce) {
    QSignalSpy photos(&finder, &Viewfinder::photoTaken);
    finder.setActive(true);
    settle();
    finder.capture();
    EXPECT_EQ(photos.count(), 0) << "taken on the camera queue";
    settle();
    ASSERT_EQ(photos.count(), 1);
    EXPECT_FALSE(photos.at(0).at(0).toByteArray().isEmpty());

    finder.setActive(false);
    withCamera = false;
    finder.setActive(true);
    finder.capture();
    ASSERT_EQ(photos.count(), 2) << "nothing, before capture returns";
    EXPECT_TRUE(photos.at(1).at(0).toByteArray().isEmpty());
    finder.setLight(true);
    settle();
    EXPECT_FALSE(finder.lightOn());
}

}  // namespace
}  // namespace cartavo::presentation

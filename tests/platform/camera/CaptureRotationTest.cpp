#include "platform/camera/CaptureRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/camera/CameraDiscovery.h"

namespace cartavo::platform {
namespace {

TEST(CaptureRotationTest, OnlyTheQuarterAnglesTurnAPhoto) {
    struct Case {
        const char* name;
        std::optional<double> angle;
        std::optional<int> turns;
    };
    const Case cases[] = {
        {"no preview yet, so no angle", std::nullopt, std::nullopt},
        {"level", 0.0, 0},
        {"a phone held upright", 90.0, 1},
        {"upside down", 180.0, 2},
        {"the other landscape", 270.0, 3},
        {"a full turn is not an angle a connection takes", 360.0, std::nullopt},
        {"nor a negative one", -90.0, std::nullopt},
        {"between two quarters", 45.0, std::nullopt},
        {"almost a quarter", 89.999, std::nullopt},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureRotation::quarterTurns(c.angle), c.turns) << c.name;
}

// A 3x2 picture whose corner pixels differ, so that every turn puts them somewhere known.
QImage corners() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(0, 0, qRgb(255, 0, 0));    // top left: red
    image.setPixel(2, 0, qRgb(0, 255, 0));    // top right: green
    image.setPixel(0, 1, qRgb(0, 0, 255));    // bottom left: blue
    image.setPixel(2, 1, qRgb(255, 255, 0));  // bottom right: yellow
    return image;
}

TEST(CaptureRotationTest, TurnsThePictureClockwiseByQuarters) {
    const QImage image = corners();
    struct Case {
        int turns;
        QSize size;
        QRgb topLeft, topRight, bottomLeft;
    };
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255),
               yellow = qRgb(255, 255, 0);
    const Case cases[] = {
        {0, {3, 2}, red, green, blue},
        {1, {2, 3}, blue, red, yellow},  // clockwise: the left edge becomes the top
        {2, {3, 2}, yellow, blue, green},
        {3, {2, 3}, green, yellow, red},
        {5, {2, 3}, blue, red, yellow},  // five quarters are one
    };
    for (const Case& c : cases) {
        const QImage turned = CaptureRotation::turned(image, c.turns);
        ASSERT_EQ(turned.size(), c.size) << c.turns;
        const int right = turned.width() - 1, bottom = turned.height() - 1;
        EXPECT_EQ(turned.pixel(0, 0), c.topLeft) << c.turns;
        EXPECT_EQ(turned.pixel(right, 0), c.topRight) << c.turns;
        EXPECT_EQ(turned.pixel(0, bottom), c.bottomLeft) << c.turns;
    }
}

TEST(CaptureRotationTest, TheScreensTurnGivesTheAngleThatUndoesIt) {
    struct Case {
        const char* name;
        CameraPosition position;
        Qt::ScreenOrientation native, current;
        std::optional<double> angle;
    };
    const Case cases[] = {
        {"a laptop held as made", CameraPosition::Front, Qt::LandscapeOrientation,
         Qt::LandscapeOrientation, 0.0},
        {"a screen that says only primary", CameraPosition::Front, Qt::LandscapeOrientation,
         Qt::PrimaryOrientation, 0.0},
        {"a tablet's back camera, a quarter counter-clockwise", CameraPosition::Back,
         Qt::LandscapeOrientation, Qt::InvertedPortraitOrientation, 270.0},
        {"its front camera turns the other way", CameraPosition::Front, Qt::LandscapeOrientation,
         Qt::InvertedPortraitOrientation, 90.0},
        {"upside down is a half turn for both", CameraPosition::Back, Qt::PortraitOrientation,
         Qt::InvertedPortraitOrientation, 180.0},
        {"past the last orientation it wraps", CameraPosition::Back,
         Qt::InvertedLandscapeOrientation, Qt::PortraitOrientation, 270.0},
        {"a webcam on a cable does not turn with the screen", CameraPosition::Unspecified,
         Qt::LandscapeOrientation, Qt::PortraitOrientation, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptureRotation::angleFor(c.position, c.native, c.current), c.angle) << c.name;
    }
}

VideoInput input(CameraPosition position, bool isDefault) {
    return {.id = "", .name = "", .position = position, .isDefault = isDefault};
}

TEST(CameraDiscoveryTest, ABackCameraComesFirstThenTheDefaultInput) {
    constexpr auto back = CameraPosition::Back;
    constexpr auto front = CameraPosition::Front;
    constexpr auto plain = CameraPosition::Unspecified;
    struct Case {
        const char* name;
        std::vector<VideoInput> inputs;
        std::optional<std::size_t> chosen;
    };
    const Case cases[] = {
        {"no camera", {}, std::nullopt},
        {"a back camera beats the default front one", {input(front, true), input(back, false)}, 1},
        {"the first of two back cameras", {input(back, false), input(back, true)}, 0},
        {"without a back camera, the default", {input(plain, false), input(front, true)}, 1},
        {"a webcam nobody marked as default", {input(plain, false), input(plain, false)}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CameraDiscovery::choose(c.inputs), c.chosen) << c.name;
}

}  // namespace
}  // namespace cartavo::platform

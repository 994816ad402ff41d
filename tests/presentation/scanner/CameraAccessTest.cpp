#include "presentation/scanner/CameraAccess.h"

#include <gtest/gtest.h>

#include "i18n/scan/ScanStrings.h"

namespace cartavo::presentation {
namespace {

TEST(CameraAccessTest, StatusesBecomeVerdicts) {
    struct Case {
        bool present;
        int status;
        CameraAccess expected;
    };
    const Case cases[] = {
        {false, 3, CameraAccess::NoCamera},  // no device wins over an allowed status
        {true, 3, CameraAccess::Granted},    {true, 0, CameraAccess::NotAskedYet},
        {true, 1, CameraAccess::Restricted}, {true, 2, CameraAccess::Blocked},
        {true, 7, CameraAccess::Blocked},  // a status this platform may add later
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cameraAccessFor(c.present, c.status), c.expected) << c.status;
    }
}

TEST(CameraAccessTest, EveryVerdictOffersAButtonThatDoesSomething) {
    const auto& en = i18n::englishScanStrings();
    const std::string hint(en.cameraSettingsHintIos());
    struct Case {
        CameraAccess access;
        CameraAction action;
        const char* title;
    };
    const Case cases[] = {
        {CameraAccess::NotAskedYet, CameraAction::Allow, "Scan games with your camera"},
        // Refused once, the permission cannot be asked again: the way on is the settings.
        {CameraAccess::Denied, CameraAction::OpenSettings, "Camera access is off"},
        {CameraAccess::Blocked, CameraAction::OpenSettings, "Camera access is off"},
        {CameraAccess::Restricted, CameraAction::None, "The camera is restricted"},
        {CameraAccess::NoCamera, CameraAction::None, "No camera on this device"},
    };
    for (const auto& c : cases) {
        const auto copy = cameraAccessCopy(c.access, en, hint);
        EXPECT_EQ(copy.action, c.action) << nameOf(c.access);
        EXPECT_EQ(copy.title, c.title);
    }
    EXPECT_EQ(cameraAccessCopy(CameraAccess::Blocked, en, hint).body,
              "To scan games with the camera, allow it for Cartavo. In Settings, turn on Camera. "
              "Then come back here.");
    EXPECT_EQ(cameraAccessCopy(CameraAccess::Blocked, en, "  ").body,
              "To scan games with the camera, allow it for Cartavo. Then come back here.");
}

TEST(CameraAccessTest, AskingHappensOnlyWhileNotAskedYet) {
    CameraPermission permission;
    permission.setCameraPresent(true);
    permission.setStatus(2);
    permission.request();
    EXPECT_EQ(permission.access(), "Blocked");
    EXPECT_EQ(permission.action(), "OpenSettings");
    permission.setStatus(0);
    EXPECT_EQ(permission.action(), "Allow");
    permission.request();
    EXPECT_TRUE(permission.granted());
}

}  // namespace
}  // namespace cartavo::presentation

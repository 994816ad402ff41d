// The journeys and the photos drawn with Qt's fonts need a QGuiApplication; the offscreen
// platform needs no display.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "presentation/theme/FontScale.h"

int main(int argc, char** argv) {
    // Pictures of the lot page and the file flows need a real display (Xvfb with Mesa); the checks
    // alone run offscreen.
    if (std::getenv("CARTAVO_LOT_SHOTS") == nullptr
        && std::getenv("CARTAVO_FILES_SHOTS") == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Large text, as a phone's text-size setting gives it, for the lot page's pictures.
    if (const char* scale = std::getenv("CARTAVO_LOT_FONT_SCALE")) {
        cartavo::presentation::setFontScale(std::strtod(scale, nullptr));
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

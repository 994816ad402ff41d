// The fixtures are drawn with Qt's painter, whose fonts need a QGuiApplication; the offscreen
// platform needs no display.
#include <gtest/gtest.h>

#include <QGuiApplication>

// Qt's painter fills large areas on Qt's own thread pool, whose locks ThreadSanitizer cannot see
// (the Qt libraries are not instrumented). Only the fixtures are drawn with Qt; the readers under
// test never call it. ThreadSanitizer asks for this function; other builds ignore it.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\nrace:libQt6Gui.so\n";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Qt Multimedia's frames and devices need a QGuiApplication; the offscreen platform needs no
// display.
#include <gtest/gtest.h>

#include <QGuiApplication>

// The real camera's controls hand their calls to their thread through Qt's event queue (over
// GLib's main loop), and Qt Multimedia lists devices through GStreamer and PulseAudio: the locks
// of all of them live in libraries that ThreadSanitizer cannot see (they are not instrumented). The
// session's own logic is tested over a fake without either. ThreadSanitizer asks for this function;
// other builds ignore it.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libQt6Core.so\nrace:libglib-2.0.so\nrace:libgstreamer-1.0.so\n"
           "race:libpulsecommon\nrace:libpulse.so\n";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

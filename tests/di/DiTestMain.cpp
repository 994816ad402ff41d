// The container needs a QGuiApplication; the offscreen platform needs no display. With the
// shutdown probe's flag the program plays the host instead (ShutdownProbe.h), with the backup
// probe's a backup to be killed (BackupProbe.h).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <string_view>

#include "BackupProbe.h"
#include "ShutdownProbe.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc >= 2 && argc <= 3 && std::string_view(argv[1]) == cartavo::di::SHUTDOWN_PROBE_FLAG) {
        return argc == 2 ? cartavo::di::runShutdownProbe() : cartavo::di::runShutdownProbe(argv[2]);
    }
    if (argc == 2 && std::string_view(argv[1]) == cartavo::di::BACKUP_PROBE_FLAG) {
        return cartavo::di::runBackupProbe();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

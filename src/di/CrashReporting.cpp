/*
 * Wires fatal errors to a local log file when the program folder holds a configuration: the log is
 * wrapped in the host's Firebase bridge, which the data layer then installs. Standard exceptions
 * on the way are printed, so they never stop the program.
 */
#include "di/CrashReporting.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <system_error>

#include "data/crash/FatalErrorHook.h"
#include "platform/crash/HostFirebaseBridge.h"
#include "platform/crash/LocalCrashLog.h"
#include "util/files/AppFolders.h"

namespace cartavo::di {

void setUpCrashReporting(const std::filesystem::path& programFolder) {
    const std::filesystem::path configuration =
        programFolder / platform::LocalCrashLog::CONFIGURATION_FILE;
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined counts as having
    // no file.
    if (!std::filesystem::is_regular_file(configuration, error)) return;
    try {
        auto log = platform::LocalCrashLog::configure(
            configuration, util::AppFolders::data() / "crash-reports.txt");
        // Configuring can also give no log without throwing; nothing is installed then, and no
        // message is printed.
        if (!log) return;
        data::installFirebase(std::make_shared<platform::HostFirebaseBridge>(
            std::make_shared<platform::LocalCrashLog>(std::move(*log))));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "cartavo: crash reports stay off: %s\n", failure.what());
    }
}

}  // namespace cartavo::di

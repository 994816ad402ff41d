#pragma once

#include <string_view>

namespace cartavo::di {

/// The flag on which the di test program runs the shutdown probe instead of its tests.
inline constexpr std::string_view SHUTDOWN_PROBE_FLAG = "--shutdown-probe";

/// What the probe's user did before closing the window.
inline constexpr std::string_view SHUTDOWN_CASES[] = {
    "prices",          // nothing else: a price request is in flight
    "backup",          // made a backup, which was handed over for saving
    "save-dialog",     // opened the save dialog and cancelled it
    "failed-restore",  // chose a damaged backup to restore, and was told so
};

/// Plays the host with prices being fetched: one window whose pricing of waiting scans has a
/// request in flight to a price source that never answers, over the collection's database in
/// $XDG_DATA_HOME. It first does what `before` (one of SHUTDOWN_CASES) names; once that is done
/// and the request is on its way, it closes the window and lets the event loop, the window and
/// the container end as the host's main does; then prints "shutdown took N ms" (from the close
/// to the container's end). Returns 0 when all of that happened. Needs a QGuiApplication.
int runShutdownProbe(std::string_view before = SHUTDOWN_CASES[0]);

}  // namespace cartavo::di

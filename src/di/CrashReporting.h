#pragma once

#include <filesystem>

namespace cartavo::di {

/// Turns crash recording on when the crash log's configuration file lies in `programFolder` (the
/// executable's): fatal errors are then recorded in the data folder's "crash-reports.txt" while
/// crash reporting is on. Without the file it does nothing; a file it cannot read leaves crash
/// reports off and says why on standard error. Call once, on the main thread, before the
/// composition root is made.
void setUpCrashReporting(const std::filesystem::path& programFolder);

}  // namespace cartavo::di

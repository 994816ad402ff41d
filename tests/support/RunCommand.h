#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cartavo::testing {

/// What a command printed (standard output and error together) and how it ended.
struct CommandResult {
    /// The exit status, or -1 when it did not exit normally.
    int exitCode = -1;
    std::string output;
};

/// Runs `commandLine` with /bin/sh and waits for it. For tests that check our files with the
/// system's own tools (unzip, zip, python3). Arguments from outside go through `shellQuoted`.
[[nodiscard]] CommandResult runCommand(const std::string& commandLine);

/// Runs this test program again with `args` (its main() must recognise them), for what a test
/// must see from a fresh process: settings read after a restart, the peak memory of one call.
[[nodiscard]] CommandResult runThisProgram(const std::vector<std::string>& args);

/// `text` as one single-quoted shell word.
[[nodiscard]] std::string shellQuoted(std::string_view text);

}  // namespace cartavo::testing

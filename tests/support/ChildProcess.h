#pragma once

#include <string>
#include <vector>

namespace cartavo::testing {

/// Runs this test program again as a new process with `args` (its main() must recognise them)
/// and returns what it wrote to standard output. For what a test must see from a fresh process:
/// settings read after a restart, the peak memory of one call. Throws std::runtime_error when
/// the process cannot be started or does not exit with 0.
[[nodiscard]] std::string runThisProgram(const std::vector<std::string>& args);

}  // namespace cartavo::testing

#include "support/RunCommand.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <sys/wait.h>

namespace cartavo::testing {

CommandResult runCommand(const std::string& commandLine) {
    const std::string line = commandLine + " 2>&1";
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + commandLine);
    CommandResult result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    result.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

CommandResult runThisProgram(const std::vector<std::string>& args) {
    std::string line = shellQuoted(std::filesystem::read_symlink("/proc/self/exe").string());
    for (const auto& arg : args) line += " " + shellQuoted(arg);
    return runCommand(line);
}

std::string shellQuoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    out += '\'';
    return out;
}

}  // namespace cartavo::testing

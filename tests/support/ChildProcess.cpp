#include "support/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <stdexcept>

extern char** environ;

namespace cartavo::testing {

std::string runThisProgram(const std::vector<std::string>& args) {
    std::vector<std::string> all{"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0) throw std::runtime_error("can't make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string output;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while (spawned == 0 && (got = ::read(ends[0], buffer.data(), buffer.size())) != 0) {
        if (got > 0) output.append(buffer.data(), static_cast<size_t>(got));
    }
    ::close(ends[0]);
    if (spawned != 0) throw std::runtime_error("can't start " + all.front());
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the new process failed; it wrote: " + output);
    }
    return output;
}

}  // namespace cartavo::testing

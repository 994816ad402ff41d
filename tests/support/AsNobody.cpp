#include "support/AsNobody.h"

#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace cartavo::testing {

int asNobody(const std::function<int()>& work) {
    constexpr int NOBODY = 65534;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(102);
        int answer = 101;
        try {
            answer = work();
        } catch (const std::exception&) {
            answer = 101;
        }
        ::_exit(answer);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cartavo::testing

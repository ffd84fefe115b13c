// Running a piece of a test without root's rights, in a child process.
#include "support/unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t NOBODY = 65534;
constexpr int NO_SWITCH = 3;

}  // namespace

bool AsUnprivileged(const std::function<bool()>& body)
{
    pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
            _exit(NO_SWITCH);
        }
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

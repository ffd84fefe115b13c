// The game's message box: the library's own kind, but one that a close request can close.
#include "platform/display/message_box.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/run/quit_request.h"

namespace {

// How often the wait looks for a quit request.
constexpr useconds_t POLL_INTERVAL_US = 20000;
// What a child whose exec failed exits with, as a shell would.
constexpr int EXEC_FAILED = 127;

bool UsesX()
{
    return system_driver != nullptr && system_driver->id == SYSTEM_XWINDOWS;
}

}  // namespace

void ShowMessageBox(const char* text)
{
    if (QuitRequested()) {
        return;
    }
    if (!UsesX()) {
        allegro_message("%s", text);
        return;
    }
    // The library's box is the same xmessage, but waited for where no request can reach it.
    pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    if (child == 0) {
        // An ignored signal stays ignored across exec; the box gets the ordinary one.
        signal(SIGPIPE, SIG_DFL);
        execlp("xmessage", "xmessage", "-buttons", "OK:101", "-default", "OK", "-center", text,
               static_cast<char*>(nullptr));
        _exit(EXEC_FAILED);
    }
    int status = 0;
    while (true) {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR)) {
            break;
        }
        if (QuitRequested()) {
            kill(child, SIGTERM);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return;
        }
        usleep(POLL_INTERVAL_US);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == EXEC_FAILED) {
        std::fprintf(stderr, "%s\n", text);
    }
}

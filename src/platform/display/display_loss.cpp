// A lost connection to the display (window killed, X server gone) ends the run in order.
#include "platform/display/display_loss.h"

#include <atomic>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/run/log.h"
#include "platform/run/quit_request.h"

namespace {

// Xlib's own types, kept opaque: the library links Xlib, the game need not include it.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

constexpr int LOST_DISPLAY_STATUS = 1;

void (*closingLines)() = nullptr;
std::atomic<int> ending{0};

// Xlib ends the process itself when this returns, from whichever thread met the loss.
int OnIoError(void*)
{
    EndForLostDisplay();
}

}  // namespace

void InstallDisplayLossHandler(void (*closeLog)())
{
    closingLines = closeLog;
    auto setHandler = reinterpret_cast<SetIoErrorHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
    if (setHandler != nullptr) {
        setHandler(OnIoError);
    }
}

void EndForLostDisplay()
{
    // The library's input thread and the main thread can both meet the loss: one ends the run.
    if (ending.exchange(1) != 0) {
        while (true) {
            pause();
        }
    }
    RequestQuitForLostDisplay();
    WriteLog("*** ERROR : Lost the connection to the display! ***\n");
    if (closingLines != nullptr) {
        closingLines();
    }
    _exit(LOST_DISPLAY_STATUS);
}

// The end a signal would have had without the game's handler.
#include "platform/run/signal_default.h"

#include <csignal>

void EndByDefaultAction(int signalNumber)
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signalNumber, &byDefault, nullptr);
    raise(signalNumber);
}

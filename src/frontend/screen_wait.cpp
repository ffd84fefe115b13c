// Polling inside the blocking front-end screens: the CPU is given back between polls.
#include "frontend/screen_wait.h"

#include <allegro.h>

#include "platform/input/input.h"
#include "platform/run/frame_clock.h"
#include "platform/run/wake.h"
#include "platform/service/run_service.h"

// Gives the blocking screens their shared loop step: poll the input, test the held keys, then rest
// briefly. Both waits poll before their first test, so they never decide on stale key states.
void (*screenPollHook)() = nullptr;

void PollScreenInput()
{
    if (screenPollHook != nullptr) {
        screenPollHook();
    }
    if (keyboard_needs_poll()) {
        poll_keyboard();
    }
    TakeKeyTaps();
    ServiceRun(PadContext::SCREEN);
}

void IdleUntilNextPoll()
{
    // A key or the pointer wakes the screen at once; the tick brings the pad's next look.
    WaitForWake(TICK_MILLISECONDS);
}

// An empty list counts as nothing held: WaitForKeysUp then returns after one poll.
bool AnyKeyHeld(std::initializer_list<int> scancodes)
{
    for (int scancode : scancodes) {
        if (key[scancode]) {
            return true;
        }
    }
    return false;
}

void WaitForAnyKey(std::initializer_list<int> scancodes)
{
    while (true) {
        PollScreenInput();
        if (AnyKeyHeld(scancodes)) {
            return;
        }
        IdleUntilNextPoll();
    }
}

void WaitForKeysUp(std::initializer_list<int> scancodes)
{
    while (true) {
        PollScreenInput();
        if (!AnyKeyHeld(scancodes)) {
            return;
        }
        IdleUntilNextPoll();
    }
}

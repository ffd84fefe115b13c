// Scripted input for the blocking front-end screens: steps run at the polls of the screen's loops.
#include "support/screen_script.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>

#include "frontend/screen_wait.h"

namespace {

// Drives a blocking screen from inside its own loop. The chained calls fill a list of steps before
// the screen is opened, and each poll of the screen calls OnPoll, which runs the steps that are
// due. Held keys go straight into key[], while typed ones wait in a queue that Allegro reads
// through the two keyboard hooks. The hooks are static functions that find their script through
// running, so only one script may live at a time.
ScreenScript* running = nullptr;

// A screen still polling this long after the script ended will never return by itself.
constexpr int MAX_POLLS_AFTER_END = 200000;

int ScancodeOf(char c)
{
    if (c >= 'a' && c <= 'z') {
        // Allegro numbers the letter keys in sequence, so 'c' becomes KEY_A + 2.
        return KEY_A + (c - 'a');
    }
    if (c >= 'A' && c <= 'Z') {
        return KEY_A + (c - 'A');
    }
    if (c >= '1' && c <= '9') {
        return KEY_1 + (c - '1');
    }
    if (c == '0') {
        return KEY_0;
    }
    if (c == ' ') {
        return KEY_SPACE;
    }
    return KEY_MINUS;
}

}  // namespace

ScreenScript::ScreenScript()
{
    running = this;
    screenPollHook = &ScreenScript::OnPoll;
    install_keyboard_hooks(&ScreenScript::QueuedKey, &ScreenScript::ReadQueuedKey);
}

ScreenScript::~ScreenScript()
{
    // The poll hook is removed before running is cleared, since OnPoll dereferences running
    // without a null test.
    screenPollHook = nullptr;
    install_keyboard_hooks(nullptr, nullptr);
    running = nullptr;
}

ScreenScript& ScreenScript::Press(int scancode)
{
    steps.push_back({Step::PRESS, scancode, nullptr});
    return *this;
}

ScreenScript& ScreenScript::Release(int scancode)
{
    steps.push_back({Step::RELEASE, scancode, nullptr});
    return *this;
}

ScreenScript& ScreenScript::Type(int keyCode)
{
    steps.push_back({Step::TYPE, keyCode, nullptr});
    return *this;
}

ScreenScript& ScreenScript::TypeText(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        // The cast keeps a character above 127 from being sign-extended over the scancode bits.
        Type((ScancodeOf(*c) << 8) | static_cast<unsigned char>(*c));
    }
    return *this;
}

ScreenScript& ScreenScript::TypedEarlier(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        // These codes bypass the steps, so they are readable before the first poll.
        queue.push_back((ScancodeOf(*c) << 8) | static_cast<unsigned char>(*c));
    }
    return *this;
}

ScreenScript& ScreenScript::Wait(int count)
{
    steps.push_back({Step::WAIT, count, nullptr});
    return *this;
}

ScreenScript& ScreenScript::Then(std::function<void()> check)
{
    steps.push_back({Step::THEN, 0, std::move(check)});
    return *this;
}

void ScreenScript::OnPoll()
{
    ScreenScript& script = *running;
    ++script.polls;
    // All steps up to the next Wait run within one poll. A Press and a Release with no Wait
    // between them cancel out before the screen can see the key.
    while (script.next < script.steps.size()) {
        Step& step = script.steps[script.next];
        if (step.kind == Step::WAIT) {
            // A negative waitLeft means the wait has not begun. With Wait(2), the first poll
            // leaves 1, the second leaves 0, and the third resets it to -1 and goes on to the next
            // step; Wait(0) holds nothing up.
            if (script.waitLeft < 0) {
                script.waitLeft = step.value;
            }
            if (script.waitLeft > 0) {
                --script.waitLeft;
                return;
            }
            script.waitLeft = -1;
        } else if (step.kind == Step::PRESS) {
            key[step.value] = -1;
        } else if (step.kind == Step::RELEASE) {
            key[step.value] = 0;
        } else if (step.kind == Step::TYPE) {
            script.queue.push_back(step.value);
        } else {
            step.check();
        }
        ++script.next;
    }
    if (++script.pollsAfterEnd > MAX_POLLS_AFTER_END) {
        ADD_FAILURE() << "the screen never returned after the script ended";
        // ADD_FAILURE only records the failure; the exception is what breaks out of the screen's
        // blocking loop.
        throw std::runtime_error("screen script ran out");
    }
}

int ScreenScript::QueuedKey()
{
    return running != nullptr && !running->queue.empty();
}

int ScreenScript::ReadQueuedKey()
{
    if (running == nullptr || running->queue.empty()) {
        return 0;
    }
    int code = running->queue.front();
    running->queue.pop_front();
    return code;
}

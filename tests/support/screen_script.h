// Scripted input for the blocking front-end screens: steps run at the polls of the screen's loops.
#pragma once

#include <deque>
#include <functional>
#include <vector>

class ScreenScript {
public:
    ScreenScript();
    ~ScreenScript();
    ScreenScript(const ScreenScript&) = delete;
    ScreenScript& operator=(const ScreenScript&) = delete;

    // key[scancode] is held from this poll on.
    ScreenScript& Press(int scancode);
    ScreenScript& Release(int scancode);
    // Queues a key code for readkey(), as the keyboard would (character | scancode << 8).
    ScreenScript& Type(int keyCode);
    // Types each character of the text with the scancode of its letter or digit.
    ScreenScript& TypeText(const char* text);
    // Queues the text's key codes at once, as keys typed before the screen opened would wait.
    ScreenScript& TypedEarlier(const char* text);
    // Lets the given number of polls pass before the next step.
    ScreenScript& Wait(int polls = 1);
    // Runs a check at this poll.
    ScreenScript& Then(std::function<void()> check);

    int Polls() const { return polls; }
    bool Finished() const { return next >= steps.size(); }

private:
    struct Step {
        enum Kind { PRESS, RELEASE, TYPE, WAIT, THEN } kind;
        int value;
        std::function<void()> check;
    };

    static void OnPoll();
    static int QueuedKey();
    static int ReadQueuedKey();

    std::vector<Step> steps;
    std::size_t next = 0;
    int waitLeft = -1;
    int polls = 0;
    int pollsAfterEnd = 0;
    std::deque<int> queue;
};

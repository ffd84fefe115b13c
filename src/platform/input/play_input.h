// The command of one tick of play: what the player holds and presses, built once per tick from
// the bound keys and the pad. The figure reads nothing else, so a tick can be replayed from it.
#pragma once

struct PlayInput {
    bool left = false;
    bool right = false;
    // Held: the figure jumps whenever it stands on something while jump is held.
    bool jump = false;
    // Pressed in this tick: a press is reported once however long the key is held.
    bool pause = false;
};

bool operator==(const PlayInput& a, const PlayInput& b);
bool operator!=(const PlayInput& a, const PlayInput& b);

// This tick's command: from the source a test or a replay has put in, else from the keys as bound
// and the pad.
PlayInput ReadPlayInput();
// The same without the pause, for play that has none (the editor's test play): the pause key's
// press latch is left to whoever else reads that key.
PlayInput ReadPlayInputWithoutPause();

// A key as play sees it: held on the keyboard, or held for it by the pad (its walking, jump or
// pause stand for the keys bound to those).
bool PlayKeyHeld(int scancode);

// Tests and replays hand play its commands: `source` is asked once per tick in place of the keys;
// null brings the keys back.
void UsePlayInputSource(PlayInput (*source)());

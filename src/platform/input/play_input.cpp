// The per-tick command of play, read from the bound keys or from a source put in for tests and replays.
#include "platform/input/play_input.h"

#include <allegro.h>

#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"

namespace {

PlayInput (*inputSource)() = nullptr;

PlayInput FromKeys(bool withPause)
{
    const PadPlayHolds pad = PadHoldsForPlay();
    PlayInput input;
    input.left = key[BoundKey(ACTION_LEFT)] != 0 || pad.left;
    input.right = key[BoundKey(ACTION_RIGHT)] != 0 || pad.right;
    input.jump = key[BoundKey(ACTION_JUMP)] != 0 || pad.jump;
    // Through the key's shared latch, with the pad's Start as the key, so that a press seen here
    // is not seen again by another reader of that key.
    input.pause = withPause && KeyPressed(BoundKey(ACTION_PAUSE), pad.pause);
    return input;
}

}  // namespace

bool operator==(const PlayInput& a, const PlayInput& b)
{
    return a.left == b.left && a.right == b.right && a.jump == b.jump && a.pause == b.pause;
}

bool operator!=(const PlayInput& a, const PlayInput& b)
{
    return !(a == b);
}

PlayInput ReadPlayInput()
{
    return inputSource != nullptr ? inputSource() : FromKeys(true);
}

PlayInput ReadPlayInputWithoutPause()
{
    PlayInput input = inputSource != nullptr ? inputSource() : FromKeys(false);
    input.pause = false;
    return input;
}

bool PlayKeyHeld(int scancode)
{
    if (scancode <= 0 || scancode >= KEY_MAX) {
        return false;
    }
    const PadPlayHolds pad = PadHoldsForPlay();
    return key[scancode] != 0 || (pad.left && scancode == BoundKey(ACTION_LEFT)) ||
           (pad.right && scancode == BoundKey(ACTION_RIGHT)) || (pad.jump && scancode == BoundKey(ACTION_JUMP)) ||
           (pad.pause && scancode == BoundKey(ACTION_PAUSE));
}

void UsePlayInputSource(PlayInput (*source)())
{
    inputSource = source;
}

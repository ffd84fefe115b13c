// The per-tick command of play, read from the bound keys or from a source put in for tests and replays.
#include "platform/input/play_input.h"

#include <allegro.h>

#include "platform/input/input.h"
#include "platform/input/key_bindings.h"

namespace {

PlayInput (*inputSource)() = nullptr;

PlayInput FromKeys(bool withPause)
{
    PlayInput input;
    input.left = key[BoundKey(ACTION_LEFT)] != 0;
    input.right = key[BoundKey(ACTION_RIGHT)] != 0;
    input.jump = key[BoundKey(ACTION_JUMP)] != 0;
    // Through the key's shared latch, so that a press seen here is not seen again by another
    // reader of that key.
    input.pause = withPause && KeyPressed(BoundKey(ACTION_PAUSE));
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

void UsePlayInputSource(PlayInput (*source)())
{
    inputSource = source;
}

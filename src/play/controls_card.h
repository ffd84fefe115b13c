// The controls as bound, shown under the pause overlay and once as a card over a first game's start.
#pragma once

struct BITMAP;

// Lines naming the walking, jumping and pausing keys as bound, centred from y down.
void DrawControlsLines(BITMAP* bitmap, int y, bool resumeLine);

// A new game: the card shows when the player has never seen the controls (progress file).
void StartControlsCard();
// One tick of play: any key ends the card (and still acts in play).
void TickControlsCard();
bool ControlsCardShowing();
// The card over the frame; after a second of frames it ends. Ended either way, it is remembered.
void DrawControlsCard(BITMAP* bitmap);
// Leaving play: a card not yet over is dropped (and shown again in the next game).
void StopControlsCard();
// The pause overlay shows the controls too: a first game's card is no longer needed.
void ControlsSeen();

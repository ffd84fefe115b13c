// One drawn frame of play: background, map, actors, HUD and the pause overlay.
#pragma once

struct BITMAP;

// Draws the whole frame into `bitmap`; draws nothing while the frame loop is ending. Always true.
bool DoGameGraphics(BITMAP* bitmap);

// Hearts, lives and score over the frame.
void DrawHud(BITMAP* bitmap);

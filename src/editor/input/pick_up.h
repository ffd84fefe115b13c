// Picking up a placed enemy or item, the start or the checkpoint with Control and the left button:
// it follows the pointer, the next left press drops it on a cell, Esc or the right button puts it
// back. Turning the enemy under the pointer (W) and changing a held actor's kind (A, Z) as well.
#pragma once

#include "editor/input/mouse.h"

// Picks up the topmost enemy or item under the point, else the checkpoint or the start on the
// point's cell, on any layer; false when there is none.
bool PickUpAt(const MouseSpot& spot);
bool HoldingActor();
// Takes the mouse while something is held: a left press inside the map drops it on that cell as
// one undo step, the right button puts it back; the press places nothing else. True when the
// map's own painting must not see this tick's buttons.
bool UseHeldMouse(const MouseSpot& spot, bool leftPressed, bool rightPressed);
// What is held goes back: it never left its place, so nothing is undone. False when nothing was held.
bool PutBackHeld();
// A and Z: a held enemy's or item's kind one step up or down, stopping at the ends, as one undo
// step; false when no enemy or item is held.
bool StepHeldKind(int step);
// W: the held enemy, or else the topmost enemy under the point, faces the other way; one undo step.
void TurnEnemyAt(const MouseSpot& spot);

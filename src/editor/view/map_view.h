// The map in the editor's view at its zoom: the shown layers' pictures, the type crosses, the start
// and the checkpoint, the scroll texts, and the cells outside the map darker with its edge outlined.
#pragma once

struct BITMAP;

void DrawEditorMap(BITMAP* bitmap);
// Where a picked-up start or checkpoint is drawn: the cell under the pointer.
bool HeldMarkerCell(float& x, float& y);

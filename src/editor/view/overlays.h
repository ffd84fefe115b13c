// What the editor draws over the map to aim with: the outline under the pointer, the selection's
// dashed frame and the floating paste.
#pragma once

#include <cstdint>

struct BITMAP;

void DrawPointerOutline(BITMAP* bitmap);
void DrawSelectionFrame(BITMAP* bitmap, std::int32_t tick);
void DrawFloatingPaste(BITMAP* bitmap);

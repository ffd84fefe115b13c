// The enemies and items in the editor's view: their pictures at the zoom, their kind numbers and
// the enemies' facing marks; a picked-up one at the pointer.
#pragma once

struct BITMAP;

void DrawEditorActors(BITMAP* bitmap);

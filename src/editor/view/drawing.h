// The editor's picture without the mouse pointer, for the frame loop and for the modal dialogs.
#pragma once

struct BITMAP;

// The map in its editor view, the actors with their marks and the status lines.
void DrawEditorFrame(BITMAP* bitmap);

// Puts a fresh frame on the screen with no pointer drawn into it. The pointer of the last frame
// would otherwise stay frozen on the screen under a modal dialog, beside the live pointer the
// dialog shows.
void ShowFrameWithoutPointer();

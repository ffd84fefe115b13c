// The tile pictures and actor frames as the editor's view draws them: made smaller once per zoom
// step, and dimmed, so that a zoomed-out frame only copies small pictures.
#pragma once

struct BITMAP;

// The picture at 1/zoom of its size (each pixel the mean of the block it stands for; a block
// mostly transparent stays transparent), dimmed towards the editor's background when asked. The
// source itself at 1x undimmed; null for null. Made on first use and kept.
BITMAP* ViewPicture(BITMAP* source, int zoom, bool dimmed);
// A colour as a dimmed layer shows it.
int DimmedColour(int colour);
// Every copy made; called when the pictures they were made from may go (the editor's entry, a
// load, leaving the editor).
void ForgetViewPictures();

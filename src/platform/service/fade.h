// Screen fades from black to a picture and from the screen to black.
#pragma once

struct BITMAP;

void FadeIn(BITMAP* bitmap, int step);
void FadeOut(int step);

// Optional observer of every fade frame just before it is shown (tests count frames with it).
extern void (*fadeFrameObserver)(BITMAP* frame, int alpha);

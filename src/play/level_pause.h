// Pausing level play: P or the pad's Start, or the window losing the focus, freezes the game
// under a dimmed picture with the music paused; P again resumes where it stopped.
#pragma once

struct BITMAP;

// Called at the start of every tick of play with whether the command pressed pause. True while
// play is paused: the tick then does nothing else. The tick that resumes is frozen too, and the
// ticks that passed are dropped.
bool RunPauseTick(bool pausePressed);

bool GamePaused();
// False while play stays paused: the paused picture is the same from tick to tick.
bool GamePictureMoving();

// Dims the frame and writes "PAUSED" over it.
void DrawPauseOverlay(BITMAP* bitmap);

// A new game or leaving play: not paused, and a focus loss from before does not count.
void ResetPause();

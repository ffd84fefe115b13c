// The level editor mode: painting, placing actors, loading and saving levels.
#pragma once

struct BITMAP;

bool DoEditInit();
bool DoEditLogic();
bool DoEditGraphics(BITMAP* bitmap);

// The selection of the two-key menus (main menu, continue prompt) and their pass loop.
#pragma once

#include <initializer_list>

struct BITMAP;

// One press of Up moves one entry up, otherwise one press of Down one entry down; no wrap-around.
// Down is not polled when Up was reported.
int StepMenuSelection(int selection, int lastEntry);

// Draws the whole menu picture for a selection into the target.
using MenuPainter = void (*)(BITMAP* target, int selection);

// Runs menu passes until Space (tested before the selection moves) or Enter (tested after the
// picture is shown) is held; returns the chosen entry. The picture is copied to the screen only
// when the selection changed, and the CPU is given back between passes.
int RunMenuPasses(int selection, int lastEntry, MenuPainter paint);

// The same passes, which also end when one of `extraKeys` is pressed: `pressed` is then that key
// (0 when Space or Enter ended them).
int RunMenuPassesWithKeys(int selection, int lastEntry, MenuPainter paint, std::initializer_list<int> extraKeys,
                          int& pressed);

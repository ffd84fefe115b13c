// The play controls named as the player last used them: the pad's buttons (as the pad numbers
// them) after input from the pad, the bound keys otherwise.
#pragma once

#include <string>

// "LEFT / RIGHT" or "Stick"
std::string WalkControlName();
// "SPACE" or "button 1"
std::string JumpControlName();
// "P" or "button 8"
std::string PauseControlName();
// "ESC" or "button 2": backing out of a screen.
std::string BackControlName();
// "Enter" or "button 1": choosing in a screen.
std::string ChooseControlName();

// The tools' start of play without a display; the routes of held keys they play are play's own
// (play/route/route_input.h).
#pragma once

#include "play/route/route_input.h"

// Starts Allegro without a display, with the 640x480 screen size that play's camera rules use.
void StartHeadlessPlay();

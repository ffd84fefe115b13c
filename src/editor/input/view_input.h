// The view steered with the mouse: the middle button's drag pans, the wheel scrolls (with Shift,
// across), Control and the wheel zoom about the pointer.
#pragma once

// One editing tick's steering, before the map's buttons are read.
void SteerViewWithMouse(bool panelOpen);
// The wheel's turns so far and the middle button are taken as they stand: turns made in a dialog
// or a test play do not move the view when the editor's ticks come back.
void ForgetViewSteering();
// Test-only: "view X Y ZOOM" when the camera or the zoom changed since the last one.
void ReportView();

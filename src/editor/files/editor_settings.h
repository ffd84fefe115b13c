// The editor's part of the player's settings file: the ground brush and the dimmed layers, taken
// on each entry and saved when the user changes them.
#pragma once

void ReadEditorSettings();
// Saves the brush and the dimming when they differ from the settings in force; a failed save is
// the settings file's own log line, and the editor goes on.
void SaveEditorSettings();

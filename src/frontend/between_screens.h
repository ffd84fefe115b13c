// Blocking screens that level play shows between levels: level complete, continue, ending.
#pragma once

struct BITMAP;

bool LevelCompleteScreen();
bool ContinuePrompt();
bool EndingSequence();

// Entries of the continue prompt, top to bottom.
enum ContinueEntry : int {
    CONTINUE_ENTRY_CONTINUE = 0,
    CONTINUE_ENTRY_BACK_TO_MENU = 1,
};

// The continue prompt's picture for a selection: background and both entries.
void DrawContinuePrompt(BITMAP* target, int selection);

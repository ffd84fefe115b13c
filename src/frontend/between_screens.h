// Blocking screens that level play shows between levels: level complete, continue, ending.
#pragma once

bool LevelCompleteScreen();
bool ContinuePrompt();
bool EndingSequence();

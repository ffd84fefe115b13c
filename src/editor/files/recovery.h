// The recovery file: unsaved work written every minute of editing and on a close by signal, and
// offered back on the next entry into the editor.
#pragma once

#include <cstdint>
#include <string>

// A minute of editing ticks.
constexpr std::int32_t RECOVERY_INTERVAL_TICKS = 60 * 30;

// One file in the player's level folder; the leading dot keeps it out of the file selector's list.
std::string RecoveryFilePath();
bool RecoveryFileExists();
// Writes the level as it stands, through the safe replacement; never over the file being edited.
bool WriteRecoveryFile();
void RemoveRecoveryFile();
// Called every editing tick: after a minute of ticks with unsaved changes the file is written.
void CountRecoveryTick(bool unsaved);
void ResetRecoveryClock();

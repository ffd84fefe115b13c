// The recovery files: each running editor keeps its unsaved work in a file of its own in the
// player's level folder, written every minute of editing and on a close by signal, and locked for
// as long as that editor runs; the next entry into an editor offers the files whose editor is gone.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// A minute of editing ticks.
constexpr std::int32_t RECOVERY_INTERVAL_TICKS = 60 * 30;

// This editor's own file: ".recovery-<process id>.map" in the level folder; the leading dot keeps
// it out of the file selector's list.
std::string RecoveryFilePath();
// Whether this editor's own file is there.
bool RecoveryFileExists();
// Writes the level as it stands into this editor's own file, with the name of the file the level
// belongs to. The file is complete and locked before it takes its name, and is never reached
// through a link; never over the file being edited. False, with the reason in `why`, when
// nothing was written.
bool WriteRecoveryFile(std::string* why = nullptr);
// Removes this editor's own file, if it has one; another editor's is never touched.
void RemoveRecoveryFile();
// Called every editing tick: after a minute of ticks with unsaved changes the file is written, and
// a write that fails is said on screen and in the log.
void CountRecoveryTick(bool unsaved);
void ResetRecoveryClock();

// A recovery file that no running editor holds, held by this one while it is offered.
struct LeftRecovery {
    std::string path;
    // The file the level belonged to; empty for an untitled level or an older game's file.
    std::string levelPath;
    std::time_t changed = 0;
    int fd = -1;
};

// Takes the newest recovery file of the level folder whose editor is gone: ".recovery-<id>.map"
// unlocked, or ".recovery.map", which older games wrote without a lock. Links and anything but
// regular files are never taken; nor are the paths in `skip`, separated by line feeds. False
// when there is none.
bool TakeLeftRecovery(LeftRecovery& left, const std::string& skip = std::string());
// The taken file becomes this editor's own, still locked; false, with the file given back, when it
// cannot be renamed.
bool AdoptLeftRecovery(LeftRecovery& left);
// Removes the taken file: the player said No.
void DiscardLeftRecovery(LeftRecovery& left);
// Gives the taken file back as it was, for a later entry or run.
void ReleaseLeftRecovery(LeftRecovery& left);

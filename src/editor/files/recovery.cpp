// The recovery file: where it lies, writing it on a clock of editing ticks, and removing it.
#include "editor/files/recovery.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "editor/model/state.h"
#include "editor/files/save_name.h"
#include "actors/level_actors.h"

namespace {

const char* const RECOVERY_NAME = ".recovery.map";
std::int32_t unsavedTicks = 0;

}  // namespace

std::string RecoveryFilePath()
{
    std::string folder = levelDirectory;
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder + RECOVERY_NAME;
}

bool RecoveryFileExists()
{
    std::error_code error;
    return std::filesystem::is_regular_file(RecoveryFilePath(), error);
}

bool WriteRecoveryFile()
{
    const std::string path = RecoveryFilePath();
    if (SameFile(path, editedFilePath)) {
        return false;
    }
    return SaveLevelFile(path.c_str());
}

void RemoveRecoveryFile()
{
    std::error_code error;
    std::filesystem::remove(RecoveryFilePath(), error);
    unsavedTicks = 0;
}

void CountRecoveryTick(bool unsaved)
{
    if (!unsaved) {
        return;
    }
    if (++unsavedTicks >= RECOVERY_INTERVAL_TICKS) {
        unsavedTicks = 0;
        WriteRecoveryFile();
    }
}

void ResetRecoveryClock()
{
    unsavedTicks = 0;
}

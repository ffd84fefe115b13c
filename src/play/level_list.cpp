// Which level files a game plays: the shipped ones, a player's own copies of them, or one given file.
#include "play/level_list.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>


#include "session/game_start.h"
#include "platform/run/log.h"
#include "play/level_state.h"

namespace {

// Turns a level index into a file path by asking its sources in a fixed order: the chosen file,
// the pack, the single level, the player's own copy, then the shipped list. The chosen file and
// the pack last until ForgetChosenLevel, while the single level and the player's folder outlive
// it. A new game enters through TakeGameStartLevel, which sets these sources before the first path
// is asked for.
std::string singleLevel;
std::string packId;
std::vector<std::string> packLevels;
std::string chosenLevel;
std::string playerLevelFolder;
// The log names a player's level once, not at every restart of it.
std::string lastReported;
// Player's levels already reported as unreadable in this run.
std::set<std::string> unreadableReported;

}  // namespace

std::int32_t GameLevelCount()
{
    if (!packLevels.empty()) {
        return static_cast<std::int32_t>(packLevels.size());
    }
    return PlayingShippedLevels() ? LEVEL_COUNT : 1;
}

std::string GameLevelFile(std::int32_t index)
{
    if (!chosenLevel.empty()) {
        return chosenLevel;
    }
    if (!packLevels.empty()) {
        // An index outside the pack lands on its nearest end: in a pack of three, 5 gives the
        // third file and -1 the first.
        return packLevels[static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, GameLevelCount() - 1))];
    }
    if (!singleLevel.empty()) {
        return singleLevel;
    }
    if (!playerLevelFolder.empty()) {
        char name[32];
        // File names count from 1 and the index from 0, so index 4 looks for level005.map.
        std::snprintf(name, sizeof(name), "level%03d.map", static_cast<int>(index + 1));
        // Looked for at every load, so a level saved from the editor is played at once.
        const std::string own = playerLevelFolder + name;
        if (access(own.c_str(), R_OK) == 0) {
            if (own != lastReported) {
                lastReported = own;
                WriteLog("\tLevel %d is the player's own %s\n", static_cast<int>(index + 1), own.c_str());
            }
            return own;
        }
    }
    // Here the index is used as it comes, without the pack's clamp, so callers keep it within the
    // shipped list.
    return levelFiles[index];
}

std::string ShippedLevelFile(std::int32_t index)
{
    return singleLevel.empty() ? std::string(levelFiles[index]) : singleLevel;
}

bool NoteUnreadablePlayerLevel(const std::string& path)
{
    // The insert reports whether the path was new to the set, so asking also marks it as reported.
    return unreadableReported.insert(path).second;
}

void PlaySingleLevel(const std::string& path)
{
    singleLevel = path;
}

std::string PlayerLevelFolder()
{
    return playerLevelFolder.empty() ? std::string("data/levels/") : playerLevelFolder;
}

void SetPlayerLevelFolder(const std::string& folder)
{
    playerLevelFolder = folder;
    // A new folder starts with no reports made, so the same path can be logged again.
    lastReported.clear();
    unreadableReported.clear();
}

std::int32_t TakeGameStartLevel(std::string* replayFile)
{
    const GameStart start = TakeGameStart();
    if (replayFile != nullptr) {
        *replayFile = start.replayFile;
    }
    if (!start.levelFile.empty()) {
        PlayChosenLevel(start.levelFile);
    }
    if (!start.packLevels.empty()) {
        PlayPackLevels(start.packId, start.packLevels);
        // The pack is set first because GameLevelCount reads its size: with four levels, a request
        // for index 9 starts at 3.
        return std::clamp(start.levelIndex, 0, GameLevelCount() - 1);
    }
    // A lone file has only index 0. A shipped index out of range also goes back to the first
    // level, not to the nearest one.
    if (!PlayingShippedLevels() || start.levelIndex < 0 || start.levelIndex >= LEVEL_COUNT) {
        return 0;
    }
    return start.levelIndex;
}

void PlayChosenLevel(const std::string& path)
{
    chosenLevel = path;
}

void ForgetChosenLevel()
{
    chosenLevel.clear();
    packId.clear();
    packLevels.clear();
}

const std::string& ChosenLevelFile()
{
    return chosenLevel;
}

bool PlayingShippedLevels()
{
    return singleLevel.empty() && chosenLevel.empty() && packLevels.empty();
}

void PlayPackLevels(const std::string& id, const std::vector<std::string>& files)
{
    packId = id;
    packLevels = files;
}

const std::string& PlayingPackId()
{
    return packId;
}

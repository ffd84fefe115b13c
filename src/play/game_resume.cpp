// The resumed game and the edited level it is played on.
#include "play/game_resume.h"

#include <utility>

#include "actors/level_actors.h"
#include "actors/player.h"
#include "map/tile_map.h"
#include "play/level_list.h"
#include "play/level_runs.h"
#include "play/level_state.h"

namespace {

bool resumeAsked = false;
PlayedGame askedGame;

struct KeptLevel {
    bool kept = false;
    std::int32_t index = 0;
    LevelContents level;
    LevelSpawnRecords actors;
};
KeptLevel keptLevel;

bool recordsNothing = false;

}  // namespace

PlayedGame GameBeingPlayed()
{
    PlayedGame game;
    game.levelIndex = levelIndex;
    game.score = player.score;
    game.lives = player.lives;
    game.health = player.health;
    game.checkpointReached = tileMap.checkpointReached;
    game.chosenLevel = ChosenLevelFile();
    return game;
}

void ResumeGameOnLevelInMemory(const PlayedGame& game)
{
    askedGame = game;
    resumeAsked = true;
}

bool TakeGameResume(PlayedGame& game)
{
    // A game started afresh after a resumed one records again.
    if (std::exchange(recordsNothing, false)) {
        SetRunsRecorded(true);
    }
    recordsNothing = std::exchange(resumeAsked, false);
    if (!recordsNothing) {
        return false;
    }
    // No replay of a level that is not its file; the ghost of a run kept is not drawn either.
    SetRunsRecorded(false);
    game = askedGame;
    keptLevel.kept = true;
    keptLevel.index = game.levelIndex;
    keptLevel.level = tileMap;
    keptLevel.actors = RecordsFromPools();
    return true;
}

bool LoadKeptLevel(std::int32_t index)
{
    if (!keptLevel.kept || keptLevel.index != index) {
        return false;
    }
    const bool editorView = tileMap.editorView;
    const bool checkpointReached = tileMap.checkpointReached;
    const Camera camera = tileMap.camera;
    static_cast<LevelContents&>(tileMap) = keptLevel.level;
    tileMap.editorView = editorView;
    tileMap.checkpointReached = checkpointReached;
    tileMap.camera.x = camera.x;
    tileMap.camera.y = camera.y;
    SpawnRecords(keptLevel.actors);
    return true;
}

void ForgetKeptLevel()
{
    keptLevel = KeptLevel{};
}

bool GameRecordsNothing()
{
    return recordsNothing;
}

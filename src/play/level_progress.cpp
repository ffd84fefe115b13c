// What a level's start means for the player's progress: its clock restarts, and in the shipped
// order the level counts as reached.
#include "play/level_progress.h"

#include "session/progress.h"
#include "play/level_list.h"
#include "play/level_state.h"

static_assert(PROGRESS_LEVELS == LEVEL_COUNT, "progress keeps one record per shipped level");

void NoteLevelEntry(std::int32_t index)
{
    RestartLevelClock();
    if (PlayingShippedLevels()) {
        ProgressLevelEntered(index);
    }
}

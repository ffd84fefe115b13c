// The assists in force for play's tick and the game's record of having used any.
#include "play/play_assists.h"

#include "session/replay_file.h"
#include "session/settings_file.h"

namespace {

PlayAssists tickAssists;
bool gameAssisted = false;

}  // namespace

PlayAssists AssistsOf(const Settings& settings)
{
    PlayAssists assists;
    assists.gameSpeed = settings.gameSpeed;
    // The settings hold the switches as numbers: 0 is off and anything else is on. A replay
    // header's values are taken over without this test.
    assists.invincible = settings.invincible != 0;
    assists.infiniteLives = settings.infiniteLives != 0;
    return assists;
}

PlayAssists AssistsOf(const ReplayHeader& header)
{
    PlayAssists assists;
    assists.gameSpeed = header.gameSpeed;
    assists.invincible = header.invincible;
    assists.infiniteLives = header.infiniteLives;
    return assists;
}

void PutAssists(const PlayAssists& assists, ReplayHeader& header)
{
    // The header keeps the speed in one byte, so it must lie within 0 to 255: 100 is stored
    // unchanged, but 300 would wrap to 44.
    header.gameSpeed = static_cast<std::uint8_t>(assists.gameSpeed);
    header.invincible = assists.invincible;
    header.infiniteLives = assists.infiniteLives;
}

void UseTickAssists(const PlayAssists& assists)
{
    tickAssists = assists;
}

const PlayAssists& TickAssists()
{
    // Refers to the live assists, which the next UseTickAssists overwrites; a caller that wants to
    // restore them must take a copy.
    return tickAssists;
}

void StartAssistedGameCount()
{
    gameAssisted = false;
}

void NoteTickAssists(const PlayAssists& assists)
{
    // Once true, this stays true through later ticks without assists, until StartAssistedGameCount
    // clears it.
    gameAssisted = gameAssisted || assists.Any();
}

bool GameAssisted()
{
    return gameAssisted;
}

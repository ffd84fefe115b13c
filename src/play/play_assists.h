// The assists play's tick runs by (invincible, infinite lives; the game speed is the clock's), and
// whether the game being played has had any of them on.
#pragma once

#include <cstdint>

struct ReplayHeader;
struct Settings;

struct PlayAssists {
    // Percent of full speed: changes only the tick timer's rate, never a rule.
    int gameSpeed = 100;
    bool invincible = false;
    bool infiniteLives = false;

    bool Any() const { return gameSpeed != 100 || invincible || infiniteLives; }
};

PlayAssists AssistsOf(const Settings& settings);
PlayAssists AssistsOf(const ReplayHeader& header);
// Puts the assists into a replay's header.
void PutAssists(const PlayAssists& assists, ReplayHeader& header);

// The assists the next ticks run by; none until set (the editor's test play, the tools).
void UseTickAssists(const PlayAssists& assists);
const PlayAssists& TickAssists();

// A game in which any tick ran with an assist on is an assisted game, whatever is on at its end.
void StartAssistedGameCount();
void NoteTickAssists(const PlayAssists& assists);
bool GameAssisted();

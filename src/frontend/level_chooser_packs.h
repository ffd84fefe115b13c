// The Levels screen's packs: each one listed with its title, author, licence and levels, and a
// pack's own levels shown as the shipped ones are (pictures, locks, best times).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ChooserPack {
    std::string id;
    std::string title;
    std::string author;
    std::string licence;
    // The level files in play order.
    std::vector<std::string> levelFiles;
    // Why the pack cannot be read and started; empty when it can.
    std::string fault;
    // A pack that comes with the game, which cannot be removed.
    bool shipped = false;
};

// The replay of the best run on a pack's level (0-based) when one was made on the level as it is
// now, else empty; set by the program (null: no pack level offers Watch).
extern std::string (*packBestRun)(const ChooserPack& pack, std::size_t level);

// The packs that come with the game, then the installed ones, each by its folder's name.
std::vector<ChooserPack> ListChooserPacks();

// The two lines under a pack's picture: "by AUTHOR" and "N levels, LICENCE".
std::string PackByLine(const ChooserPack& pack);
std::string PackLevelsLine(const ChooserPack& pack);

// Removes an installed pack, and its progress, best runs and table when `withProgress`; a pack
// that comes with the game is never removed. False with `why`.
bool RemoveChooserPack(const ChooserPack& pack, bool withProgress, std::string& why);

// The pack's levels until Esc (false) or Enter on one that can be played (true: the game is asked
// for, the pack played from that level through its last).
bool PackLevelsScreen(const ChooserPack& pack);

// Making a pack from a designer's folder: every level checked, then the archive written whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "session/packs/pack_archive.h"

// What a proof found for one level: that it can be finished, and in how many ticks; the replay
// that showed it when a replay was the proof.
struct LevelProof {
    bool proven = false;
    std::int32_t ticks = 0;
    std::vector<std::uint8_t> replayBytes;
    // Why not, when not proven.
    std::string reason;
    // Why a replay beside the level proved nothing, when the level was proven another way: the
    // designer meant it as the proof, so it is said rather than passed over.
    std::string replayFault;
};

// How levels are proven finishable (the route search, a designer's replay). While proveLevel is
// empty no level is proven: the pack is written without proofs, and stderr says so.
struct PackProofs {
    std::function<LevelProof(const std::string& levelPath)> proveLevel;
};

// The pack's record of its proofs: one line a level, "meadow.map = route 412" or "= replay 530".
constexpr const char* PACK_PROOFS_NAME = "proofs.ini";
// The entry holding the replay that proved a level, beside it in the pack.
std::string PackProofReplayName(const std::string& levelName);

// What keeps a level file out of a pack: it does not load, has no map, its start is outside the
// map or over no ground, it has no exit, an enemy or item is outside the map or of no known kind.
// Empty when none. Needs the library started (the headless start will do).
std::vector<std::string> PackLevelFaults(const std::string& path);

// Where --make-pack FOLDER writes when no archive is named: beside the folder, FOLDER.brxpack.
std::string DefaultPackArchivePath(const std::string& folder);

// Checks FOLDER's pack.ini and every level it names, one progress line per level on `out`, and
// writes pack.ini and the levels to `archivePath` through the safe replacement. A pack whose id is
// among `reservedIds` is refused before any level is checked, as install would refuse it. A
// refused level is named on `err` by its name in pack.ini, with what failed; so is a proven
// level's replayFault, as a warning. Returns the exit status: 0 when the archive was written, 1
// when the pack was refused or could not be written.
int MakePack(const std::string& folder, const std::string& archivePath, const std::vector<std::string>& reservedIds,
             const PackProofs& proofs, PackArchiveTime time, const std::string& programName, std::FILE* out,
             std::FILE* err);

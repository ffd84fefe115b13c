// Making a pack from a designer's folder: every level checked, then the archive written whole.
#include "session/packs/pack_make.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "actors/enemy.h"
#include "actors/item.h"
#include "map/level_checks.h"
#include "map/level_file.h"
#include "map/tile_map.h"
#include "platform/files/file_replace.h"
#include "platform/files/untrusted_file.h"
#include "session/packs/pack_install.h"
#include "session/packs/pack_manifest.h"

namespace {

// The grid a map is given before a load, as every caller of Load gives it.
constexpr std::int32_t PRE_LOAD_LAYERS = 3;
// Passed twice to AllocateLayers in PackLevelFaults, after the 3 layers, so the grid that stands
// before the load is 100 by 100 cells.
constexpr std::int32_t PRE_LOAD_CELLS = 100;

// The buffer has room to spare: %g prints six significant digits, so the longest float, such as
// -1.23457e+38, takes 12 characters, and two of them with brackets, comma, space and the closing
// zero come to 29.
std::string Point(float x, float y)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%g, %g)", static_cast<double>(x), static_cast<double>(y));
    return text;
}

// The left and top edges count as inside, the right and bottom ones as outside: on a map 100 cells
// wide, x must stay below 100 * TILE_SIZE. The finite test turns away NaN and infinities from a
// damaged record. The sums are done in double, which holds every float exactly.
bool InsideMap(const TileMap& map, float x, float y)
{
    return std::isfinite(x) && std::isfinite(y) && x >= 0.0f && y >= 0.0f &&
           static_cast<double>(x) < static_cast<double>(map.width) * TILE_SIZE &&
           static_cast<double>(y) < static_cast<double>(map.height) * TILE_SIZE;
}

// Adds to `faults` and never clears it, so PackLevelFaults can list these after its own. Kind and
// place are judged apart: one actor can earn two faults.
void CheckActors(const TileMap& map, const LevelSpawnRecords& records, std::vector<std::string>& faults)
{
    for (std::size_t slot = 0; slot < records.enemies.size(); ++slot) {
        const EnemySpawnRecord& enemy = records.enemies[slot];
        // Numbered by slot from 1, with unused slots counted: the record at index 4 is "enemy 5"
        // even when the four before it are unused.
        const std::string which = "enemy " + std::to_string(slot + 1);
        if (!enemy.used) {
            continue;
        }
        if (enemy.kind < 0 || enemy.kind >= ENEMY_KIND_COUNT) {
            faults.push_back(which + " is of no known kind (" + std::to_string(enemy.kind) + ")");
        }
        if (!InsideMap(map, enemy.x, enemy.y)) {
            faults.push_back(which + " at " + Point(enemy.x, enemy.y) + " is outside the map");
        }
    }
    for (std::size_t slot = 0; slot < records.items.size(); ++slot) {
        const ItemSpawnRecord& item = records.items[slot];
        const std::string which = "item " + std::to_string(slot + 1);
        if (!item.used) {
            continue;
        }
        if (item.kind < 0 || item.kind >= ITEM_KIND_COUNT) {
            faults.push_back(which + " is of no known kind (" + std::to_string(item.kind) + ")");
        }
        if (!InsideMap(map, item.x, item.y)) {
            faults.push_back(which + " at " + Point(item.x, item.y) + " is outside the map");
        }
    }
}

// One level's progress line and, when it fails, its faults on stderr. True when it passed; `proof`
// is what proved it.
bool CheckLevel(const std::string& folder, const std::string& name, std::size_t number, std::size_t count,
                const PackProofs& proofs, const std::string& programName, std::FILE* out, std::FILE* err,
                LevelProof& proof)
{
    std::fprintf(out, "[%zu/%zu] %s: ", number, count, name.c_str());
    // The line has no newline yet and the proof may run for minutes, so it is flushed to show
    // which level is being worked on.
    std::fflush(out);
    const std::string path = folder + "/" + name;
    std::vector<std::string> faults = PackLevelFaults(path);
    std::string proven;
    // The proof runs only on a level without faults, as it is the slow step. With no prover,
    // `proof` keeps its defaults and the level passes on its checks alone.
    if (faults.empty() && proofs.proveLevel) {
        proof = proofs.proveLevel(path);
        if (proof.proven) {
            proven = ", proven finishable in " + std::to_string(proof.ticks) + " ticks" +
                     (proof.replayBytes.empty() ? " by the route search" : " by its replay");
        } else {
            // A failed proof becomes a fault like the others, so the level is refused below;
            // without a reason the text is a bare "not proven".
            faults.push_back("not proven" + (proof.reason.empty() ? "" : ": " + proof.reason));
        }
    }
    if (!faults.empty()) {
        std::fprintf(out, "refused\n");
        std::fprintf(err, "%s: level '%s': %s\n", programName.c_str(), name.c_str(), JoinFaults(faults).c_str());
        return false;
    }
    std::fprintf(out, "checked%s\n", proven.c_str());
    if (!proof.replayFault.empty()) {
        // Flushed first so that the "checked" line comes before its warning when both streams go
        // to one terminal.
        std::fflush(out);
        std::fprintf(err, "%s: warning: level '%s': %s\n", programName.c_str(), name.c_str(),
                     (proof.replayFault + "; the route search proves it instead").c_str());
    }
    return true;
}

// The same bound PackLevelFaults opens the level with, so a level is held to one size limit in
// both places.
bool ReadLevelBytes(const std::string& path, std::string& bytes, std::string& reason)
{
    return ReadUntrustedFile(path.c_str(), PACK_LEVEL_MAX_BYTES, bytes, reason);
}

}  // namespace

std::vector<std::string> PackLevelFaults(const std::string& path)
{
    // Opened here first because Load answers only yes or no: this is what tells a missing file
    // from one that cannot be read, and both from one that is not a level.
    UntrustedFile file;
    if (!file.Open(path.c_str(), PACK_LEVEL_MAX_BYTES)) {
        return {file.Fault() == UntrustedFileFault::MISSING ? "it is missing" : "it cannot be read: " + file.Reason()};
    }
    TileMap map;
    LevelSpawnRecords records;
    if (!map.AllocateLayers(PRE_LOAD_LAYERS, PRE_LOAD_CELLS, PRE_LOAD_CELLS) || !map.Load(path.c_str(), records)) {
        return {"it does not load as a level (damaged, or not a level file)"};
    }
    // Everything below measures against the grid, so a level without one returns here with this
    // single fault. From here on faults are gathered, and a level can show several at once.
    if (!map.HasLayers()) {
        return {"it has no map (a size below one cell)"};
    }
    std::vector<std::string> faults;
    // GroundBelow is asked only about a start inside the map, so a start outside gives one fault
    // and not two.
    if (!InsideMap(map, map.startX, map.startY)) {
        faults.push_back("its start " + Point(map.startX, map.startY) + " is outside the map");
    } else if (!GroundBelow(map, map.startX, map.startY)) {
        faults.push_back("no ground under its start " + Point(map.startX, map.startY));
    }
    if (!LevelHasExit(map)) {
        faults.push_back("it has no exit");
    }
    CheckActors(map, records, faults);
    return faults;
}

// The level's own extension stays in the name: meadow.map gives meadow.map.brxreplay, so a
// meadow.tmx in the same pack would not clash with it.
std::string PackProofReplayName(const std::string& levelName)
{
    return levelName + ".brxreplay";
}

std::string DefaultPackArchivePath(const std::string& folder)
{
    std::error_code ignored;
    std::string path = std::filesystem::absolute(folder, ignored).lexically_normal().string();
    // A normalised path can end in a slash: "/p/meadow/." becomes "/p/meadow/". Left there, the
    // extension would make a file inside the folder instead of /p/meadow.brxpack beside it. A lone
    // "/" is kept.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path + PACK_ARCHIVE_EXTENSION;
}

int MakePack(const std::string& folder, const std::string& archivePath, const std::vector<std::string>& reservedIds,
             const PackProofs& proofs, PackArchiveTime time, const std::string& programName, std::FILE* out,
             std::FILE* err)
{
    // The steps run from cheap to dear: manifest, id, levels, then the archive built in memory.
    // `archivePath` is touched only by the replacement at the end, so each earlier return leaves a
    // file already there as it was.
    const char* program = programName.c_str();
    PackManifest manifest;
    std::vector<std::string> faults;
    const std::string manifestPath = folder + "/" + PACK_MANIFEST_NAME;
    if (!ReadPackManifestFile(manifestPath, manifest, faults)) {
        std::fprintf(err, "%s: %s: %s\n", program, manifestPath.c_str(), JoinFaults(faults).c_str());
        return 1;
    }
    // Refused before the levels' proofs, which may take minutes.
    const std::string reserved = ReservedIdFault(manifest.id, reservedIds);
    if (!reserved.empty()) {
        std::fprintf(err, "%s: no pack written: %s\n", program, reserved.c_str());
        return 1;
    }
    std::fprintf(out, "Pack '%s' version %d, %zu levels\n", manifest.id.c_str(), manifest.version,
                 manifest.levels.size());
    std::size_t refused = 0;
    // One slot for each level, in manifest order: CheckLevel fills slot i, and the proofs written
    // below read it back by the same index.
    std::vector<LevelProof> levelProofs(manifest.levels.size());
    for (std::size_t i = 0; i < manifest.levels.size(); ++i) {
        // A refused level does not stop the loop, so the designer sees what is wrong with all of
        // them in one run.
        if (!CheckLevel(folder, manifest.levels[i], i + 1, manifest.levels.size(), proofs, programName, out, err,
                        levelProofs[i])) {
            ++refused;
        }
    }
    if (refused > 0) {
        std::fprintf(err, "%s: no pack written: %zu of %zu levels refused\n", program, refused,
                     manifest.levels.size());
        return 1;
    }
    // The manifest is written afresh from its parsed values, so comments and spacing in the
    // designer's pack.ini do not reach the pack.
    std::vector<PackFile> files = {{PACK_MANIFEST_NAME, FormatPackManifest(manifest)}};
    std::uint64_t total = files[0].bytes.size();
    for (const std::string& name : manifest.levels) {
        PackFile level{name, ""};
        std::string reason;
        if (!ReadLevelBytes(folder + "/" + name, level.bytes, reason)) {
            std::fprintf(err, "%s: level '%s': %s\n", program, name.c_str(), reason.c_str());
            return 1;
        }
        total += level.bytes.size();
        files.push_back(std::move(level));
    }
    if (proofs.proveLevel) {
        std::string lines = "# How each level was proven finishable: by the route search or by a replay, and in\n"
                            "# how many ticks.\n";
        for (std::size_t i = 0; i < manifest.levels.size(); ++i) {
            const LevelProof& proof = levelProofs[i];
            // Replay bytes are the one mark of how a level was proven: present means by replay,
            // and they go into the pack; empty means by the route search.
            const bool byReplay = !proof.replayBytes.empty();
            lines += manifest.levels[i] + " = " + (byReplay ? "replay " : "route ") + std::to_string(proof.ticks) + "\n";
            if (byReplay) {
                files.push_back({PackProofReplayName(manifest.levels[i]),
                                 std::string(proof.replayBytes.begin(), proof.replayBytes.end())});
                total += files.back().bytes.size();
            }
        }
        files.push_back({PACK_PROOFS_NAME, lines});
        total += lines.size();
    }
    // The total takes in the manifest, levels, replays and the proofs text. Exactly MAX_PACK_BYTES
    // still passes.
    if (total > MAX_PACK_BYTES) {
        std::fprintf(err, "%s: no pack written: its files come to %llu bytes, a pack holds at most %llu\n", program,
                     static_cast<unsigned long long>(total), static_cast<unsigned long long>(MAX_PACK_BYTES));
        return 1;
    }
    if (!proofs.proveLevel) {
        std::fprintf(err, "%s: the levels are checked but not proven finishable (no proof is built in yet); "
                          "the pack is written without proofs\n", program);
    }
    std::string archive;
    std::string reason;
    std::vector<PackFile> readBack;
    PackManifest readManifest;
    // The finished archive is read back and put through CheckPackFiles, which states what a pack
    // must be to install, before anything reaches the disk. The chain stops at the first failure,
    // so `reason` is that step's own.
    if (!WritePackArchive(files, time, archive, reason) || !ReadPackArchive(archive, readBack, reason) ||
        !CheckPackFiles(readBack, readManifest, reason)) {
        std::fprintf(err, "%s: no pack written: %s\n", program, reason.c_str());
        return 1;
    }
    // Cleared so that an error left by an earlier call is not printed as the cause; if it is still
    // 0 after a failure, the general wording is used.
    errno = 0;
    if (!ReplaceFileContents(archivePath.c_str(), archive.data(), archive.size())) {
        std::fprintf(err, "%s: cannot write %s: %s\n", program, archivePath.c_str(),
                     errno != 0 ? std::strerror(errno) : "it could not be replaced");
        return 1;
    }
    std::fprintf(out, "Wrote %s: %zu levels, %zu bytes\n", archivePath.c_str(), manifest.levels.size(),
                 archive.size());
    return 0;
}

// The replay beside a pack draft's level: the kept test play written, or a stale one taken away.
#include "editor/files/draft_proof.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "editor/play/test_play_proof.h"
#include "platform/files/file_replace.h"
#include "session/replay_file.h"

namespace fs = std::filesystem;

std::string DraftProofName(const std::string& levelName)
{
    return fs::path(levelName).stem().string() + REPLAY_EXTENSION;
}

DraftProof PutDraftProof(const std::string& folder, const std::string& levelName, const std::string& packId,
                         std::int32_t levelIndex, const std::string& levelDigest, std::string& why)
{
    const std::string path = folder + "/" + DraftProofName(levelName);
    Replay proof;
    if (TestPlayProofFor(levelDigest, proof)) {
        // Named as a run of the pack is named, so that --verify finds the level beside it.
        proof.header.levelSource = ReplayLevelSource::PACK;
        proof.header.packId = packId.substr(0, MAX_REPLAY_PACK_ID_BYTES);
        proof.header.levelIndex = levelIndex;
        proof.header.levelName = levelName.substr(0, MAX_REPLAY_NAME_BYTES);
        const std::vector<std::uint8_t> bytes = EncodeReplay(proof);
        if (!ReplaceFileContents(path.c_str(), bytes.data(), bytes.size())) {
            why = DraftProofName(levelName) + " cannot be written";
            return DraftProof::FAILED;
        }
        return DraftProof::WRITTEN;
    }
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error))) {
        return DraftProof::NONE;
    }
    // Read as any file the player may have put there; one of these bytes still proves them.
    Replay old;
    std::string unread;
    if (ReadReplayFile(path, old, unread) && Sha256Hex(old.header.levelSha256) == levelDigest) {
        return DraftProof::ALREADY_THERE;
    }
    if (!fs::remove(path, error)) {
        why = "the old " + DraftProofName(levelName) + " cannot be removed";
        return DraftProof::FAILED;
    }
    return DraftProof::NONE;
}

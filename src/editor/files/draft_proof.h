// The replay beside a pack draft's level that proves it finishable: the designer's test play.
#pragma once

#include <cstdint>
#include <string>

enum class DraftProof {
    // The kept test play was of these bytes: written beside the level.
    WRITTEN,
    // A replay of these bytes lay there already and stays.
    ALREADY_THERE,
    // None: an old replay of another level by that name is gone.
    NONE,
    // The proof could not be written, or the stale one removed; `why` says which.
    FAILED,
};

// "caves.brxreplay" for "caves.map": the name --make-pack looks for first.
std::string DraftProofName(const std::string& levelName);

// After `levelName`, whose bytes have the SHA-256 `levelDigest`, was written into the draft in
// `folder` as level `levelIndex` (from 1) of pack `packId`: the kept test play's proof written
// beside it through the safe replacement when it was played on these bytes; otherwise an old
// replay of that name removed (a regular file only) unless it is of these bytes.
DraftProof PutDraftProof(const std::string& folder, const std::string& levelName, const std::string& packId,
                         std::int32_t levelIndex, const std::string& levelDigest, std::string& why);

// K in the editor: the edited level saved into the pack being authored in pack-drafts/.
#include "editor/files/pack_save.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/level_actors.h"
#include "editor/files/draft_proof.h"
#include "editor/files/pack_draft.h"
#include "editor/model/state.h"
#include "editor/view/dialogs.h"
#include "play/level_list.h"
#include "platform/files/file_replace.h"
#include "platform/files/sha256.h"
#include "platform/run/test_events.h"
#include "session/packs/pack_manifest.h"

namespace fs = std::filesystem;

namespace {

constexpr int TITLE_BYTES = 81;

// The draft's name for the edited level: its file's, as a .map; "level.map" for a new one.
std::string DraftLevelName()
{
    const std::string stem = fs::path(editedFileName).stem().string();
    return (stem.empty() || stem[0] == '.' ? std::string("level") : stem) + ".map";
}

// The draft's id and the level's place in it (from 1), as its pack.ini now says.
void PlaceInDraft(const std::string& folder, const std::string& name, std::string& packId, std::int32_t& index)
{
    PackManifest manifest;
    std::vector<std::string> faults;
    packId = fs::path(folder).filename().string();
    if (!ReadPackManifestFile(folder + "/" + PACK_MANIFEST_NAME, manifest, faults)) {
        return;
    }
    packId = manifest.id;
    const auto found = std::find(manifest.levels.begin(), manifest.levels.end(), name);
    index = found == manifest.levels.end() ? 0 : static_cast<std::int32_t>(found - manifest.levels.begin()) + 1;
}

}  // namespace

void SaveLevelToPack()
{
    const std::string drafts = PackDraftsFolder(PlayerLevelFolder());
    std::string folder = CurrentPackDraft(drafts);
    std::string title;
    std::string why;
    if (folder.empty()) {
        char text[TITLE_BYTES] = "";
        if (editorDialogs.askText == nullptr || !editorDialogs.askText("Title of the new pack:", text, TITLE_BYTES) ||
            text[0] == '\0') {
            return;
        }
        title = text;
        folder = MakePackDraftFolder(drafts, title, why);
        if (folder.empty()) {
            ShowEditorMessage("Not saved to a pack: " + why);
            return;
        }
    }
    const std::string name = DraftLevelName();
    // The bytes written are the ones whose digest decides whether the kept test play proves them.
    std::vector<std::uint8_t> bytes;
    if (!LevelFileBytes(bytes) || !ReplaceFileContents((folder + "/" + name).c_str(), bytes.data(), bytes.size())) {
        ShowEditorMessage("Not saved to a pack: " + name + " cannot be written in " + folder);
        return;
    }
    if (!AddLevelToPackDraft(folder, name, title, why)) {
        ShowEditorMessage("Not saved to a pack: " + why);
        return;
    }
    std::string packId;
    std::int32_t index = 0;
    PlaceInDraft(folder, name, packId, index);
    const DraftProof proof = PutDraftProof(folder, name, packId, index, Sha256OfBytes(bytes.data(), bytes.size()), why);
    EmitEvent("saved_to_pack", (folder + "/" + name).c_str());
    // The draft by its folder's name alone: a whole path leaves no room on the message line.
    const std::string saved = name + " saved to pack " + fs::path(folder).filename().string();
    switch (proof) {
    case DraftProof::WRITTEN:
        ShowEditorMessage(saved + ", proven by its test play");
        break;
    case DraftProof::ALREADY_THERE:
        ShowEditorMessage(saved + " with its replay");
        break;
    case DraftProof::NONE:
        ShowEditorMessage(saved + "; a test play to the exit proves it");
        break;
    case DraftProof::FAILED:
        ShowEditorMessage(saved + ", but " + why);
        break;
    }
}

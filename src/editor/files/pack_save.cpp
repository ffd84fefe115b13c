// K in the editor: the edited level saved into the pack being authored in pack-drafts/.
#include "editor/files/pack_save.h"

#include <filesystem>
#include <string>

#include "actors/level_actors.h"
#include "editor/files/pack_draft.h"
#include "editor/model/state.h"
#include "editor/view/dialogs.h"
#include "play/level_list.h"
#include "platform/run/test_events.h"

namespace {

constexpr int TITLE_BYTES = 81;

// The draft's name for the edited level: its file's, as a .map; "level.map" for a new one.
std::string DraftLevelName()
{
    const std::string stem = std::filesystem::path(editedFileName).stem().string();
    return (stem.empty() || stem[0] == '.' ? std::string("level") : stem) + ".map";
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
    if (!SaveLevelFile((folder + "/" + name).c_str())) {
        ShowEditorMessage("Not saved to a pack: " + name + " cannot be written in " + folder);
        return;
    }
    if (!AddLevelToPackDraft(folder, name, title, why)) {
        ShowEditorMessage("Not saved to a pack: " + why);
        return;
    }
    EmitEvent("saved_to_pack", (folder + "/" + name).c_str());
    ShowEditorMessage(name + " saved to the pack in " + folder);
}

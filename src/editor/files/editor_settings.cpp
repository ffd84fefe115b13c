// The ground brush and the dimmed layers kept in the player's settings file.
#include "editor/files/editor_settings.h"

#include "editor/model/state.h"
#include "editor/view/layer_view.h"
#include "session/player_settings.h"

void ReadEditorSettings()
{
    groundBrush = PlayerSettings().editorGroundBrush != 0;
    dimOtherLayers = PlayerSettings().editorDimLayers != 0;
}

void SaveEditorSettings()
{
    // Starts from a copy of all the settings, so the ones the editor does not own keep their
    // values.
    Settings wanted = PlayerSettings();
    wanted.editorGroundBrush = groundBrush ? 1 : 0;
    wanted.editorDimLayers = dimOtherLayers ? 1 : 0;
    if (wanted.editorGroundBrush == PlayerSettings().editorGroundBrush &&
        wanted.editorDimLayers == PlayerSettings().editorDimLayers) {
        return;
    }
    // The change is put in force first, since the save takes no argument; the next call then
    // compares equal and returns early.
    ChangeSettings(wanted);
    SavePlayerSettings();
}

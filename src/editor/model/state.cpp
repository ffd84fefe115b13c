// The editor's state, kept for the whole run and not reset on entry.
#include "editor/model/state.h"

std::int32_t editLayer = 1;
std::int32_t selectedTile = 1;
std::int32_t selectedType = 1;
std::int32_t selectedEnemyKind = 0;
std::int32_t selectedItemKind = 0;
bool placeFacingRight = true;
// The game's own level folder, relative to the working directory like every data path.
std::string levelDirectory = "data/levels/";

bool paletteOpen = false;
bool groundBrush = false;
bool helpOpen = false;
bool mouseBlocked = false;
std::string editorMessage;
std::int32_t editorMessageTicks = 0;
std::string editedFileName;
std::string editedFilePath;
HeldActor heldActor;
bool firstViewHint = false;

void ShowEditorMessage(const std::string& text)
{
    editorMessage = text;
    editorMessageTicks = EDITOR_MESSAGE_TICKS;
}

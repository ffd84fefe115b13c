// What the editor remembers from one visit to the next: the layer edited and the selections.
#pragma once

#include <cstdint>
#include <string>

#include "actors/enemy.h"
#include "actors/item.h"

// editLayer values beside the map layers 0 to 2.
constexpr std::int32_t EDIT_ENEMIES = 100;
constexpr std::int32_t EDIT_ITEMS = 200;

// The map every visit of the editor starts from.
constexpr std::int32_t EDIT_LAYER_COUNT = 3;
constexpr std::int32_t EDIT_MAP_SIZE = 100;

// Ends of the selections; A and Z stop at them rather than wrap.
constexpr std::int32_t FIRST_TILE_PICTURE = 1;
constexpr std::int32_t LAST_TILE_PICTURE = 45;  // pictures in tiles.dat the editor offers
constexpr std::int32_t FIRST_TILE_TYPE = 1;
constexpr std::int32_t LAST_TILE_TYPE = 4;
// From the kind tables, so a kind added there can be placed at once.
constexpr std::int32_t LAST_ENEMY_KIND = ENEMY_KIND_COUNT - 1;
constexpr std::int32_t LAST_ITEM_KIND = ITEM_KIND_COUNT - 1;

// The file selector's path buffer, in bytes, terminator included. The library keeps room for four
// bytes a character in its edit field, so this holds the 1023 characters of the longest path the
// selector keeps whole (SELECTOR_PATH_LIMIT).
constexpr int PATH_BUFFER_SIZE = 4096;

extern std::int32_t editLayer;
extern std::int32_t selectedTile;
extern std::int32_t selectedType;
extern std::int32_t selectedEnemyKind;
extern std::int32_t selectedItemKind;
extern bool placeFacingRight;
// Where the file selector starts; ends with a path separator.
extern std::string levelDirectory;

// Beside the state above, what the editor shows over the map in this visit.
// The palette of the current layer's choices (Tab) and the key help (H).
extern bool paletteOpen;
// G: painting a picture on layer 1 also sets the cells' types and picks the edge pictures.
extern bool groundBrush;
extern bool helpOpen;
// Set when a click was taken by the palette or the help, or a button was still held as a test play
// ended: the map takes no button until every button has been released.
extern bool mouseBlocked;
// A short line at the bottom of the editor (the outcome of a test play) and the ticks it has left.
constexpr std::int32_t EDITOR_MESSAGE_TICKS = 120;  // four seconds
extern std::string editorMessage;
extern std::int32_t editorMessageTicks;
// Puts `text` on the editor's message line for a few seconds.
void ShowEditorMessage(const std::string& text);
// The file the level was last loaded from or saved to; empty for a new level.
extern std::string editedFileName;
// The same file's whole path, which the save selector opens with; empty for a new level.
extern std::string editedFilePath;

// An actor, the start or the checkpoint picked up with Control and the left button: it stays where
// it is in the level and is drawn at the pointer until a click drops it there.
enum class HeldKind { NONE, ENEMY, ITEM, START, CHECKPOINT };
struct HeldActor {
    HeldKind kind = HeldKind::NONE;
    std::int32_t slot = -1;  // for an enemy or an item
};
extern HeldActor heldActor;
// The first view of each visit shows how to find the keys until a key or a button is pressed.
extern bool firstViewHint;

// The words and numbers of the game's TMX maps: layer, tileset and property names, number text.
#pragma once

#include <cstdint>
#include <string>

// Layers and object layers are found by these names; "pictures N" for each picture layer.
constexpr const char* TMX_TYPES_LAYER = "types";
constexpr const char* TMX_PICTURES_LAYER = "pictures";
constexpr const char* TMX_ENEMIES_LAYER = "enemies";
constexpr const char* TMX_ITEMS_LAYER = "items";
constexpr const char* TMX_MARKERS_LAYER = "markers";
constexpr const char* TMX_START_MARKER = "start";
constexpr const char* TMX_CHECKPOINT_MARKER = "checkpoint";

// Object properties; the custom types are the project file's lists.
constexpr const char* TMX_KIND = "kind";
constexpr const char* TMX_FACING = "facing";
constexpr const char* TMX_USED = "used";
constexpr const char* TMX_SLOT = "slot";
constexpr const char* TMX_RECORD = "record";
constexpr const char* TMX_ENEMY_KIND_TYPE = "enemy kind";
constexpr const char* TMX_ITEM_KIND_TYPE = "item kind";
constexpr const char* TMX_FACING_TYPE = "facing";
constexpr const char* TMX_FACING_LEFT = "left";
constexpr const char* TMX_FACING_RIGHT = "right";
// Layer and map properties for what a tile layer cannot hold.
constexpr const char* TMX_ODD_CELLS = "odd cells";
constexpr const char* TMX_LAYER_COUNT = "layers";
constexpr const char* TMX_NO_GRID = "no grid";

// "pictures 1", "pictures 2", ...
std::string PictureLayerName(std::int32_t layer);

// The shortest text that reads back to the same double; never through the locale.
std::string NumberText(double value);
std::string NumberText(std::int64_t value);
// The whole text as a finite number; false for anything else.
bool ParseNumber(const char* text, double& value);
bool ParseInteger(const char* text, std::int64_t& value);

// Bytes as lower-case hex and back; false for text that is not an even run of hex digits.
std::string HexText(const std::uint8_t* bytes, std::size_t count);
bool ParseHex(const std::string& text, std::uint8_t* bytes, std::size_t count);

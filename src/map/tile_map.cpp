// The tile map: the layered cell grid, its setters and collision query, and the tile set it draws from.
#include "map/tile_map.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>

TileMap tileMap;

namespace {

std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool TileMap::AllocateLayers(std::int32_t newLayerCount, std::int32_t newWidth, std::int32_t newHeight)
{
    FreeLayers();
    if (newLayerCount < 1 || newWidth < 1 || newHeight < 1) {
        return false;
    }
    // Three factors below 2^31 can overflow even 64 bits: check the product in two steps.
    const std::int64_t perLayer = std::int64_t{newWidth} * newHeight;
    if (perLayer > MAX_GRID_CELLS) {
        return false;
    }
    const std::int64_t cells = perLayer * newLayerCount;
    if (cells > MAX_GRID_CELLS) {
        return false;
    }
    try {
        layers.resize(static_cast<std::size_t>(cells));
    } catch (const std::bad_alloc&) {
        FreeLayers();
        return false;
    } catch (const std::length_error&) {
        FreeLayers();
        return false;
    }
    width = newWidth;
    height = newHeight;
    layerCount = newLayerCount;
    ComputeScreenTiles(SCREEN_W, SCREEN_H);
    // A map smaller than the screen gives a negative limit, which SetLimits refuses: old limits stay.
    camera.SetLimits(ClampToInt32((std::int64_t{width} - screenTilesX) * tileWidth),
                     ClampToInt32((std::int64_t{height} - screenTilesY) * tileHeight));
    return true;
}

bool TileMap::FreeLayers()
{
    if (layers.empty()) {
        return false;
    }
    std::vector<std::int32_t>().swap(layers);
    return true;
}

bool TileMap::HasLayers() const
{
    return !layers.empty();
}

bool TileMap::Fill(std::int32_t code)
{
    if (!HasLayers() || code < 0) {
        return false;
    }
    std::fill(layers.begin(), layers.end(), code);
    return true;
}

namespace {

// Index of a cell in the contiguous grid, or -1 when it lies outside it.
std::int64_t CellIndex(const TileMap& map, std::int32_t layer, std::int32_t column, std::int32_t row)
{
    if (layer < 0 || layer >= map.layerCount || column < 0 || column >= map.width || row < 0 ||
        row >= map.height) {
        return -1;
    }
    const std::int64_t index = (std::int64_t{layer} * map.width + column) * map.height + row;
    // The size fields are public; never trust them over the grid actually held.
    if (index >= static_cast<std::int64_t>(map.layers.size())) {
        return -1;
    }
    return index;
}

}  // namespace

bool TileMap::SetTile(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (layer < 1 || code < 0) {
        return false;
    }
    const std::int64_t index = CellIndex(*this, layer, column, row);
    if (index < 0) {
        return false;
    }
    layers[static_cast<std::size_t>(index)] = code;
    return true;
}

bool TileMap::SetType(std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (code < 0) {
        return false;
    }
    const std::int64_t index = CellIndex(*this, TYPE_LAYER, column, row);
    if (index < 0) {
        return false;
    }
    layers[static_cast<std::size_t>(index)] = code;
    return true;
}

std::int32_t TileMap::GetType(std::int32_t column, std::int32_t row) const
{
    const std::int64_t index = CellIndex(*this, TYPE_LAYER, column, row);
    return index < 0 ? TILE_EMPTY : layers[static_cast<std::size_t>(index)];
}

std::int32_t TileMap::GetCode(std::int32_t layer, std::int32_t column, std::int32_t row) const
{
    const std::int64_t index = CellIndex(*this, layer, column, row);
    return index < 0 ? 0 : layers[static_cast<std::size_t>(index)];
}

void TileMap::ComputeScreenTiles(std::int32_t screenWidth, std::int32_t screenHeight)
{
    // A level file with a zero cell size must not divide by zero.
    screenTilesX = tileWidth > 0 ? screenWidth / tileWidth : 0;
    screenTilesY = tileHeight > 0 ? screenHeight / tileHeight : 0;
}

bool TileMap::LoadTiles(const char* path)
{
    return tileSet.Load(path);
}

bool TileMap::UnloadTiles()
{
    if (!tileSet.IsLoaded()) {
        return false;
    }
    tileSet.Unload();
    return true;
}

bool TileMap::Scroll(std::int32_t direction, std::int32_t pixels)
{
    return camera.Move(direction, pixels);
}

// Changing the edited map's size in cells, with one edge of each direction kept in place.
#include "editor/model/map_resize.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/history.h"
#include "editor/model/level_snapshot.h"
#include "map/tile_map.h"

namespace {

// A marker moved by the shift and kept on a cell of the new map.
float ShiftInside(float position, std::int32_t shiftCells, std::int32_t cells)
{
    // In cells: narrowing 40 columns to 30 with the right edge kept shifts by -10, so a marker in
    // column 35 lands in 25, while one in column 5 would land in -5 and is held at 0. The upper
    // bound is the near edge of the last cell, not the map's far edge.
    const float shifted = position + static_cast<float>(shiftCells * TILE_SIZE);
    const float last = static_cast<float>((cells - 1) * TILE_SIZE);
    return std::clamp(shifted, 0.0f, last);
}

// Unlike the markers, actors that end up outside are removed, not pulled in. An actor exactly on
// the right or bottom limit is already in the first cell beyond, so it goes too.
template <typename Pool>
void ShiftActors(Pool& pool, std::int32_t dx, std::int32_t dy, std::int32_t width, std::int32_t height,
                 void (*remove)(std::int32_t))
{
    const float right = static_cast<float>(width * TILE_SIZE);
    const float bottom = static_cast<float>(height * TILE_SIZE);
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(std::size(pool)); ++slot) {
        auto& actor = pool[slot];
        if (!actor.active) {
            continue;
        }
        actor.x += static_cast<float>(dx * TILE_SIZE);
        actor.y += static_cast<float>(dy * TILE_SIZE);
        if (actor.x < 0.0f || actor.y < 0.0f || actor.x >= right || actor.y >= bottom) {
            remove(slot);
        }
    }
}

void RemoveEnemySlot(std::int32_t slot)
{
    RemoveEnemy(slot);
}

void RemoveItemSlot(std::int32_t slot)
{
    RemoveItem(slot);
}

}  // namespace

bool MapSizeAllowed(std::int32_t width, std::int32_t height)
{
    return width >= MIN_MAP_WIDTH && width <= MAX_MAP_WIDTH && height >= MIN_MAP_HEIGHT && height <= MAX_MAP_HEIGHT;
}

bool ResizeMap(const MapSizeRequest& request)
{
    if (!MapSizeAllowed(request.width, request.height) || !tileMap.HasLayers() ||
        (request.width == tileMap.width && request.height == tileMap.height)) {
        return false;
    }
    // Taken before anything changes: it is both the undo state and the way back if the allocation
    // fails.
    LevelSnapshot before = TakeLevelSnapshot();
    const std::int32_t oldWidth = tileMap.width;
    const std::int32_t oldHeight = tileMap.height;
    const std::int32_t layerCount = tileMap.layerCount;
    // Keeping the left or top edge needs no shift; keeping the opposite one moves everything by
    // the difference in size, negative when shrinking.
    const std::int32_t dx = request.keepRight ? request.width - oldWidth : 0;
    const std::int32_t dy = request.keepBottom ? request.height - oldHeight : 0;
    const std::vector<std::int32_t> oldCells = tileMap.layers;
    const Camera camera = tileMap.camera;
    if (!tileMap.AllocateLayers(layerCount, request.width, request.height)) {
        RestoreLevelSnapshot(before);
        return false;
    }
    // The copy below skips codes of 0 and never reaches newly added cells, so both keep what this
    // puts there.
    tileMap.Fill(TILE_EMPTY);
    for (std::int32_t layer = 0; layer < layerCount; ++layer) {
        for (std::int32_t column = 0; column < oldWidth; ++column) {
            for (std::int32_t row = 0; row < oldHeight; ++row) {
                // Cells lie layer by layer, then column by column, so both sizes enter the index.
                // Going from 40 x 20 to 50 x 20 with the right edge kept, layer 1, column 3, row 5
                // moves from index 865 to 1265.
                const std::int32_t code = oldCells[(static_cast<std::size_t>(layer) * oldWidth + column) * oldHeight + row];
                const std::int32_t newColumn = column + dx;
                const std::int32_t newRow = row + dy;
                if (code != 0 && newColumn >= 0 && newRow >= 0 && newColumn < request.width && newRow < request.height) {
                    tileMap.layers[(static_cast<std::size_t>(layer) * request.width + newColumn) * request.height +
                                   newRow] = code;
                }
            }
        }
    }
    ShiftActors(enemies, dx, dy, request.width, request.height, RemoveEnemySlot);
    ShiftActors(items, dx, dy, request.width, request.height, RemoveItemSlot);
    tileMap.startX = ShiftInside(tileMap.startX, dx, request.width);
    tileMap.startY = ShiftInside(tileMap.startY, dy, request.height);
    tileMap.checkpointX = ShiftInside(tileMap.checkpointX, dx, request.width);
    tileMap.checkpointY = ShiftInside(tileMap.checkpointY, dy, request.height);
    // The view keeps showing the same cells as far as the new limits allow.
    tileMap.camera.SetPosition(std::clamp(camera.x + dx * TILE_SIZE, 0, std::max(tileMap.camera.maxX - 1, 0)),
                               std::clamp(camera.y + dy * TILE_SIZE, 0, std::max(tileMap.camera.maxY - 1, 0)));
    // The second snapshot comes last so that redo brings back cells, actors, markers and view
    // together. It goes into the open command; nothing is committed here.
    editHistory.RecordLevel(std::move(before), TakeLevelSnapshot());
    return true;
}

// Rectangles of cells: copying, cutting, clearing, pasting and filling them, and the flood fill.
#include "editor/model/regions.h"

#include <algorithm>
#include <utility>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/edits.h"
#include "editor/model/history.h"
#include "editor/model/state.h"
#include "map/tile_map.h"

namespace {

// Whole-pixel cell of an actor's top-left corner; truncated as every float to int is.
std::int32_t CellOf(float position)
{
    return static_cast<std::int32_t>(position) / TILE_SIZE;
}

bool InRegion(const Actor& actor, const CellRect& rect)
{
    return actor.x >= 0.0f && actor.y >= 0.0f && rect.Contains(CellOf(actor.x), CellOf(actor.y));
}

bool InsideMap(std::int32_t column, std::int32_t row)
{
    return column >= 0 && row >= 0 && column < tileMap.width && row < tileMap.height;
}

// Each action is a step of its own, whatever was open before it.
class OneStep {
public:
    OneStep() { editHistory.Commit(); }
    ~OneStep() { editHistory.Commit(); }
    OneStep(const OneStep&) = delete;
    OneStep& operator=(const OneStep&) = delete;
};

template <typename Pool>
bool CellHasActor(const Pool& pool, std::int32_t column, std::int32_t row)
{
    for (const auto& actor : pool) {
        if (actor.active && actor.x >= 0.0f && actor.y >= 0.0f && CellOf(actor.x) == column &&
            CellOf(actor.y) == row) {
            return true;
        }
    }
    return false;
}

}  // namespace

CellRect RectBetween(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2)
{
    return {std::min(column1, column2), std::min(row1, row2), std::max(column1, column2), std::max(row1, row2)};
}

bool ClipToMap(CellRect& rect)
{
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, tileMap.width - 1);
    rect.bottom = std::min(rect.bottom, tileMap.height - 1);
    return rect.left <= rect.right && rect.top <= rect.bottom;
}

std::int32_t Clipboard::Code(std::int32_t layer, std::int32_t column, std::int32_t row) const
{
    if (layer < 0 || layer >= layerCount || column < 0 || column >= width || row < 0 || row >= height) {
        return 0;
    }
    return cells[(static_cast<std::size_t>(layer) * width + column) * height + row];
}

Clipboard CopyRegion(const CellRect& region)
{
    Clipboard copy;
    CellRect rect = region;
    if (!ClipToMap(rect)) {
        return copy;
    }
    copy.width = rect.Width();
    copy.height = rect.Height();
    copy.layerCount = tileMap.layerCount;
    copy.cells.reserve(static_cast<std::size_t>(copy.layerCount) * copy.width * copy.height);
    for (std::int32_t layer = 0; layer < copy.layerCount; ++layer) {
        for (std::int32_t column = rect.left; column <= rect.right; ++column) {
            for (std::int32_t row = rect.top; row <= rect.bottom; ++row) {
                copy.cells.push_back(tileMap.GetCode(layer, column, row));
            }
        }
    }
    const float originX = static_cast<float>(rect.left * TILE_SIZE);
    const float originY = static_cast<float>(rect.top * TILE_SIZE);
    for (const Enemy& enemy : enemies) {
        if (enemy.active && InRegion(enemy, rect)) {
            copy.enemies.push_back({enemy.x - originX, enemy.y - originY, enemy.kind, enemy.facingRight});
        }
    }
    for (const Item& item : items) {
        if (item.active && InRegion(item, rect)) {
            copy.items.push_back({item.x - originX, item.y - originY, item.kind});
        }
    }
    return copy;
}

void ClearRegion(const CellRect& region)
{
    CellRect rect = region;
    if (!ClipToMap(rect)) {
        return;
    }
    OneStep step;
    for (std::int32_t layer = 0; layer < tileMap.layerCount; ++layer) {
        for (std::int32_t column = rect.left; column <= rect.right; ++column) {
            for (std::int32_t row = rect.top; row <= rect.bottom; ++row) {
                EditCell(layer, column, row, 0);
            }
        }
    }
    for (std::int32_t slot = 0; slot < MAX_ENEMIES; ++slot) {
        if (enemies[slot].active && InRegion(enemies[slot], rect)) {
            EditRemoveEnemy(slot);
        }
    }
    for (std::int32_t slot = 0; slot < MAX_ITEMS; ++slot) {
        if (items[slot].active && InRegion(items[slot], rect)) {
            EditRemoveItem(slot);
        }
    }
}

void PasteRegion(const Clipboard& clipboard, std::int32_t column, std::int32_t row)
{
    if (clipboard.Empty()) {
        return;
    }
    OneStep step;
    const std::int32_t layers = std::min(clipboard.layerCount, tileMap.layerCount);
    for (std::int32_t layer = 0; layer < layers; ++layer) {
        for (std::int32_t x = 0; x < clipboard.width; ++x) {
            for (std::int32_t y = 0; y < clipboard.height; ++y) {
                if (InsideMap(column + x, row + y)) {
                    EditCell(layer, column + x, row + y, clipboard.Code(layer, x, y));
                }
            }
        }
    }
    const float originX = static_cast<float>(column * TILE_SIZE);
    const float originY = static_cast<float>(row * TILE_SIZE);
    for (const Clipboard::PlacedEnemy& enemy : clipboard.enemies) {
        const float x = originX + enemy.dx;
        const float y = originY + enemy.dy;
        if (x >= 0.0f && y >= 0.0f && InsideMap(CellOf(x), CellOf(y))) {
            EditPlaceEnemy(x, y, enemy.kind, enemy.facingRight);
        }
    }
    for (const Clipboard::PlacedItem& item : clipboard.items) {
        const float x = originX + item.dx;
        const float y = originY + item.dy;
        if (x >= 0.0f && y >= 0.0f && InsideMap(CellOf(x), CellOf(y))) {
            EditPlaceItem(x, y, item.kind);
        }
    }
}

void FillRegion(const CellRect& region, std::int32_t layer, std::int32_t code, bool facingRight)
{
    CellRect rect = region;
    if (!ClipToMap(rect)) {
        return;
    }
    OneStep step;
    for (std::int32_t column = rect.left; column <= rect.right; ++column) {
        for (std::int32_t row = rect.top; row <= rect.bottom; ++row) {
            const float x = static_cast<float>(column * TILE_SIZE);
            const float y = static_cast<float>(row * TILE_SIZE);
            if (layer == EDIT_ENEMIES) {
                if (!CellHasActor(enemies, column, row)) {
                    EditPlaceEnemy(x, y, code, facingRight);
                }
            } else if (layer == EDIT_ITEMS) {
                if (!CellHasActor(items, column, row)) {
                    EditPlaceItem(x, y, code);
                }
            } else {
                EditCell(layer, column, row, code);
            }
        }
    }
}

void FloodFill(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (layer < 0 || layer >= tileMap.layerCount || !InsideMap(column, row)) {
        return;
    }
    const std::int32_t target = tileMap.GetCode(layer, column, row);
    if (target == code) {
        return;
    }
    OneStep step;
    std::vector<std::pair<std::int32_t, std::int32_t>> pending{{column, row}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (!InsideMap(x, y) || tileMap.GetCode(layer, x, y) != target) {
            continue;
        }
        EditCell(layer, x, y, code);
        if (tileMap.GetCode(layer, x, y) == target) {
            return;  // the map refused the code: nothing would ever change
        }
        pending.push_back({x + 1, y});
        pending.push_back({x - 1, y});
        pending.push_back({x, y + 1});
        pending.push_back({x, y - 1});
    }
}

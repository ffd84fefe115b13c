// Rectangles of cells: copying, cutting, clearing, pasting and filling them, and the flood fill.
#include "editor/model/regions.h"

#include <algorithm>
#include <new>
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

// The sign test comes first because truncation turns -0.5 into 0: an actor just left of the map
// would otherwise count as standing in column 0.
bool InRegion(const Actor& actor, const CellRect& rect)
{
    return actor.x >= 0.0f && actor.y >= 0.0f && rect.Contains(CellOf(actor.x), CellOf(actor.y));
}

bool InsideMap(std::int32_t column, std::int32_t row)
{
    return column >= 0 && row >= 0 && column < tileMap.width && row < tileMap.height;
}

LayerBox BoxOf(const CellRect& rect, std::int32_t layer)
{
    return {layer, rect.left, rect.top, rect.right, rect.bottom};
}

// The cells went in (as a step or without one): the action's actors follow.
bool Written(EditOutcome outcome)
{
    return outcome == EditOutcome::DONE || outcome == EditOutcome::DONE_WITHOUT_UNDO;
}

// The cells a flood fill reaches: a bit for each cell of the layer, and the box around them.
struct FloodArea {
    // Grows with each Add, both corners included, and becomes the box that the fill writes.
    LayerBox box;
    std::int32_t height = 0;
    std::vector<std::uint64_t> bits;

    // With a height of 15, column 5, row 3 has index 5 * 15 + 3 = 78, which is bit 14 of word 1.
    static std::size_t Index(std::int32_t height, std::int32_t column, std::int32_t row)
    {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(height) + static_cast<std::size_t>(row);
    }
    bool Contains(std::int32_t column, std::int32_t row) const
    {
        const std::size_t index = Index(height, column, row);
        return (bits[index / 64] >> (index % 64) & 1u) != 0;
    }
    void Add(std::int32_t column, std::int32_t top, std::int32_t bottom)
    {
        for (std::int32_t row = top; row <= bottom; ++row) {
            const std::size_t index = Index(height, column, row);
            bits[index / 64] |= std::uint64_t{1} << (index % 64);
        }
        box.left = std::min(box.left, column);
        box.right = std::max(box.right, column);
        box.top = std::min(box.top, top);
        box.bottom = std::max(box.bottom, bottom);
    }
};

// Column by column, as the grid lies: each run of the target code in a column is taken whole and
// marked at once, so no run is visited twice and the list of runs to look beside stays short.
FloodArea FindFloodArea(std::int32_t layer, std::int32_t column, std::int32_t row)
{
    struct Run {
        std::int32_t column;
        std::int32_t top;
        std::int32_t bottom;
    };
    const std::int32_t target = CodeAt(layer, column, row);
    FloodArea area;
    area.box = {layer, column, row, column, row};
    area.height = tileMap.height;
    // One bit a cell, rounded up to whole words: 100 x 100 cells take 157 words.
    area.bits.assign((FloodArea::Index(tileMap.height, tileMap.width, 0) + 63) / 64, 0);
    // Open means still to be taken: the target code and no bit yet. Going by the code alone, two
    // neighbouring runs would keep finding each other and the search would not end.
    const auto open = [&](std::int32_t x, std::int32_t y) {
        return CodeAt(layer, x, y) == target && !area.Contains(x, y);
    };
    std::vector<Run> pending;
    QuitPoll poll;
    // The whole run of open cells through (x, y), which must be open.
    const auto take = [&](std::int32_t x, std::int32_t y) {
        // The loops test the map's edge before calling open, as a row of -1 would index a bit of
        // the column before.
        std::int32_t top = y;
        std::int32_t bottom = y;
        while (top > 0 && open(x, top - 1)) {
            --top;
        }
        while (bottom < tileMap.height - 1 && open(x, bottom + 1)) {
            ++bottom;
        }
        // Marked before it is queued, so a run can enter the list only once.
        area.Add(x, top, bottom);
        pending.push_back({x, top, bottom});
        poll.Count(static_cast<std::size_t>(bottom - top + 1));
        return bottom;
    };
    take(column, row);
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        for (const std::int32_t beside : {run.column - 1, run.column + 1}) {
            if (beside < 0 || beside >= tileMap.width) {
                continue;
            }
            // A run found beside may be longer than this one, as take extends it past run.top and
            // run.bottom; that is how the fill gets round corners.
            for (std::int32_t y = run.top; y <= run.bottom; ++y) {
                if (open(beside, y)) {
                    // The cell below a taken run is never open, so it is stepped over as well:
                    // after a run ending at row 7, y becomes 8 and the loop goes on at 9.
                    y = take(beside, y) + 1;
                }
            }
            poll.Count(static_cast<std::size_t>(run.bottom - run.top + 1));
        }
    }
    return area;
}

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

// Trims rect in place and returns false when nothing is left; its edges may then be crossed, so it
// must not be used as a box. On a map 40 wide, columns 38 to 45 become 38 to 39, while 45 to 50
// become 45 to 39.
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
    // The same layer, column, row order in which CopyCells appends the codes; changing one means
    // changing the other.
    return cells[(static_cast<std::size_t>(layer) * width + column) * height + row];
}

namespace {

Clipboard CopyCells(const CellRect& region)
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
    // Actors are stored relative to the clipped corner, the one the cells start from too, so both
    // line up again when pasted.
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

}  // namespace

// Running out of memory gives a fresh clipboard; a partly filled copy is not handed out.
Clipboard CopyRegion(const CellRect& region)
{
    try {
        return CopyCells(region);
    } catch (const std::bad_alloc&) {
        return Clipboard();
    }
}

// Cells go first, as they are the part that can be declined, stopped or too large; the actors are
// touched only once the cells are in.
EditOutcome ClearRegion(const CellRect& region, AskWithoutUndo ask)
{
    CellRect rect = region;
    if (!ClipToMap(rect)) {
        return EditOutcome::DONE;
    }
    // Closes any stroke still open, so that the clear becomes a step of its own.
    editHistory.Commit();
    std::vector<LayerWrite> writes;
    for (std::int32_t layer = 0; layer < tileMap.layerCount; ++layer) {
        writes.push_back({BoxOf(rect, layer), [](std::int32_t, std::int32_t) { return 0; }});
    }
    bool withoutUndo = false;
    const EditOutcome outcome = WriteLayers(writes, ask, withoutUndo);
    if (!Written(outcome)) {
        return outcome;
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
    return FinishStep(outcome, withoutUndo);
}

EditOutcome PasteRegion(const Clipboard& clipboard, std::int32_t column, std::int32_t row, AskWithoutUndo ask)
{
    // Clipping trims rect, but column and row keep the unclipped corner, so what hangs over the
    // edge is lost instead of sliding inwards. A block 4 wide pasted at column -2 covers map
    // columns 0 and 1, which read clipboard columns 2 and 3.
    CellRect rect = {column, row, column + clipboard.width - 1, row + clipboard.height - 1};
    if (clipboard.Empty() || !ClipToMap(rect)) {
        return EditOutcome::DONE;
    }
    editHistory.Commit();
    std::vector<LayerWrite> writes;
    const std::int32_t layers = std::min(clipboard.layerCount, tileMap.layerCount);
    for (std::int32_t layer = 0; layer < layers; ++layer) {
        // Holding the clipboard by reference works because WriteLayers makes its calls before
        // PasteRegion returns. Codes of 0 are given like the others, so empty cells of the block
        // replace what the map had.
        writes.push_back({BoxOf(rect, layer), [&clipboard, layer, column, row](std::int32_t x, std::int32_t y) {
                              return clipboard.Code(layer, x - column, y - row);
                          }});
    }
    bool withoutUndo = false;
    const EditOutcome outcome = WriteLayers(writes, ask, withoutUndo);
    if (!Written(outcome)) {
        return outcome;
    }
    const float originX = static_cast<float>(column * TILE_SIZE);
    const float originY = static_cast<float>(row * TILE_SIZE);
    for (const Clipboard::PlacedEnemy& enemy : clipboard.enemies) {
        const float x = originX + enemy.dx;
        const float y = originY + enemy.dy;
        // Each actor is tested on its own position: one from the part of the block beyond the map
        // is left out.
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
    return FinishStep(outcome, withoutUndo);
}

EditOutcome FillRegion(const CellRect& region, std::int32_t layer, std::int32_t code, bool facingRight,
                       AskWithoutUndo ask)
{
    CellRect rect = region;
    if (!ClipToMap(rect)) {
        return EditOutcome::DONE;
    }
    editHistory.Commit();
    // These two layer values select a pool instead of map cells, and code is then the kind to
    // place. They are tested ahead of the range check below, which is about map layers only.
    if (layer == EDIT_ENEMIES || layer == EDIT_ITEMS) {
        // At most a pool's worth of actors: small whatever the region.
        for (std::int32_t column = rect.left; column <= rect.right; ++column) {
            for (std::int32_t row = rect.top; row <= rect.bottom; ++row) {
                const float x = static_cast<float>(column * TILE_SIZE);
                const float y = static_cast<float>(row * TILE_SIZE);
                // Cells already holding an actor of this pool are passed over, so filling twice
                // doesn't stack a second one there.
                if (layer == EDIT_ENEMIES && !CellHasActor(enemies, column, row)) {
                    EditPlaceEnemy(x, y, code, facingRight);
                } else if (layer == EDIT_ITEMS && !CellHasActor(items, column, row)) {
                    EditPlaceItem(x, y, code);
                }
            }
        }
        return FinishStep(EditOutcome::DONE, false);
    }
    if (layer < 0 || layer >= tileMap.layerCount || code < 0) {
        return EditOutcome::DONE;
    }
    bool withoutUndo = false;
    const EditOutcome outcome =
        WriteLayers({{BoxOf(rect, layer), [code](std::int32_t, std::int32_t) { return code; }}}, ask, withoutUndo);
    // After any other outcome no cell was written, so there is no step to close.
    return Written(outcome) ? FinishStep(outcome, withoutUndo) : outcome;
}

EditOutcome FloodFill(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code,
                      AskWithoutUndo ask)
{
    // The map refuses negative codes: such a fill would change nothing.
    if (layer < 0 || layer >= tileMap.layerCount || !InsideMap(column, row) || code < 0) {
        return EditOutcome::DONE;
    }
    const std::int32_t target = CodeAt(layer, column, row);
    if (target == code) {
        return EditOutcome::DONE;
    }
    editHistory.Commit();
    try {
        // Found in full before anything is written. Cells within its box but outside the area are
        // given their own current code by the function below, so an irregular area fits a
        // rectangular patch.
        const FloodArea area = FindFloodArea(layer, column, row);
        bool withoutUndo = false;
        const EditOutcome outcome = WriteLayers(
            {{area.box,
              [&area, code](std::int32_t x, std::int32_t y) { return area.Contains(x, y) ? code : CodeAt(area.box.layer, x, y); }}},
            ask, withoutUndo);
        return Written(outcome) ? FinishStep(outcome, withoutUndo) : outcome;
    } catch (const std::bad_alloc&) {
        // WriteLayers turns running out of memory and quitting into outcomes itself; these
        // handlers cover the search, which allocates and polls before any cell is written.
        return EditOutcome::TOO_LARGE;
    } catch (const EditStopped&) {
        return EditOutcome::STOPPED;
    }
}

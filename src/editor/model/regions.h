// Rectangles of cells: copying, cutting, clearing, pasting and filling them, and the flood fill,
// each one step of the undo history.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/model/layer_writes.h"

// A rectangle of cells, both corners included.
struct CellRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left + 1; }
    std::int32_t Height() const { return bottom - top + 1; }
    bool Contains(std::int32_t column, std::int32_t row) const
    {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
};

// The rectangle with corners at two cells in any order.
CellRect RectBetween(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2);
// The part of the rectangle inside the map; false when none is.
bool ClipToMap(CellRect& rect);

// A copied region: every layer's cells and the actors whose top-left corner lies in it, placed
// relative to the region's top-left corner.
struct Clipboard {
    struct PlacedEnemy {
        float dx;
        float dy;
        std::int32_t kind;
        bool facingRight;
    };
    struct PlacedItem {
        float dx;
        float dy;
        std::int32_t kind;
    };
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t layerCount = 0;
    // Indexed [layer][column][row], as the map's own grid.
    std::vector<std::int32_t> cells;
    std::vector<PlacedEnemy> enemies;
    std::vector<PlacedItem> items;

    bool Empty() const { return width <= 0 || height <= 0; }
    std::int32_t Code(std::int32_t layer, std::int32_t column, std::int32_t row) const;
};

// An empty clipboard when memory runs out.
Clipboard CopyRegion(const CellRect& rect);

// Each edit below is one undo step, or, when it is larger than the history holds, done without
// undo once `ask` says Yes (see EditOutcome); the cells are recorded as packed boxes, so even a
// whole large layer takes a few bytes.

// Every layer's cells emptied and the actors in the region removed.
EditOutcome ClearRegion(const CellRect& rect, AskWithoutUndo ask = nullptr);
// The clipboard written with its top-left corner at the cell; what falls outside the map is left
// out, and actors stop when a pool is full.
EditOutcome PasteRegion(const Clipboard& clipboard, std::int32_t column, std::int32_t row,
                        AskWithoutUndo ask = nullptr);
// The region of one layer set to code; on the enemy and item layers, one actor of that kind in
// every cell that has none of its own.
EditOutcome FillRegion(const CellRect& rect, std::int32_t layer, std::int32_t code, bool facingRight,
                       AskWithoutUndo ask = nullptr);
// The connected area (sides touching) of cells with the code under the cell, in one layer, set to
// code. Its memory is a bit a cell of the layer besides the step.
EditOutcome FloodFill(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code,
                      AskWithoutUndo ask = nullptr);

// Packed boxes of one layer's cells, written back into the edited map by undo and redo.
#include "editor/model/layer_patch.h"

#include "map/tile_map.h"

namespace {

void SetCode(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (layer == TYPE_LAYER) {
        tileMap.SetType(column, row, code);
    } else {
        tileMap.SetTile(layer, column, row, code);
    }
}

}  // namespace

// Unpacks in the column-then-row order in which Pack stored the codes, so the box must be the one
// they were packed from. Whichever list Pack filled decides the form; when that list runs out, the
// cells left keep what they hold.
void PackedCodes::Write(const LayerBox& box) const
{
    std::size_t next = 0;
    std::size_t runIndex = 0;
    std::uint32_t usedOfRun = 0;
    for (std::int32_t column = box.left; column <= box.right; ++column) {
        for (std::int32_t row = box.top; row <= box.bottom; ++row) {
            std::int32_t code = 0;
            if (!plain.empty()) {
                if (next >= plain.size()) {
                    return;
                }
                code = plain[next++];
            } else {
                if (runIndex >= runs.size()) {
                    return;
                }
                code = runs[runIndex].code;
                // A run of 3 serves three cells: usedOfRun goes 1, 2, 3, then the index moves on
                // and the count starts again.
                if (++usedOfRun == runs[runIndex].count) {
                    ++runIndex;
                    usedOfRun = 0;
                }
            }
            SetCode(box.layer, column, row, code);
        }
    }
}

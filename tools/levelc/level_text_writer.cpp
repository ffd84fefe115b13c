// Level values to source text: every distinct cell gets a legend key, entities are listed by slot.
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "level_text.h"

namespace {

// Keys for decompiled cells: '.' is the cell with nothing in it; '/' and '@' are kept out so
// no key can look like a comment or a cell position.
const std::string KEY_ALPHABET =
    ".#=abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$%&()*+,-:;<>?[]^_{|}~'\"`\\";

// The index is written as a number in base 92, the length of the alphabet, filled from the last
// digit back and padded on the left with '.'. With width 1, index 2 gives "="; with width 2, index
// 92 gives "#.". The index must be below 92 to the power keyWidth, or its high digits are lost.
std::string KeyFor(std::size_t index, int keyWidth)
{
    std::string key(static_cast<std::size_t>(keyWidth), KEY_ALPHABET[0]);
    for (int i = keyWidth - 1; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = KEY_ALPHABET[index % KEY_ALPHABET.size()];
        index /= KEY_ALPHABET.size();
    }
    return key;
}

// A position is written in cells when both values are whole cells, else in pixels.
std::string Position(float x, float y)
{
    const auto wholeCell = [](float v) {
        // The range test comes before the casts because converting an out-of-range float to an
        // integer is undefined; NaN fails the first comparison. Negative zero is turned away since
        // the cell form would drop its sign.
        return v >= 0.0f && v < 1.0e6f && v == static_cast<float>(static_cast<std::int32_t>(v)) &&
               static_cast<std::int32_t>(v) % 32 == 0 && !(v == 0.0f && std::signbit(v));
    };
    // One value off the grid puts both in pixels: 64 and 96 give "@2,3", but 64 and 48 give
    // "64,48".
    if (wholeCell(x) && wholeCell(y)) {
        return "@" + std::to_string(static_cast<std::int32_t>(x) / 32) + "," +
               std::to_string(static_cast<std::int32_t>(y) / 32);
    }
    return FormatFloat(x) + "," + FormatFloat(y);
}

void WriteLegendAndMap(std::ostringstream& out, const LevelData& level)
{
    if (!level.HasGrid()) {
        return;
    }
    // Distinct cells in order of first appearance along the rows, the empty cell first.
    std::map<std::vector<std::int32_t>, std::size_t> keys;
    // Entry i points at the map key whose index is i. The pointers stay valid while cells are
    // added because std::map does not move its nodes.
    std::vector<const std::vector<std::int32_t>*> order;
    std::vector<std::vector<std::size_t>> grid(static_cast<std::size_t>(level.height),
                                               std::vector<std::size_t>(static_cast<std::size_t>(level.width)));
    const std::vector<std::int32_t> emptyCell(static_cast<std::size_t>(level.layerCount), 0);
    // The empty cell is entered before the scan so that it holds index 0, and with it the '.' key,
    // even when no cell of the grid is empty.
    order.push_back(&keys.emplace(emptyCell, 0).first->first);
    for (std::int32_t row = 0; row < level.height; ++row) {
        for (std::int32_t column = 0; column < level.width; ++column) {
            std::vector<std::int32_t> cell(static_cast<std::size_t>(level.layerCount));
            for (std::int32_t layer = 0; layer < level.layerCount; ++layer) {
                cell[static_cast<std::size_t>(layer)] = level.Cell(layer, column, row);
            }
            // keys.size() is taken before the insertion, so a new cell gets the next free index,
            // and a repeated cell leaves the map alone and returns the index it already has.
            auto found = keys.emplace(cell, keys.size());
            if (found.second) {
                order.push_back(&found.first->first);
            }
            grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = found.first->second;
        }
    }
    // Map rows have no separators, so all keys share one width. Up to 92 distinct cells fit in one
    // character; the 93rd makes it two, which then lasts up to 8464.
    int keyWidth = 1;
    for (std::size_t capacity = KEY_ALPHABET.size(); capacity < order.size(); capacity *= KEY_ALPHABET.size()) {
        ++keyWidth;
    }
    if (keyWidth > 1) {
        out << "key-width " << keyWidth << "\n";
    }
    out << "legend\n";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::vector<std::int32_t>& cell = *order[i];
        out << KeyFor(i, keyWidth) << " " << TileTypeWord(cell[0]);
        for (std::size_t layer = 1; layer < cell.size(); ++layer) {
            out << " " << cell[layer];
        }
        out << "\n";
    }
    out << "map\n";
    for (const std::vector<std::size_t>& row : grid) {
        for (const std::size_t index : row) {
            out << KeyFor(index, keyWidth);
        }
        out << "\n";
    }
    out << "\n";
}

// Slots are named once a gap has appeared, so the reader's lowest-free-slot rule puts every
// record back where it was.
template <typename Record, typename WriteBody>
void WriteRecords(std::ostringstream& out, const Record& records, WriteBody writeBody)
{
    // Counts the records written so far, which is the slot the next one would land in without a
    // gap. With slots 0, 2 and 3 filled, slot 0 gets no suffix, while 2 and 3 meet counts of 1 and
    // 2 and are named.
    std::size_t listed = 0;
    for (std::size_t slot = 0; slot < records.size(); ++slot) {
        if (records[slot].IsBlank()) {
            continue;
        }
        writeBody(records[slot]);
        if (slot != listed) {
            out << " slot " << slot;
        }
        if (records[slot].used != 1) {
            out << " used " << static_cast<int>(records[slot].used);
        }
        out << "\n";
        ++listed;
    }
}

}  // namespace

std::string WriteLevelText(const LevelData& level)
{
    std::ostringstream out;
    out << "// Level source: legend keys stand for a cell's type and pictures, layer 1 first.\n";
    out << "size " << level.width << " " << level.height << "\n";
    out << "layers " << level.layerCount << "\n";
    // 32 by 32 is the size left unsaid; the line appears as soon as either side differs.
    if (level.tileWidth != 32 || level.tileHeight != 32) {
        out << "tile-size " << level.tileWidth << " " << level.tileHeight << "\n";
    }
    out << "start " << Position(level.startX, level.startY) << "\n";
    out << "checkpoint " << Position(level.checkpointX, level.checkpointY) << "\n";
    WriteLegendAndMap(out, level);
    // The callbacks leave their line open, because WriteRecords still adds the slot and used
    // suffixes and the line end.
    WriteRecords(out, level.enemies, [&](const EnemyRecord& enemy) {
        out << "enemy " << EnemyKindWord(enemy.kind) << " " << Position(enemy.x, enemy.y) << " ";
        // A facing above 1 has no word and is kept as its number, so the value is not lost.
        if (enemy.facing <= 1) {
            out << (enemy.facing == 1 ? "right" : "left");
        } else {
            out << static_cast<int>(enemy.facing);
        }
    });
    WriteRecords(out, level.items, [&](const ItemRecord& item) {
        out << "item " << ItemKindWord(item.kind) << " " << Position(item.x, item.y);
    });
    return out.str();
}

// Terrain pictures by neighbours, following the joins the tile catalogue describes.
#include "map/auto_tiles.h"

namespace {

// A 3x3 block set: corners, edges and fill, laid out row by row from its first code.
struct BlockSet {
    std::int32_t first;
    std::int32_t innerCornerWallRight;
    std::int32_t innerCornerWallLeft;
    // One cell thick and free above and below: a floating ledge, or the block's top row.
    std::int32_t ledgeLeft;
    std::int32_t ledgeMiddle;
    std::int32_t ledgeRight;
};

constexpr BlockSet MEADOW_SET = {1, 10, 11, 12, 13, 14};
constexpr BlockSet CASTLE_SET = {15, 19, 19, 15, 16, 17};

constexpr std::int32_t BRIDGE_LEFT = 26;
constexpr std::int32_t BRIDGE_MIDDLE = 27;
constexpr std::int32_t BRIDGE_RIGHT = 28;
constexpr std::int32_t LAVA_SURFACE = 31;
constexpr std::int32_t LAVA_DEPTH = 32;

// Column 0, 1 or 2 of a 3x3 set: which side of the block the cell is on.
int SideColumn(const Neighbours& around)
{
    if (!around.left && around.right) {
        return 0;
    }
    if (around.left && !around.right) {
        return 2;
    }
    return 1;
}

std::int32_t BlockPicture(const BlockSet& set, const Neighbours& around)
{
    const int column = SideColumn(around);
    if (!around.up && !around.down) {
        const std::int32_t ends[] = {set.ledgeLeft, set.ledgeMiddle, set.ledgeRight};
        return ends[column];
    }
    if (!around.up) {
        return set.first + column;
    }
    if (!around.down) {
        return set.first + 6 + column;
    }
    const bool cornerLeft = around.left && !around.upLeft;
    const bool cornerRight = around.right && !around.upRight;
    // Open on both sides above: a one-cell column meets the ground, which just goes on.
    if (cornerLeft && !cornerRight) {
        return set.innerCornerWallRight;
    }
    if (cornerRight && !cornerLeft) {
        return set.innerCornerWallLeft;
    }
    return set.first + 3 + column;
}

}  // namespace

Terrain TerrainFromName(const std::string& name)
{
    if (name == "auto-meadow") {
        return Terrain::MEADOW;
    }
    if (name == "auto-castle") {
        return Terrain::CASTLE;
    }
    if (name == "auto-bridge") {
        return Terrain::BRIDGE;
    }
    if (name == "auto-lava") {
        return Terrain::LAVA;
    }
    return Terrain::NONE;
}

std::int32_t AutoPicture(Terrain terrain, const Neighbours& around)
{
    switch (terrain) {
    case Terrain::MEADOW:
        return BlockPicture(MEADOW_SET, around);
    case Terrain::CASTLE:
        return BlockPicture(CASTLE_SET, around);
    case Terrain::BRIDGE: {
        const std::int32_t pieces[] = {BRIDGE_LEFT, BRIDGE_MIDDLE, BRIDGE_RIGHT};
        return pieces[SideColumn(around)];
    }
    case Terrain::LAVA:
        return around.up ? LAVA_DEPTH : LAVA_SURFACE;
    case Terrain::NONE:
        break;
    }
    return 0;
}

// What each tile picture is: the tile type it is drawn for, and the terrain whose edges it joins.
#include "map/picture_types.h"

#include "map/tile_map.h"

namespace {

// Ranges of picture codes, in the order of the tile catalogue.
struct PictureRange {
    std::int32_t first;
    std::int32_t last;
    std::int32_t type;
    Terrain terrain;
};

constexpr PictureRange PICTURES[] = {
    {1, 14, TILE_SOLID, Terrain::MEADOW},     // meadow block, inner corners, ledges
    {15, 23, TILE_SOLID, Terrain::CASTLE},    // castle block
    {24, 25, TILE_SOLID, Terrain::NONE},      // brick wall, crate
    {26, 28, TILE_SOLID, Terrain::BRIDGE},    // plank bridge
    {29, 30, TILE_HURT, Terrain::NONE},       // spikes up and down
    {31, 32, TILE_HURT, Terrain::LAVA},       // lava surface and depth
    {33, 33, TILE_HURT, Terrain::NONE},       // bramble
    {34, 35, TILE_BOUNCE, Terrain::NONE},     // spring, mushroom
    {36, 39, TILE_EXIT, Terrain::NONE},       // door and flag
    {40, 45, TILE_EMPTY, Terrain::NONE},      // decorations, back wall, torch
};

const PictureRange* RangeOf(std::int32_t code)
{
    for (const PictureRange& range : PICTURES) {
        if (code >= range.first && code <= range.last) {
            return &range;
        }
    }
    return nullptr;
}

}  // namespace

std::int32_t TypeOfPicture(std::int32_t code)
{
    const PictureRange* range = RangeOf(code);
    return range == nullptr ? TILE_EMPTY : range->type;
}

Terrain TerrainOfPicture(std::int32_t code)
{
    const PictureRange* range = RangeOf(code);
    return range == nullptr ? Terrain::NONE : range->terrain;
}

std::int32_t TypeOfPictures(std::int32_t lowerCode, std::int32_t upperCode)
{
    const std::int32_t upper = TypeOfPicture(upperCode);
    return upper != TILE_EMPTY ? upper : TypeOfPicture(lowerCode);
}

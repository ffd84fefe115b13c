// Backwards from the exits over the empty cells: sideways and down anywhere in the air, but up
// only within a jump's reach of the ground below (further above a bouncing cell, which throws a
// jumping figure about twice as high).
#include "play/route/walk_distance.h"

#include <deque>
#include <utility>

#include "map/tile_map.h"

namespace {

// Rows above the ground the middle of the figure reaches in a jump (126.5 pixels), and in a jump
// from a bouncing cell (288 pixels).
constexpr std::int32_t JUMP_REACH_ROWS = 5;
constexpr std::int32_t BOUNCE_REACH_ROWS = 10;

}  // namespace

void WalkDistance::Build(std::int32_t width, std::int32_t height,
                         const std::function<std::int32_t(std::int32_t, std::int32_t)>& typeAt)
{
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<std::size_t>(width_) * height_, WALK_UNREACHABLE);
    canRise_.assign(cells_.size(), false);
    hurtBelow_.assign(cells_.size(), false);
    std::vector<std::int32_t> types(cells_.size());
    for (std::int32_t c = 0; c < width_; ++c) {
        for (std::int32_t r = 0; r < height_; ++r) {
            types[Index(c, r)] = typeAt(c, r);
        }
    }
    for (std::int32_t c = 0; c < width_; ++c) {
        std::int32_t rowsToGround = WALK_UNREACHABLE;
        std::int32_t groundType = TILE_EMPTY;
        for (std::int32_t r = height_ - 1; r >= 0; --r) {
            const std::int32_t type = types[Index(c, r)];
            if (type != TILE_EMPTY) {
                rowsToGround = 0;
                groundType = type;
                continue;
            }
            rowsToGround = rowsToGround >= WALK_UNREACHABLE ? WALK_UNREACHABLE : rowsToGround + 1;
            canRise_[Index(c, r)] = rowsToGround <= (groundType == TILE_BOUNCE ? BOUNCE_REACH_ROWS : JUMP_REACH_ROWS);
            hurtBelow_[Index(c, r)] = groundType == TILE_HURT;
        }
    }
    std::deque<std::pair<std::int32_t, std::int32_t>> open;
    for (std::int32_t c = 0; c < width_; ++c) {
        for (std::int32_t r = 0; r < height_; ++r) {
            if (types[Index(c, r)] == TILE_EXIT) {
                cells_[Index(c, r)] = 0;
                open.emplace_back(c, r);
            }
        }
    }
    // A cell's distance is one more than that of a cell it can move to.
    while (!open.empty()) {
        const auto [c, r] = open.front();
        open.pop_front();
        const std::int32_t next = cells_[Index(c, r)] + 1;
        const auto reach = [&](std::int32_t fc, std::int32_t fr) {
            if (Inside(fc, fr) && types[Index(fc, fr)] == TILE_EMPTY && cells_[Index(fc, fr)] > next) {
                cells_[Index(fc, fr)] = next;
                open.emplace_back(fc, fr);
            }
        };
        reach(c - 1, r);
        reach(c + 1, r);
        reach(c, r - 1);
        // Rising from the cell below into this one needs this cell within reach of ground.
        if (canRise_[Index(c, r)]) {
            reach(c, r + 1);
        }
    }
}

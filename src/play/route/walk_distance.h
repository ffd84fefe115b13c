// Moves in cells from every cell of a level to the nearest exit, as the figure can make them.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

constexpr std::int32_t WALK_UNREACHABLE = std::numeric_limits<std::int32_t>::max() / 4;

class WalkDistance {
public:
    // typeAt answers the tile type of a cell inside the map.
    void Build(std::int32_t width, std::int32_t height, const std::function<std::int32_t(std::int32_t, std::int32_t)>& typeAt);

    // WALK_UNREACHABLE outside the map and where no exit can be reached.
    std::int32_t At(std::int32_t column, std::int32_t row) const
    {
        return Inside(column, row) ? cells_[Index(column, row)] : WALK_UNREACHABLE;
    }
    // A hurting floor is the first non-empty cell below this one.
    bool HurtBelow(std::int32_t column, std::int32_t row) const
    {
        return Inside(column, row) && hurtBelow_[Index(column, row)];
    }
    bool Inside(std::int32_t column, std::int32_t row) const
    {
        return column >= 0 && row >= 0 && column < width_ && row < height_;
    }

private:
    std::size_t Index(std::int32_t column, std::int32_t row) const
    {
        return static_cast<std::size_t>(column) * height_ + row;
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::int32_t> cells_;
    std::vector<bool> canRise_;
    std::vector<bool> hurtBelow_;
};

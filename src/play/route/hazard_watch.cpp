// Hazards near the route: an enemy whose contact box comes within a few pixels of the figure's
// sideways or above it, or within a jump's height below it (jumped over), and a patch of hurting
// cells as near the figure's square. A lava pit counts once.
#include "play/route/hazard_watch.h"

#include <vector>

#include "actors/enemy.h"
#include "actors/player.h"
#include "map/tile_map.h"

namespace {

// Closer than this and a slip of a few ticks would have cost health.
constexpr float NEAR_PIXELS = 24.0f;
// What the figure passes over within a jump's height it has jumped over.
constexpr float BELOW_PIXELS = 128.0f;

}  // namespace

void HazardWatch::Start()
{
    width_ = tileMap.width;
    height_ = tileMap.height;
    patch_.assign(static_cast<std::size_t>(width_) * height_, -1);
    enemiesSeen_.clear();
    patchesSeen_.clear();
    std::int32_t patches = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> open;
    for (std::int32_t c = 0; c < width_; ++c) {
        for (std::int32_t r = 0; r < height_; ++r) {
            if (tileMap.GetType(c, r) != TILE_HURT || patch_[static_cast<std::size_t>(c) * height_ + r] >= 0) {
                continue;
            }
            open.emplace_back(c, r);
            patch_[static_cast<std::size_t>(c) * height_ + r] = patches;
            while (!open.empty()) {
                const auto [pc, pr] = open.back();
                open.pop_back();
                const std::pair<std::int32_t, std::int32_t> around[] = {{pc - 1, pr}, {pc + 1, pr}, {pc, pr - 1}, {pc, pr + 1}};
                for (const auto& [nc, nr] : around) {
                    if (nc < 0 || nr < 0 || nc >= width_ || nr >= height_ || tileMap.GetType(nc, nr) != TILE_HURT) {
                        continue;
                    }
                    std::int32_t& mark = patch_[static_cast<std::size_t>(nc) * height_ + nr];
                    if (mark < 0) {
                        mark = patches;
                        open.emplace_back(nc, nr);
                    }
                }
            }
            ++patches;
        }
    }
}

void HazardWatch::Look()
{
    const float left = player.x + player.boxOffsetX - NEAR_PIXELS;
    const float top = player.y + player.boxOffsetY - NEAR_PIXELS;
    const float right = player.x + player.boxOffsetX + player.width + NEAR_PIXELS;
    const float bottom = player.y + player.boxOffsetY + player.height + BELOW_PIXELS;
    for (std::size_t slot = 0; slot < MAX_ENEMIES; ++slot) {
        const Enemy& enemy = enemies[slot];
        const float ex = enemy.x + enemy.boxOffsetX;
        const float ey = enemy.y + enemy.boxOffsetY;
        if (enemy.active && Actor::RectsOverlap(left, top, right, bottom, ex, ey, ex + enemy.width, ey + enemy.height)) {
            enemiesSeen_.insert(slot);
        }
    }
    // The square the map sees, grown by the same margin.
    const std::int32_t firstColumn = TruncateToInt(player.x - NEAR_PIXELS) / TILE_SIZE;
    const std::int32_t lastColumn = TruncateToInt(player.x + TILE_SIZE - 1 + NEAR_PIXELS) / TILE_SIZE;
    const std::int32_t firstRow = TruncateToInt(player.y - NEAR_PIXELS) / TILE_SIZE;
    const std::int32_t lastRow = TruncateToInt(player.y + TILE_SIZE - 1 + BELOW_PIXELS) / TILE_SIZE;
    for (std::int32_t c = firstColumn; c <= lastColumn; ++c) {
        for (std::int32_t r = firstRow; r <= lastRow; ++r) {
            if (c >= 0 && r >= 0 && c < width_ && r < height_) {
                const std::int32_t mark = patch_[static_cast<std::size_t>(c) * height_ + r];
                if (mark >= 0) {
                    patchesSeen_.insert(mark);
                }
            }
        }
    }
}

// Level checks: sizes the game handles, start and checkpoint on firm ground and in view, an exit,
// actors inside the map and out of walls, and only codes the tile set and the game know.
#include "level_lint.h"

#include <cmath>
#include <cstdio>

#include "actors/enemy.h"
#include "actors/item.h"
#include "map/tile_map.h"
#include "play/level_setup.h"
#include "play/route/walk_distance.h"

namespace {

constexpr std::int32_t SCREEN_WIDTH = 640;
constexpr std::int32_t SCREEN_HEIGHT = 480;
// A level is played in the 3-layer, at most 100x100 map the game builds before every load.
constexpr std::int32_t MAX_CELLS_ACROSS = 100;
constexpr std::int32_t PICTURE_LAYERS_WANTED = 3;
// The checkpoint should split the way from start to exit roughly in half. The level tests hold
// the played route to 40% to 60%; the walk measured here is only the shortest way through the
// cells, with no enemies to wait for, so it is held more loosely.
constexpr float CHECKPOINT_LOW = 0.35f;
constexpr float CHECKPOINT_HIGH = 0.65f;

std::string Where(float x, float y)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "(%g, %g)", static_cast<double>(x), static_cast<double>(y));
    return buffer;
}

bool InsideMap(const LevelData& level, float x, float y)
{
    return std::isfinite(x) && std::isfinite(y) && x >= 0.0f && y >= 0.0f &&
           x < static_cast<float>(level.width * TILE_SIZE) && y < static_cast<float>(level.height * TILE_SIZE);
}

// Type codes under the 32x32 square with its top-left corner at (x, y): the first non-empty one.
std::int32_t TypeUnderSquare(const LevelData& level, float x, float y)
{
    const std::int32_t left = static_cast<std::int32_t>(x) / TILE_SIZE;
    const std::int32_t top = static_cast<std::int32_t>(y) / TILE_SIZE;
    const std::int32_t right = (static_cast<std::int32_t>(x) + TILE_SIZE - 1) / TILE_SIZE;
    const std::int32_t bottom = (static_cast<std::int32_t>(y) + TILE_SIZE - 1) / TILE_SIZE;
    for (std::int32_t column = left; column <= right; ++column) {
        for (std::int32_t row = top; row <= bottom; ++row) {
            if (level.Type(column, row) != TILE_EMPTY) {
                return level.Type(column, row);
            }
        }
    }
    return TILE_EMPTY;
}

// The figure stands still on solid ground here: its square ends on a cell top, with firm cells below.
bool StandsOnGround(const LevelData& level, float x, float y)
{
    if (y != std::floor(y) || static_cast<std::int32_t>(y) % TILE_SIZE != 0) {
        return false;
    }
    const std::int32_t below = static_cast<std::int32_t>(y) / TILE_SIZE + 1;
    const std::int32_t left = static_cast<std::int32_t>(x) / TILE_SIZE;
    const std::int32_t right = (static_cast<std::int32_t>(x) + TILE_SIZE - 1) / TILE_SIZE;
    bool ground = false;
    for (std::int32_t column = left; column <= right; ++column) {
        const std::int32_t type = level.Type(column, below);
        if (type == TILE_HURT || type == TILE_BOUNCE) {
            return false;
        }
        ground = ground || type == TILE_SOLID;
    }
    return ground;
}

void CheckRestingPlace(const LevelData& level, float x, float y, const char* what, std::vector<std::string>& out)
{
    if (!InsideMap(level, x, y)) {
        out.push_back(std::string(what) + " " + Where(x, y) + " lies outside the map");
        return;
    }
    if (TypeUnderSquare(level, x, y) != TILE_EMPTY) {
        out.push_back(std::string(what) + " " + Where(x, y) + " overlaps a cell that is not empty");
    }
    if (!StandsOnGround(level, x, y)) {
        out.push_back(std::string(what) + " " + Where(x, y) + " does not stand on solid ground");
    }
    std::int32_t viewX = 0;
    std::int32_t viewY = 0;
    if (!StartView(level, x, y, viewX, viewY)) {
        out.push_back(std::string("the view of the ") + what + " " + Where(x, y) +
                      " lies at or past the camera's limits, so the game would keep the previous view");
    }
}

// Cells to walk from the middle of the figure's square at (x, y) to the exit.
std::int32_t StepsToExit(const WalkDistance& distance, float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0.0f || y < 0.0f) {
        return WALK_UNREACHABLE;
    }
    return distance.At((static_cast<std::int32_t>(x) + TILE_SIZE / 2) / TILE_SIZE,
                       (static_cast<std::int32_t>(y) + TILE_SIZE / 2) / TILE_SIZE);
}

// The share of the walk from start to exit done at the checkpoint, measured over the cells the
// figure can move through, so that a level which climbs or turns back is measured along its way.
void CheckCheckpointShare(const LevelData& level, std::vector<std::string>& out)
{
    WalkDistance distance;
    distance.Build(level.width, level.height,
                   [&level](std::int32_t column, std::int32_t row) { return level.Type(column, row); });
    const std::int32_t fromStart = StepsToExit(distance, level.startX, level.startY);
    const std::int32_t fromCheckpoint = StepsToExit(distance, level.checkpointX, level.checkpointY);
    if (fromStart >= WALK_UNREACHABLE) {
        out.push_back("no way leads from the start to an exit");
        return;
    }
    if (fromCheckpoint >= WALK_UNREACHABLE) {
        out.push_back("no way leads from the checkpoint to an exit");
        return;
    }
    const float share = 1.0f - static_cast<float>(fromCheckpoint) / static_cast<float>(fromStart);
    if (!(share >= CHECKPOINT_LOW && share <= CHECKPOINT_HIGH)) {
        out.push_back("the checkpoint is not about halfway along the way from start to exit (" +
                      std::to_string(static_cast<int>(share * 100.0f)) + "%)");
    }
}

}  // namespace

bool StartView(const LevelData& level, float x, float y, std::int32_t& viewX, std::int32_t& viewY)
{
    // The game's own request and camera, on the limits the level gives a 640x480 screen.
    StartViewRequest(TruncateToInt(x), TruncateToInt(y), SCREEN_WIDTH, SCREEN_HEIGHT, viewX, viewY);
    Camera camera;
    const bool placed = camera.SetLimits(level.width * level.tileWidth - SCREEN_WIDTH,
                                         level.height * level.tileHeight - SCREEN_HEIGHT) &&
                        camera.SetPosition(viewX, viewY);
    viewX = std::max(viewX, 0);
    viewY = std::max(viewY, 0);
    return placed;
}

std::vector<std::string> LintLevel(const LevelData& level, const LintOptions& options)
{
    std::vector<std::string> out;
    if (level.layerCount != PICTURE_LAYERS_WANTED) {
        out.push_back("the level has " + std::to_string(level.layerCount) + " layers, the game's maps have 3");
    }
    if (level.tileWidth != TILE_SIZE || level.tileHeight != TILE_SIZE) {
        out.push_back("cells must be 32x32 pixels");
    }
    if (level.width < 1 || level.height < 1 || level.width > MAX_CELLS_ACROSS || level.height > MAX_CELLS_ACROSS) {
        out.push_back("the level is " + std::to_string(level.width) + "x" + std::to_string(level.height) +
                      " cells; 1 to 100 each way");
    }
    // Both camera limits must be above 0, or the camera refuses every position it is given.
    if (level.width * TILE_SIZE <= SCREEN_WIDTH || level.height * TILE_SIZE <= SCREEN_HEIGHT) {
        out.push_back("the level must be wider than 20 and taller than 15 cells, or the camera cannot be placed");
    }
    if (!out.empty() || !level.HasGrid()) {
        return out;
    }

    bool exitFound = false;
    for (std::int32_t layer = 0; layer < level.layerCount; ++layer) {
        for (std::int32_t column = 0; column < level.width; ++column) {
            for (std::int32_t row = 0; row < level.height; ++row) {
                const std::int32_t code = level.Cell(layer, column, row);
                const std::string cell = "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
                if (layer == TYPE_LAYER) {
                    if (code < TILE_EMPTY || code > TILE_EXIT) {
                        out.push_back(cell + " has tile type " + std::to_string(code));
                    }
                    exitFound = exitFound || code == TILE_EXIT;
                } else if (code < 0 || code > options.tileCount) {
                    out.push_back(cell + " of layer " + std::to_string(layer) + " shows picture " +
                                  std::to_string(code) + ", the tile set has 1 to " + std::to_string(options.tileCount));
                }
            }
        }
    }
    if (!exitFound) {
        out.push_back("the level has no exit cell");
    }
    CheckRestingPlace(level, level.startX, level.startY, "start", out);
    CheckRestingPlace(level, level.checkpointX, level.checkpointY, "checkpoint", out);
    if (exitFound) {
        CheckCheckpointShare(level, out);
    }

    for (std::size_t slot = 0; slot < level.enemies.size(); ++slot) {
        const EnemyRecord& enemy = level.enemies[slot];
        if (enemy.IsBlank()) {
            continue;
        }
        const std::string what = "enemy slot " + std::to_string(slot) + " at " + Where(enemy.x, enemy.y);
        if (enemy.used != 1 || enemy.facing > 1) {
            out.push_back(what + " has a used or facing byte other than 0 and 1");
        }
        if (enemy.kind < 0 || enemy.kind >= ENEMY_KIND_COUNT) {
            out.push_back(what + " is of unknown kind " + std::to_string(enemy.kind));
        }
        if (!InsideMap(level, enemy.x, enemy.y)) {
            out.push_back(what + " lies outside the map");
        } else if (TypeUnderSquare(level, enemy.x, enemy.y) != TILE_EMPTY) {
            out.push_back(what + " overlaps a cell that is not empty");
        }
    }
    for (std::size_t slot = 0; slot < level.items.size(); ++slot) {
        const ItemRecord& item = level.items[slot];
        if (item.IsBlank()) {
            continue;
        }
        const std::string what = "item slot " + std::to_string(slot) + " at " + Where(item.x, item.y);
        if (item.used != 1) {
            out.push_back(what + " has a used byte other than 0 and 1");
        }
        if (item.kind < 0 || item.kind >= ITEM_KIND_COUNT) {
            out.push_back(what + " is of unknown kind " + std::to_string(item.kind));
        }
        if (!InsideMap(level, item.x, item.y)) {
            out.push_back(what + " lies outside the map");
        } else if (TypeUnderSquare(level, item.x, item.y) != TILE_EMPTY) {
            out.push_back(what + " overlaps a cell that is not empty");
        }
    }
    return out;
}

LevelFigures CountFigures(const LevelData& level)
{
    LevelFigures figures;
    figures.width = level.width;
    figures.height = level.height;
    for (const EnemyRecord& enemy : level.enemies) {
        if (enemy.used != 0) {
            ++figures.enemies;
            if (enemy.kind >= 0 && enemy.kind < ENEMY_KIND_COUNT) {
                ++figures.enemiesByKind[static_cast<std::size_t>(enemy.kind)];
            }
        }
    }
    for (const ItemRecord& item : level.items) {
        if (item.used != 0) {
            ++figures.items;
            if (item.kind >= 0 && item.kind < ITEM_KIND_COUNT) {
                ++figures.itemsByKind[static_cast<std::size_t>(item.kind)];
            }
        }
    }
    for (std::int32_t column = 0; column < level.width; ++column) {
        for (std::int32_t row = 0; row < level.height; ++row) {
            const std::int32_t type = level.Type(column, row);
            if (type >= TILE_EMPTY && type <= TILE_EXIT) {
                ++figures.cellsByType[static_cast<std::size_t>(type)];
            }
        }
    }
    return figures;
}

// Whole-level pictures: backdrop, the map drawn by TileMap::Draw over the full size, the actors,
// the figure at its start, and the route's path as dots.
#include "level_render.h"

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/item.h"
#include "actors/player.h"
#include "bitmap_file.h"
#include "platform/files/datafiles.h"
#include "level_runner.h"
#include "map/tile_map.h"
#include "play/level_setup.h"
#include "play/play_tick.h"

namespace {

// Object 0 of the interface datafile: the backdrop behind the map.
constexpr int BACKDROP_OBJECT = 0;
constexpr int PATH_DOT_RADIUS = 1;

DATAFILE* LoadOnce(DATAFILE*& handle, const char* path)
{
    if (handle == nullptr) {
        handle = load_datafile(path);
    }
    return handle;
}

}  // namespace

bool RenderLevel(const std::string& levelPath, const std::vector<std::uint8_t>& route, const std::string& picturePath)
{
    set_color_conversion(COLORCONV_TOTAL);
    LoadOnce(playerData, PLAYER_DATA_PATH);
    LoadOnce(redEnemyData, RED_ENEMY_DATA_PATH);
    LoadOnce(greenEnemyData, GREEN_ENEMY_DATA_PATH);
    LoadOnce(yellowEnemyData, YELLOW_ENEMY_DATA_PATH);
    LoadOnce(greyEnemyData, GREY_ENEMY_DATA_PATH);
    LoadOnce(itemData, ITEM_DATA_PATH);
    static DATAFILE* interfaceFile = nullptr;
    LoadOnce(interfaceFile, INTERFACE_DATA_PATH);

    // The path first, played with the game's code, then the level as it stands at its start.
    std::vector<std::pair<int, int>> path;
    if (!route.empty() && StartLevelFile(levelPath.c_str())) {
        for (const std::uint8_t input : route) {
            if (!RunPlayTick(InputOf(input)).PlayGoesOn()) {
                break;
            }
            path.emplace_back(TruncateToInt(player.x) + TILE_SIZE / 2, TruncateToInt(player.y) + TILE_SIZE / 2);
        }
    }
    if (!StartLevelFile(levelPath.c_str())) {
        return false;
    }
    tileMap.LoadTiles(TILES_DATA_PATH);
    const int pictureWidth = tileMap.width * TILE_SIZE;
    const int pictureHeight = tileMap.height * TILE_SIZE;
    BITMAP* picture = create_bitmap(pictureWidth, pictureHeight);
    if (picture == nullptr) {
        return false;
    }
    clear_to_color(picture, makecol(90, 150, 220));
    if (interfaceFile != nullptr && interfaceFile[BACKDROP_OBJECT].type == DAT_BITMAP) {
        BITMAP* backdrop = static_cast<BITMAP*>(interfaceFile[BACKDROP_OBJECT].dat);
        for (int x = 0; x < pictureWidth; x += backdrop->w) {
            for (int y = pictureHeight - backdrop->h; y > -backdrop->h; y -= backdrop->h) {
                blit(backdrop, picture, 0, 0, x, y, backdrop->w, backdrop->h);
            }
        }
    }
    // The drawing shows one screen of cells from the camera; here the screen is the whole level.
    tileMap.camera.x = 0;
    tileMap.camera.y = 0;
    tileMap.screenTilesX = tileMap.width;
    tileMap.screenTilesY = tileMap.height;
    tileMap.Draw(picture);
    player.Draw(picture);
    for (Item& item : items) {
        item.Draw(picture);
    }
    for (Enemy& enemy : enemies) {
        enemy.Draw(picture);
    }
    const int dot = makecol(255, 255, 0);
    for (const auto& [x, y] : path) {
        circlefill(picture, x, y, PATH_DOT_RADIUS, dot);
    }
    const bool saved = SaveBmpFile("autoplay", picturePath, picture, nullptr);
    destroy_bitmap(picture);
    return saved;
}

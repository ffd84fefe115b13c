// tiledset OUT_DIR: the game's Tiled tilesets and project, drawn from the built datafiles (run in build/).
#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "map/tile_map.h"
#include "map/tmx_tilesets.h"
#include "platform/files/datafiles.h"
#include "platform/run/headless.h"
#include "png_sheet.h"
#include "tiled_files.h"

namespace {

struct TypeLook {
    const char* letter;
    const char* name;
};

// Squares in the colours of the editor's crosses, each with its type's letter.
const TypeLook TYPE_LOOKS[] = {{"E", "empty"}, {"S", "solid"}, {"H", "hurt"}, {"B", "bounce"}, {"X", "exit"}};

BITMAP* TypeSquare(std::int32_t type)
{
    BITMAP* square = create_bitmap(TILE_SIZE, TILE_SIZE);
    const int colour = type == TILE_EMPTY ? makecol(128, 128, 128) : TypeCrossColour(type);
    clear_to_color(square, colour);
    const int ink = getr(colour) + getg(colour) + getb(colour) > 380 ? makecol(0, 0, 0) : makecol(255, 255, 255);
    rect(square, 0, 0, TILE_SIZE - 1, TILE_SIZE - 1, ink);
    textout_centre_ex(square, font, TYPE_LOOKS[type].letter, TILE_SIZE / 2, TILE_SIZE / 2 - 4, ink, -1);
    return square;
}

bool WriteTileset(const std::string& folder, TilesetKind kind, const std::vector<BITMAP*>& pictures,
                  const std::vector<std::string>& tileTypes)
{
    const std::string name = TilesetName(kind);
    const Sheet sheet = SheetFor(static_cast<int>(pictures.size()));
    return WriteSheetPng(folder + "/" + name + ".png", sheet, pictures) &&
           WriteTextFile(folder + "/" + TilesetFileName(kind),
                         TilesetText(name, name + ".png", sheet, static_cast<int>(pictures.size()), tileTypes));
}

DATAFILE* Load(DATAFILE*& handle, const char* path)
{
    handle = load_datafile(path);
    if (handle == nullptr) {
        std::fprintf(stderr, "tiledset: cannot load %s\n", path);
    }
    return handle;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tiledset OUT_DIR   (run where data/ holds the built datafiles)\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!StartHeadless()) {
        std::fprintf(stderr, "tiledset: the library could not start\n");
        return 1;
    }
    // The same handles the game's actors draw from.
    if (!Load(redEnemyData, RED_ENEMY_DATA_PATH) || !Load(greenEnemyData, GREEN_ENEMY_DATA_PATH) ||
        !Load(yellowEnemyData, YELLOW_ENEMY_DATA_PATH) || !Load(greyEnemyData, GREY_ENEMY_DATA_PATH) ||
        !Load(itemData, ITEM_DATA_PATH)) {
        return 1;
    }
    TileSet tiles;
    if (!tiles.Load(TILES_DATA_PATH)) {
        std::fprintf(stderr, "tiledset: cannot load %s\n", TILES_DATA_PATH);
        return 1;
    }

    // Picture code n is tile n, up to the last code with a picture; code 0 is never drawn, so its
    // tile stays clear.
    std::vector<BITMAP*> pictures(1, nullptr);
    for (std::int32_t code = 1; code < tiles.capacity; ++code) {
        pictures.push_back(tiles.GetBitmap(code));
    }
    while (pictures.size() > 1 && pictures.back() == nullptr) {
        pictures.pop_back();
    }
    // Tiled counts a sheet's tiles from its picture, whatever the tileset says: the last row is
    // filled with clear tiles, codes the game draws nothing for either.
    pictures.resize((pictures.size() + SHEET_COLUMNS - 1) / SHEET_COLUMNS * SHEET_COLUMNS, nullptr);
    std::vector<BITMAP*> types;
    std::vector<std::string> typeNames;
    for (std::int32_t type = TILE_EMPTY; type <= TILE_EXIT; ++type) {
        types.push_back(TypeSquare(type));
        typeNames.push_back(TYPE_LOOKS[type].name);
    }
    std::vector<BITMAP*> enemyPictures;
    std::vector<std::string> enemyKinds;
    for (std::int32_t kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
        enemyPictures.push_back(EnemyKindPicture(kind));
        enemyKinds.push_back(EnemyKindName(kind));
    }
    std::vector<BITMAP*> itemPictures;
    std::vector<std::string> itemKinds;
    for (std::int32_t kind = 0; kind < ITEM_KIND_COUNT; ++kind) {
        itemPictures.push_back(ItemKindPicture(kind));
        itemKinds.push_back(ItemKindName(kind));
    }
    const bool written = WriteTileset(folder, TilesetKind::PICTURES, pictures, {}) &&
                         WriteTileset(folder, TilesetKind::TYPES, types, typeNames) &&
                         WriteTileset(folder, TilesetKind::ENEMIES, enemyPictures, enemyKinds) &&
                         WriteTileset(folder, TilesetKind::ITEMS, itemPictures, itemKinds) &&
                         WriteTextFile(folder + "/brellox.tiled-project", ProjectText(enemyKinds, itemKinds));
    for (BITMAP* square : types) {
        destroy_bitmap(square);
    }
    tiles.Unload();
    return written ? 0 : 1;
}

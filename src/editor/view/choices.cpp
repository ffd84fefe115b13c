// The pictures and names of what the editor paints and places, for the palette and the preview.
#include "editor/view/choices.h"

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/state.h"
#include "map/tile_map.h"

namespace {

const char* const TYPE_NAMES[] = {"empty", "solid", "hurt", "bounce", "exit"};
constexpr std::int32_t TYPE_NAME_COUNT = 5;

int SwatchColour() { return makecol(0, 16, 96); }

// A picture larger than the square is shrunk into it, a smaller one centred. An actor that does not
// face right is drawn mirrored, as the game draws it.
void DrawFitted(BITMAP* bitmap, BITMAP* picture, int x, int y, bool mirrored = false)
{
    if (picture == nullptr) {
        return;
    }
    if (picture->w > CHOICE_PICTURE_SIZE || picture->h > CHOICE_PICTURE_SIZE) {
        // Stretched through a copy, since the library has no mirrored stretch.
        BITMAP* turned = create_bitmap(picture->w, picture->h);
        if (turned == nullptr) {
            return;
        }
        clear_to_color(turned, bitmap_mask_color(turned));
        if (mirrored) {
            draw_sprite_h_flip(turned, picture, 0, 0);
        } else {
            draw_sprite(turned, picture, 0, 0);
        }
        stretch_sprite(bitmap, turned, x, y, CHOICE_PICTURE_SIZE, CHOICE_PICTURE_SIZE);
        destroy_bitmap(turned);
        return;
    }
    const int left = x + (CHOICE_PICTURE_SIZE - picture->w) / 2;
    const int top = y + (CHOICE_PICTURE_SIZE - picture->h) / 2;
    if (mirrored) {
        draw_sprite_h_flip(bitmap, picture, left, top);
    } else {
        draw_sprite(bitmap, picture, left, top);
    }
}

// Items never turn: a spawned item keeps the facing a reset gives every actor.
bool ItemsFaceRight()
{
    Item probe;
    probe.Reset();
    return probe.facingRight;
}

void DrawTypeSwatch(BITMAP* bitmap, std::int32_t type, int x, int y)
{
    const int last = CHOICE_PICTURE_SIZE - 1;
    rectfill(bitmap, x, y, x + last, y + last, SwatchColour());
    if (type == TILE_EMPTY) {
        rect(bitmap, x, y, x + last, y + last, makecol(128, 128, 128));
        return;
    }
    const int colour = TypeCrossColour(type);
    line(bitmap, x, y, x + last, y + last, colour);
    line(bitmap, x + last, y, x, y + last, colour);
}

}  // namespace

ChoiceRange PaletteRange(std::int32_t layer)
{
    switch (layer) {
    case TYPE_LAYER:
        return {TILE_EMPTY, LAST_TILE_TYPE};
    case EDIT_ENEMIES:
        return {0, LAST_ENEMY_KIND};
    case EDIT_ITEMS:
        return {0, LAST_ITEM_KIND};
    default:
        return {FIRST_TILE_PICTURE, LAST_TILE_PICTURE};
    }
}

std::int32_t& SelectionOf(std::int32_t layer)
{
    switch (layer) {
    case TYPE_LAYER:
        return selectedType;
    case EDIT_ENEMIES:
        return selectedEnemyKind;
    case EDIT_ITEMS:
        return selectedItemKind;
    default:
        return selectedTile;
    }
}

std::string ChoiceName(std::int32_t layer, std::int32_t value)
{
    const char* name = nullptr;
    switch (layer) {
    case TYPE_LAYER:
        name = value >= 0 && value < TYPE_NAME_COUNT ? TYPE_NAMES[value] : nullptr;
        break;
    case EDIT_ENEMIES:
        name = EnemyKindName(value);
        break;
    case EDIT_ITEMS:
        name = ItemKindName(value);
        break;
    default:
        return "tile " + std::to_string(value);
    }
    return name != nullptr ? name : "?";
}

void DrawChoicePicture(BITMAP* bitmap, std::int32_t layer, std::int32_t value, int x, int y)
{
    switch (layer) {
    case TYPE_LAYER:
        DrawTypeSwatch(bitmap, value, x, y);
        break;
    case EDIT_ENEMIES:
        DrawFitted(bitmap, EnemyKindPicture(value), x, y, !placeFacingRight);
        break;
    case EDIT_ITEMS:
        DrawFitted(bitmap, ItemKindPicture(value), x, y, !ItemsFaceRight());
        break;
    default:
        DrawFitted(bitmap, tileMap.tileSet.GetBitmap(value), x, y);
        break;
    }
}

// The enemies and items drawn as the editor shows them: at 1x with nothing dimmed by the actors'
// own drawing, zoomed out or dimmed from the view's copies of their frames.
#include "editor/view/actor_view.h"

#include <allegro.h>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/state.h"
#include "editor/view/layer_view.h"
#include "editor/view/map_view.h"
#include "editor/view/view_pictures.h"
#include "editor/view/view_zoom.h"
#include "map/tile_map.h"

namespace {

// Below this many screen pixels a cell has no room for a kind number.
constexpr int KIND_NUMBER_ZOOM = 2;

int MarkColour(bool dimmed)
{
    const int red = makecol(255, 0, 0);
    return dimmed ? DimmedColour(red) : red;
}

void DrawPicture(BITMAP* bitmap, Actor& actor, bool dimmed)
{
    if (viewZoom == FIRST_ZOOM && !dimmed) {
        actor.Draw(bitmap);
        return;
    }
    if (actor.sprites == nullptr) {
        return;
    }
    const int x = ScreenX(actor.x);
    const int y = ScreenY(actor.y);
    BITMAP* picture = ViewPicture(SpriteBitmap(actor.sprites, actor.frame), viewZoom, dimmed);
    if (picture != nullptr) {
        if (actor.facingRight) {
            draw_sprite(bitmap, picture, x, y);
        } else {
            draw_sprite_h_flip(bitmap, picture, x, y);
        }
    }
    if (actor.showOverlay) {
        BITMAP* overlay =
            ViewPicture(SpriteBitmap(actor.sprites, actor.animations[ANIM_OVERLAY].firstFrame), viewZoom, dimmed);
        if (overlay != nullptr) {
            draw_sprite(bitmap, overlay, x, y);
        }
    }
}

void DrawKindNumber(BITMAP* bitmap, const Actor& actor, std::int32_t kind, bool dimmed)
{
    if (viewZoom <= KIND_NUMBER_ZOOM) {
        textprintf_ex(bitmap, font, ScreenX(actor.x), ScreenY(actor.y), MarkColour(dimmed), -1, "%d", kind);
    }
}

// A line through the middle height from the centre to the side the enemy faces.
void DrawFacingMark(BITMAP* bitmap, const Enemy& enemy, bool dimmed)
{
    const int y = ScreenY(enemy.y + enemy.height * 0.5f);
    const int left = ScreenX(enemy.x);
    const int centre = ScreenX(enemy.x + enemy.width * 0.5f);
    const int right = ScreenX(enemy.x + enemy.width);
    if (enemy.facingRight) {
        line(bitmap, centre, y, right, y, MarkColour(dimmed));
    } else {
        line(bitmap, left, y, centre, y, MarkColour(dimmed));
    }
}

// The held actor is drawn at the pointer's cell, as a copy moved there.
template <typename Pool>
bool HeldCopy(HeldKind kind, std::int32_t slot, Pool& copy)
{
    if (heldActor.kind != kind || heldActor.slot != slot) {
        return false;
    }
    float x = copy.x;
    float y = copy.y;
    if (HeldMarkerCell(x, y)) {
        copy.x = x;
        copy.y = y;
    }
    return true;
}

void DrawEnemy(BITMAP* bitmap, std::int32_t slot, bool dimmed)
{
    Enemy copy = enemies[slot];
    Enemy& drawn = HeldCopy(HeldKind::ENEMY, slot, copy) ? copy : enemies[slot];
    DrawPicture(bitmap, drawn, dimmed);
    DrawKindNumber(bitmap, drawn, drawn.kind, dimmed);
    DrawFacingMark(bitmap, drawn, dimmed);
}

void DrawItem(BITMAP* bitmap, std::int32_t slot, bool dimmed)
{
    Item copy = items[slot];
    Item& drawn = HeldCopy(HeldKind::ITEM, slot, copy) ? copy : items[slot];
    DrawPicture(bitmap, drawn, dimmed);
    DrawKindNumber(bitmap, drawn, drawn.kind, dimmed);
}

}  // namespace

void DrawEditorActors(BITMAP* bitmap)
{
    if (!layerHidden[SHOWN_ENEMIES]) {
        const bool dimmed = LayerDimmed(SHOWN_ENEMIES);
        for (std::int32_t slot = 0; slot < MAX_ENEMIES; ++slot) {
            if (enemies[slot].active) {
                DrawEnemy(bitmap, slot, dimmed);
            }
        }
    }
    if (!layerHidden[SHOWN_ITEMS]) {
        const bool dimmed = LayerDimmed(SHOWN_ITEMS);
        for (std::int32_t slot = 0; slot < MAX_ITEMS; ++slot) {
            if (items[slot].active) {
                DrawItem(bitmap, slot, dimmed);
            }
        }
    }
}

// The HUD: a heart per point of health, the lives beside their icon, the score beside its panel, and a
// small mark while an assist is on.
#include <allegro.h>

#include <cstdio>

#include "actors/player.h"
#include "play/game_effects.h"
#include "play/level_frame.h"
#include "play/level_state.h"
#include "play/play_assists.h"

namespace {

constexpr int HEART_LEFT = 18;
constexpr int HEART_SPACING = 32;
constexpr int HUD_TOP = 10;
constexpr int LIVES_ICON_RIGHT_MARGIN = 30;
// The number sits left of the icon's right edge, so the icon frames it.
constexpr int LIVES_TEXT_RIGHT_MARGIN = 27;
constexpr int LIVES_TEXT_TOP = 12;
constexpr int SCORE_PANEL_LEFT = 10;
constexpr int SCORE_PANEL_BOTTOM_MARGIN = 8;
constexpr int SCORE_TEXT_GAP = 20;
constexpr int SCORE_TEXT_ABOVE_PANEL = 13;
// The grey copy under each number, one pixel right and down, reads as its shadow.
constexpr int SHADOW_OFFSET = 1;
constexpr int SHADOW_GREY = 128;
constexpr int TEXT_WHITE = 255;
constexpr int ASSIST_MARK_RIGHT_MARGIN = 12;
constexpr int ASSIST_MARK_BOTTOM_MARGIN = 16;

// One buffer for every HUD number; an int32 needs at most 11 characters.
char hudText[16];

BITMAP* InterfaceBitmap(std::int32_t index)
{
    return SpriteBitmap(interfaceData, index);
}

void DrawShadowedNumber(BITMAP* bitmap, std::int32_t value, int x, int y)
{
    std::snprintf(hudText, sizeof(hudText), "%d", static_cast<int>(value));
    textout_ex(bitmap, hudFont, hudText, x + SHADOW_OFFSET, y + SHADOW_OFFSET,
               makecol(SHADOW_GREY, SHADOW_GREY, SHADOW_GREY), -1);
    textout_ex(bitmap, hudFont, hudText, x, y, makecol(TEXT_WHITE, TEXT_WHITE, TEXT_WHITE), -1);
}

}  // namespace

void DrawHud(BITMAP* bitmap)
{
    BITMAP* heart = InterfaceBitmap(IFACE_HEART);
    if (heart != nullptr) {
        for (std::int32_t i = 0; i < player.health; ++i) {
            draw_sprite(bitmap, heart, HEART_LEFT + HEART_SPACING * i, HUD_TOP);
        }
    }
    BITMAP* livesIcon = InterfaceBitmap(IFACE_LIVES_ICON);
    if (livesIcon != nullptr) {
        draw_sprite(bitmap, livesIcon, SCREEN_W - livesIcon->w - LIVES_ICON_RIGHT_MARGIN, HUD_TOP);
    }
    if (hudFont != nullptr) {
        DrawShadowedNumber(bitmap, player.lives, SCREEN_W - LIVES_TEXT_RIGHT_MARGIN, LIVES_TEXT_TOP);
    }
    BITMAP* scorePanel = InterfaceBitmap(IFACE_SCORE_PANEL);
    int panelW = 0;
    int panelH = 0;
    if (scorePanel != nullptr) {
        panelW = scorePanel->w;
        panelH = scorePanel->h;
        draw_sprite(bitmap, scorePanel, SCORE_PANEL_LEFT, SCREEN_H - panelH - SCORE_PANEL_BOTTOM_MARGIN);
    }
    if (hudFont != nullptr) {
        DrawShadowedNumber(bitmap, player.score, panelW + SCORE_TEXT_GAP, SCREEN_H - panelH - SCORE_TEXT_ABOVE_PANEL);
    }
    if (TickAssists().Any()) {
        textout_right_ex(bitmap, font, "ASSIST", SCREEN_W - ASSIST_MARK_RIGHT_MARGIN, SCREEN_H - ASSIST_MARK_BOTTOM_MARGIN,
                         makecol(130, 170, 220), -1);
    }
}

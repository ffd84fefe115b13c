// One editor frame: the map in its editor view, the actors with kind numbers and facing marks,
// the status lines, the current choice, the palette or help over it, and the mouse pointer.
#include "editor/editor.h"
#include "editor/view/drawing.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/view/actor_view.h"
#include "editor/view/choices.h"
#include "editor/view/help.h"
#include "editor/view/layer_view.h"
#include "editor/view/map_view.h"
#include "editor/view/overlays.h"
#include "editor/view/overview.h"
#include "editor/view/palette.h"
#include "editor/view/view_zoom.h"
#include "editor/model/state.h"
#include "editor/play/test_play.h"
#include "map/tile_map.h"
#include "editor/input/region_input.h"
#include "platform/display/display_mode.h"
#include "platform/display/presenter.h"
#include "platform/input/input.h"

namespace {

constexpr int STATUS_RIGHT_MARGIN = 5;
constexpr int STATUS_LINE_HEIGHT = 10;
// The current choice sits under the three status lines, clear of them.
constexpr int CHOICE_TOP = 3 * STATUS_LINE_HEIGHT + 4;
constexpr int CHOICE_NAME_GAP = 6;
constexpr int MESSAGE_BOTTOM_MARGIN = 16;

// The brush line and the view line under the map's scroll texts, on the left.
constexpr int BRUSH_LINE_Y = 60;
constexpr int VIEW_LINE_Y = 75;
// Moves the selection's dashes along.
std::int32_t framesDrawn = 0;

int BackgroundColour() { return makecol(0, 32, 196); }
int StatusColour() { return makecol(255, 255, 255); }

// A name for the status line even when a kind is out of range.
const char* NameOr(const char* name)
{
    return name != nullptr ? name : "";
}

void DrawStatusLine(BITMAP* bitmap, int line, const char* format, ...)
{
    char text[128];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    textout_right_ex(bitmap, font, text, SCREEN_W - STATUS_RIGHT_MARGIN, line * STATUS_LINE_HEIGHT,
                     StatusColour(), -1);
}

void DrawStatusLines(BITMAP* bitmap)
{
    switch (editLayer) {
    case TYPE_LAYER:
        DrawStatusLine(bitmap, 0, "Layer: Tile Type");
        DrawStatusLine(bitmap, 1, "Type: %d", selectedType);
        break;
    case EDIT_ENEMIES:
        DrawStatusLine(bitmap, 0, "Layer: Enemys");
        DrawStatusLine(bitmap, 1, "Enemy: %d %s", selectedEnemyKind, NameOr(EnemyKindName(selectedEnemyKind)));
        DrawStatusLine(bitmap, 2, placeFacingRight ? "Facing: Right" : "Facing: Left");
        break;
    case EDIT_ITEMS:
        DrawStatusLine(bitmap, 0, "Layer: Items");
        DrawStatusLine(bitmap, 1, "Item: %d %s", selectedItemKind, NameOr(ItemKindName(selectedItemKind)));
        break;
    default:
        DrawStatusLine(bitmap, 0, "Layer: %d", editLayer);
        DrawStatusLine(bitmap, 1, "Tile: %d", selectedTile);
        break;
    }
}

// Drawn here rather than left to show_mouse(bitmap): a pointer shown on the back buffer outlives
// the editor, and the library then draws into the back buffer from its input thread during play
// and, at exit, into the destroyed back buffer.
void DrawPointer(BITMAP* bitmap)
{
    if (mouse_sprite != nullptr) {
        draw_sprite(bitmap, mouse_sprite, PointerX() - mouse_x_focus, PointerY() - mouse_y_focus);
    }
}

// The picture and name of what the left button paints or places now, with a dark backing so it
// reads over any map.
void DrawCurrentChoice(BITMAP* bitmap)
{
    const std::string name = ChoiceName(editLayer, SelectionOf(editLayer));
    const int pictureX = SCREEN_W - STATUS_RIGHT_MARGIN - CHOICE_PICTURE_SIZE;
    const int nameRight = pictureX - CHOICE_NAME_GAP;
    const int left = nameRight - text_length(font, name.c_str()) - 4;
    rectfill(bitmap, left, CHOICE_TOP - 2, SCREEN_W - STATUS_RIGHT_MARGIN + 1, CHOICE_TOP + CHOICE_PICTURE_SIZE + 1,
             makecol(0, 0, 0));
    if (groundBrush) {
        // Beside the choice, since it changes what the left button does on layer 1.
        const char* mark = editLayer == 1 ? "G: ground" : "(G: ground)";
        const int markRight = left - CHOICE_NAME_GAP;
        const int markTop = CHOICE_TOP + CHOICE_PICTURE_SIZE / 2 - 4;
        rectfill(bitmap, markRight - text_length(font, mark) - 4, markTop - 3, markRight + 1, markTop + 10,
                 makecol(0, 0, 0));
        textout_right_ex(bitmap, font, mark, markRight - 2, markTop, makecol(255, 255, 0), -1);
    }
    DrawChoicePicture(bitmap, editLayer, SelectionOf(editLayer), pictureX, CHOICE_TOP);
    textout_right_ex(bitmap, font, name.c_str(), nameRight, CHOICE_TOP + CHOICE_PICTURE_SIZE / 2 - 4, StatusColour(),
                     -1);
}

// A line at the bottom, centred on a dark backing.
void DrawBottomLine(BITMAP* bitmap, const std::string& text, int colour)
{
    const int width = text_length(font, text.c_str());
    const int left = (SCREEN_W - width) / 2;
    const int top = SCREEN_H - MESSAGE_BOTTOM_MARGIN;
    rectfill(bitmap, left - 4, top - 3, left + width + 3, top + text_height(font) + 2, makecol(0, 0, 0));
    textout_ex(bitmap, font, text.c_str(), left, top, colour, -1);
}

void DrawMessage(BITMAP* bitmap)
{
    if (editorMessageTicks > 0 && !editorMessage.empty()) {
        DrawBottomLine(bitmap, editorMessage, makecol(255, 255, 0));
    } else if (firstViewHint) {
        DrawBottomLine(bitmap, "H: keys and mouse", StatusColour());
    }
}

// What the ground brush does now, and which picture layer covers the other.
void DrawBrushLine(BITMAP* bitmap)
{
    textprintf_ex(bitmap, font, 0, BRUSH_LINE_Y, StatusColour(), -1, "G ground brush: %s; pictures 2 drawn over 1",
                  groundBrush ? "on" : "off");
}

// The zoom, the hidden layers and the dimming, when any differs from the plain view.
void DrawViewLine(BITMAP* bitmap)
{
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    if (viewZoom != FIRST_ZOOM) {
        add(std::string("zoom ") + ZoomText());
    }
    const std::string hidden = HiddenLayersText();
    if (!hidden.empty()) {
        add("hidden: " + hidden);
    }
    if (dimOtherLayers) {
        add("D: other layers dimmed");
    }
    if (!text.empty()) {
        textout_ex(bitmap, font, text.c_str(), 0, VIEW_LINE_Y, StatusColour(), -1);
    }
}

}  // namespace

void DrawEditorFrame(BITMAP* bitmap)
{
    clear_to_color(bitmap, BackgroundColour());
    DrawEditorMap(bitmap);
    DrawEditorActors(bitmap);
    DrawStatusLines(bitmap);
    DrawBrushLine(bitmap);
    DrawViewLine(bitmap);
}

void ShowFrameWithoutPointer()
{
    show_mouse(nullptr);
    DrawEditorFrame(backBuffer);
    PresentFrame(backBuffer);
}

bool EditorPictureMoving()
{
    return ((TestPlayRunning() || regionState.hasSelection) && WindowFocused()) || editorMessageTicks > 0 ||
           AnyInputHeld();
}

bool DoEditGraphics(BITMAP* bitmap)
{
    // No pointer of the library's own on any bitmap while the editor draws its frames.
    show_mouse(nullptr);
    if (TestPlayRunning()) {
        DrawTestPlay(bitmap);
        return true;
    }
    DrawEditorFrame(bitmap);
    DrawFloatingPaste(bitmap);
    DrawSelectionFrame(bitmap, ++framesDrawn);
    DrawPointerOutline(bitmap);
    DrawCurrentChoice(bitmap);
    DrawMessage(bitmap);
    if (paletteOpen) {
        DrawPalette(bitmap);
    } else if (helpOpen) {
        DrawHelp(bitmap);
    } else if (overviewOpen) {
        DrawOverview(bitmap);
    }
    DrawPointer(bitmap);
    return true;
}

// The palette (Tab) and the key help (H): every choice of the layer laid out on screen, a click
// chooses without painting, Tab and the right button close unchanged; the current choice beside
// the status lines; the help toggled with H.
#include <gtest/gtest.h>

#include <vector>

#include "platform/files/datafiles.h"
#include "editor/view/choices.h"
#include "editor/view/help.h"
#include "platform/input/key_bindings.h"
#include "editor/view/palette.h"
#include "unit/editor/editor_fixture.h"
#include "support/tiny_sprites.h"

namespace {

using namespace editor_test;

// Clicks are aimed by asking LayOutPalette where a choice lies, so tests name choices by value and
// keep working when the layout moves. The panel's state, the selections and the map are shared
// globals, which the tests read back after each click or key. Set editLayer before asking for an
// entry, because it decides which choices are laid out.
class EditorPaletteTest : public EditorTest {
protected:
    // The reference points into a static layout that the next call replaces, so use it at once or
    // copy the entry. A value not in the layout records a failure and yields the first entry,
    // which lets the test run on but needs a layout that is not empty.
    static const PaletteEntry& EntryFor(std::int32_t value)
    {
        static PaletteLayout layout;
        layout = LayOutPalette(editLayer, 640, 480);
        for (const PaletteEntry& entry : layout.entries) {
            if (entry.value == value) {
                return entry;
            }
        }
        ADD_FAILURE() << "no entry " << value;
        return layout.entries.front();
    }

    static void ClickEntry(std::int32_t value)
    {
        const PaletteEntry& entry = EntryFor(value);
        Click(entry.x + entry.width / 2, entry.y + entry.height / 2);
    }

    // Counts by the active flag, since enemies holds unused slots as well.
    static int ActiveEnemies()
    {
        int count = 0;
        for (const Enemy& enemy : enemies) {
            count += enemy.active ? 1 : 0;
        }
        return count;
    }
};

TEST_F(EditorPaletteTest, EveryChoiceOfEachLayerLiesOnScreenWithoutOverlap)
{
    // Types start at 0 because the empty type can be chosen; tile pictures start at 1, so the
    // palette offers no empty tile.
    const struct {
        std::int32_t layer;
        std::int32_t first;
        std::size_t count;
    } cases[] = {{TYPE_LAYER, 0, 5}, {1, 1, 45}, {2, 1, 45}, {EDIT_ENEMIES, 0, ENEMY_KIND_COUNT}, {EDIT_ITEMS, 0, ITEM_KIND_COUNT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        const PaletteLayout layout = LayOutPalette(c.layer, 640, 480);
        ASSERT_EQ(layout.entries.size(), c.count);
        EXPECT_EQ(layout.entries.front().value, c.first);
        EXPECT_GE(layout.x, 0);
        EXPECT_LE(layout.x + layout.width, 640);
        EXPECT_GE(layout.y, 40) << "clear of the status lines and the current choice";
        EXPECT_LE(layout.y + layout.height, 480);
        for (std::size_t i = 0; i < layout.entries.size(); ++i) {
            const PaletteEntry& a = layout.entries[i];
            // Compares addresses, not values: the hit test must return this very entry of this
            // layout, so another entry found at the same centre fails.
            EXPECT_EQ(PaletteEntryAt(layout, a.x + a.width / 2, a.y + a.height / 2), &a);
            EXPECT_TRUE(a.x >= layout.x && a.x + a.width <= layout.x + layout.width);
        }
        EXPECT_EQ(PaletteEntryAt(layout, layout.x + 1, layout.y + 1), nullptr) << "the title is no choice";
    }
}

TEST_F(EditorPaletteTest, AClickChoosesAndClosesWithoutPlacingAndTheNextClickPlacesThatKind)
{
    editLayer = EDIT_ENEMIES;
    Press({KEY_TAB});
    ASSERT_TRUE(paletteOpen);
    // A copy, so the position stays usable after the palette has closed.
    const PaletteEntry entry = EntryFor(13);
    // Only the press is sent. The choice must be made and the palette closed on this Tick, before
    // the button comes up.
    Mouse(entry.x + 4, entry.y + 4, 1);
    Tick();
    EXPECT_EQ(selectedEnemyKind, 13);
    EXPECT_FALSE(paletteOpen);
    // With the palette gone, the held button is now over the map, and the editor has to ignore it
    // until it is released.
    Tick(3);  // still held over the map
    Mouse(entry.x + 4, entry.y + 4, 0);
    Tick();
    EXPECT_EQ(ActiveEnemies(), 0) << "neither the click nor its release placed anything";

    // A fresh press after the release must work again, now with the chosen kind.
    Click(100, 400);
    ASSERT_EQ(ActiveEnemies(), 1);
    EXPECT_EQ(enemies[0].kind, 13);
}

TEST_F(EditorPaletteTest, AChoiceClickedOverTheMapPaintsNothingWhileHeld)
{
    selectedTile = 3;
    Press({KEY_TAB});
    const PaletteEntry entry = EntryFor(29);
    Mouse(entry.x + 4, entry.y + 4, 1);
    Tick();
    // Dragged on over the map before letting go.
    Mouse(entry.x + 40, entry.y + 4, 1);
    Tick();
    Mouse(entry.x + 40, entry.y + 4, 0);
    Tick();
    EXPECT_EQ(selectedTile, 29);
    // No undo step means that the drag over the map was not recorded as an edit.
    EXPECT_EQ(editHistory.UndoSteps(), 0u);
    Stroke(2, 1, 1);
    EXPECT_EQ(tileMap.GetCode(1, 1, 2), 29);
}

TEST_F(EditorPaletteTest, TabAndTheRightButtonCloseItUnchanged)
{
    // Cell (9, 7) lies under the right click at (300, 240) below: 300 / 32 = 9 and 240 / 32 = 7. A
    // click that reached the map would erase this picture.
    tileMap.SetTile(1, 9, 7, 4);
    selectedTile = 6;
    Press({KEY_TAB});
    Press({KEY_TAB});
    EXPECT_FALSE(paletteOpen);
    Press({KEY_TAB});
    Click(300, 240, 2);
    EXPECT_FALSE(paletteOpen);
    EXPECT_EQ(selectedTile, 6);
    EXPECT_EQ(tileMap.GetCode(1, 9, 7), 4) << "the right button erased nothing under the palette";
    // A click on the panel but off every choice keeps it open.
    Press({KEY_TAB});
    // Two pixels inside the panel's corner is the title strip, which holds no entry.
    const PaletteLayout layout = LayOutPalette(1, 640, 480);
    Click(layout.x + 2, layout.y + 2);
    EXPECT_TRUE(paletteOpen);
    EXPECT_EQ(selectedTile, 6);
}

TEST_F(EditorPaletteTest, TheEmptyTypeCanBeChosenAndAAndZKeepTheirRange)
{
    editLayer = TYPE_LAYER;
    // Cell (1, 2) starts solid, so painting the empty type there makes a visible change.
    tileMap.SetType(1, 2, TILE_SOLID);
    Press({KEY_TAB});
    ClickEntry(TILE_EMPTY);
    EXPECT_EQ(selectedType, TILE_EMPTY);
    Stroke(2, 1, 1);
    EXPECT_EQ(tileMap.GetType(1, 2), TILE_EMPTY);
    // Z leaves the empty type alone, A steps from it to 1, and Z then stops at 1. Once left, the
    // empty type is reached again through the palette, not with Z.
    Press({KEY_Z});
    EXPECT_EQ(selectedType, TILE_EMPTY);
    Press({KEY_A});
    EXPECT_EQ(selectedType, 1);
    Press({KEY_Z});
    EXPECT_EQ(selectedType, 1) << "Z stops at 1 as always";
}

TEST_F(EditorPaletteTest, HTogglesTheHelpAndAClickOnItClosesItWithoutPainting)
{
    Press({KEY_H});
    EXPECT_TRUE(helpOpen);
    Press({KEY_H});
    EXPECT_FALSE(helpOpen);
    Press({KEY_H});
    // This point is over cell (10, 7), the one checked below: 320 / 32 = 10 and 240 / 32 = 7.
    Click(320, 240);
    EXPECT_FALSE(helpOpen);
    EXPECT_EQ(tileMap.GetCode(1, 10, 7), 0);
    // Every key the editor answers to is on it, the new ones included.
    std::string keys;
    // The space keeps one line's keys from running into the next. The search is by substring, yet
    // "Ctrl+Z" is not met by "Ctrl+Shift+Z", so each must be listed.
    for (const HelpText& line : EditorHelpLines()) {
        keys += line.keys + " ";
    }
    for (const char* name : {"Tab", "Shift+T", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+S", "Ctrl+L", "Ctrl+C",
                             "Space", "P / R", "A / Z", "Arrow", "Left button", "Right button", "F5"}) {
        EXPECT_NE(keys.find(name), std::string::npos) << name;
    }
}

TEST_F(EditorPaletteTest, TheHelpNamesThePlayKeysAsBound)
{
    EXPECT_EQ(TestPlayKeys(), "Left / Right walk, Space jumps, P pauses");
    KeyBindings bindings = DefaultBindings();
    // Changes only the local copy; the help text follows once UseBindings puts it in force.
    ASSERT_EQ(BindKey(bindings, ACTION_JUMP, KEY_W), BindResult::BOUND);
    UseBindings(bindings);
    EXPECT_EQ(TestPlayKeys(), "Left / Right walk, W jumps, P pauses");
    // The bindings in use outlive the test, so the defaults are put back. The check above is an
    // EXPECT, so a failure there still reaches this line.
    UseBindings(DefaultBindings());
}

TEST_F(EditorPaletteTest, TheCurrentChoiceShowsItsPictureAndNameUnderTheStatusLines)
{
    TinySprites sprites(12);
    redEnemyData = sprites.Datafile();
    editLayer = EDIT_ENEMIES;
    selectedEnemyKind = 1;  // a red one, standing picture 0
    BITMAP* frame = create_bitmap(640, 480);
    ASSERT_TRUE(DoEditGraphics(frame));
    int spritePixels = 0;
    // The search starts at row 30, just under the three status lines, and covers the 80 by 40
    // pixels at the right edge.
    for (int y = 30; y < 70; ++y) {
        for (int x = 560; x < 640; ++x) {
            const int pixel = getpixel(frame, x, y);
            const int colour = TinySpriteColour(0);
            spritePixels += getr(pixel) == getr(colour) && getg(pixel) == getg(colour) && getb(pixel) == getb(colour);
        }
    }
    destroy_bitmap(frame);
    // The data belongs to the local sprites object, so the global must not keep pointing to it
    // after the test returns.
    redEnemyData = nullptr;
    // A lower bound out of 3200 pixels shows that the picture is there without fixing its exact
    // place or size.
    EXPECT_GT(spritePixels, 100);
    EXPECT_EQ(ChoiceName(EDIT_ENEMIES, 1), "run med");
    EXPECT_EQ(ChoiceName(TYPE_LAYER, TILE_BOUNCE), "bounce");
    // Tile choices are named by number, unlike enemies and types, which have words.
    EXPECT_EQ(ChoiceName(2, 17), "tile 17");
}

}  // namespace

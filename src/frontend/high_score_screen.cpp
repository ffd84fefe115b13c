// The high-score screen: read the table, take a name for a new score, save, show until a key.
#include "frontend/high_score_screen.h"

#include <allegro.h>

#include <string>

#include "app/fade.h"
#include "app/log.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "frontend/high_score_table.h"
#include "frontend/menus_data.h"
#include "frontend/name_entry.h"
#include "frontend/screen_wait.h"

namespace {

constexpr int HIGH_SCORE_FADE_STEP = 20;

constexpr int NAME_ENTRY_UPPER_Y = 90;
constexpr int NAME_ENTRY_LOWER_Y = 230;
// The name sits in the box of the lower picture, in the default 8-pixel font.
constexpr int NAME_LEFT_OF_CENTRE = 65;
constexpr int NAME_BELOW_CENTRE = 45;
constexpr int CURSOR_TOP_BELOW_CENTRE = 43;
constexpr int CURSOR_BOTTOM_BELOW_CENTRE = 55;
constexpr int CHARACTER_WIDTH = 8;

constexpr int TABLE_TITLE_Y = 0;
constexpr int HEADINGS_Y = 120;
constexpr int NAME_HEADING_X = 100;
constexpr int SCORE_HEADING_LEFT_OF_RIGHT_EDGE = 180;
constexpr int FIRST_ROW_Y = 170;
constexpr int ROW_SPACING = 30;
constexpr int NAME_COLUMN_X = 120;
constexpr int SCORE_COLUMN_LEFT_OF_RIGHT_EDGE = 120;

// Lets the player type a name; returns it once Enter has been pressed and released.
std::string TakeName()
{
    NameEntry entry;
    bool firstPass = true;
    while (true) {
        PollScreenInput();
        std::string nameBefore = entry.name;
        std::size_t cursorBefore = entry.cursor;
        while (keypressed()) {
            // Enter's own queue entry lands here and does nothing; the held key ends the entry.
            ApplyNameKey(entry, readkey());
        }
        bool changed = firstPass || entry.name != nameBefore || entry.cursor != cursorBefore;
        firstPass = false;
        if (changed) {
            // The unpaced loop this replaces showed a leftover picture (the ending's) for a moment
            // only; a frame that stays up until the next key must start from black.
            clear_bitmap(backBuffer);
            PaintNameEntry(backBuffer, entry);
            blit(backBuffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
            clear_bitmap(backBuffer);
        }
        if (key[KEY_ENTER]) {
            break;
        }
        if (!changed) {
            IdleUntilNextPoll();
        }
    }
    std::string name = FinishedName(entry);
    WaitForKeysUp({KEY_ENTER});
    return name;
}

void ShowTable(const HighScoreTable& table, int highlightRow)
{
    clear_to_color(backBuffer, makecol(0, 0, 0));
    PaintHighScoreTable(backBuffer, MenusFont(TABLE_FONT), table, highlightRow);
    FadeIn(backBuffer, HIGH_SCORE_FADE_STEP);
    // FadeIn leaves the table on the screen; it stays there untouched until a key.
    WaitForAnyKey({KEY_ENTER, KEY_SPACE, KEY_ESC});
    FadeOut(HIGH_SCORE_FADE_STEP);
    clear_bitmap(backBuffer);
    clear_bitmap(screen);
    WaitForKeysUp({KEY_ENTER, KEY_SPACE, KEY_ESC});
}

bool RunHighScoreScreen(std::int32_t score, std::int32_t level)
{
    FadeOut(HIGH_SCORE_FADE_STEP);
    HighScoreTable table;
    if (!ReadHighScoreFile(highScorePath.c_str(), table)) {
        WriteLog("*** ERROR: Couldn't open 'misc/highscores.dat'! ***\n");
        return false;
    }
    if (!EnsureMenusData() || backBuffer == nullptr) {
        return false;
    }
    int highlightRow = NO_HIGHLIGHT;
    int slot = FindHighScoreSlot(table, score);
    if (slot < HIGH_SCORE_COUNT) {
        InsertHighScore(table, slot, TakeName(), score, level);
        // A failed save leaves the old file whole; the new row is still shown.
        WriteHighScoreFile(highScorePath.c_str(), table);
        highlightRow = slot;
    }
    ShowTable(table, highlightRow);
    return true;
}

}  // namespace

void PaintNameEntry(BITMAP* target, const NameEntry& entry)
{
    DrawMenusCentredX(target, NAME_ENTRY_UPPER, NAME_ENTRY_UPPER_Y);
    DrawMenusCentredX(target, NAME_ENTRY_LOWER, NAME_ENTRY_LOWER_Y);
    int white = makecol(255, 255, 255);
    int nameX = SCREEN_W / 2 - NAME_LEFT_OF_CENTRE;
    textout_ex(target, font, entry.name.c_str(), nameX, SCREEN_H / 2 + NAME_BELOW_CENTRE, white, -1);
    int cursorX = nameX + CHARACTER_WIDTH * static_cast<int>(entry.cursor);
    vline(target, cursorX, SCREEN_H / 2 + CURSOR_TOP_BELOW_CENTRE, SCREEN_H / 2 + CURSOR_BOTTOM_BELOW_CENTRE, white);
}

void PaintHighScoreTable(BITMAP* target, FONT* tableFont, const HighScoreTable& table, int highlightRow)
{
    DrawMenusCentredX(target, TABLE_TITLE, TABLE_TITLE_Y);
    DrawMenusSprite(target, HEADING_NAME, NAME_HEADING_X, HEADINGS_Y);
    DrawMenusCentredX(target, HEADING_LEVEL, HEADINGS_Y);
    DrawMenusSprite(target, HEADING_SCORE, SCREEN_W - SCORE_HEADING_LEFT_OF_RIGHT_EDGE, HEADINGS_Y);
    for (int row = 0; row < HIGH_SCORE_COUNT; ++row) {
        int colour;
        if (row == highlightRow) {
            colour = makecol(255, 255, 0);
        } else if (row % 2 == 0) {
            colour = makecol(255, 255, 255);
        } else {
            colour = makecol(196, 196, 196);
        }
        int y = FIRST_ROW_Y + ROW_SPACING * row;
        textout_ex(target, tableFont, table.names[row].c_str(), NAME_COLUMN_X, y, colour, -1);
        textout_centre_ex(target, tableFont, std::to_string(table.levels[row]).c_str(), SCREEN_W / 2, y, colour, -1);
        textout_right_ex(target, tableFont, std::to_string(table.scores[row]).c_str(),
                         SCREEN_W - SCORE_COLUMN_LEFT_OF_RIGHT_EDGE, y, colour, -1);
    }
}

bool HighScoreScreen(std::int32_t score, std::int32_t level)
{
    bool result = RunHighScoreScreen(score, level);
    // Called from inside a logic tick: the time spent here is not played back as ticks.
    DropElapsedTicks();
    return result;
}

// The high-score screen: read the table, take a name for a new score, save, show until a key.
#include "frontend/high_score_screen.h"

#include <allegro.h>

#include <string>

#include "frontend/high_score_table.h"
#include "frontend/menus_data.h"
#include "frontend/name_entry.h"
#include "frontend/screen_wait.h"
#include "platform/service/fade.h"
#include "platform/run/frame_clock.h"
#include "platform/run/log.h"
#include "platform/display/notice.h"
#include "platform/display/presenter.h"
#include "platform/run/test_events.h"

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
// The name column ends where the level heading (76 pixels, centred) begins, less a small gap.
constexpr int NAME_COLUMN_END_LEFT_OF_CENTRE = 40;
constexpr int SCORE_COLUMN_LEFT_OF_RIGHT_EDGE = 120;

// Bytes of the UTF-8 character (the library's text encoding) at `i`; 0 when it is broken, since
// drawing a broken one would read past the end of the name.
std::size_t CharacterBytes(const std::string& text, std::size_t i)
{
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t bytes = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (bytes == 0 || i + bytes > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < bytes; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return bytes;
}

// The longest start of the name drawn within `width` pixels, in whole characters. Names from the
// file may be of any length, so the widths are summed once, character by character.
std::string FittedName(FONT* tableFont, const std::string& name, int width)
{
    int used = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        std::size_t bytes = CharacterBytes(name, i);
        if (bytes == 0) {
            break;
        }
        used += text_length(tableFont, name.substr(i, bytes).c_str());
        if (used > width) {
            break;
        }
        i += bytes;
    }
    return name.substr(0, i);
}

// Lets the player type a name; returns it once Enter has been pressed and released.
std::string TakeName()
{
    NameEntry entry;
    // Keys typed in play or in the editor still wait in the queue; they are not part of the name.
    clear_keybuf();
    // A keyboard hook keeps a queue of its own, which the library's clear does not reach.
    while (keypressed()) {
        readkey();
    }
    EmitEvent("screen", "name_entry");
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
            DrawNameEntry(backBuffer, entry);
            PresentFrame(backBuffer);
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

void DrawTable(const HighScoreTable& table, int highlightRow, const char* note)
{
    clear_to_color(backBuffer, makecol(0, 0, 0));
    DrawHighScoreTable(backBuffer, MenusFont(TABLE_FONT), table, highlightRow, note);
}

void ShowTable(const HighScoreTable& table, int highlightRow, const char* note = nullptr)
{
    DrawTable(table, highlightRow, note);
    FadeIn(backBuffer, HIGH_SCORE_FADE_STEP);
    EmitEvent("screen", "high_scores");
    // FadeIn leaves the table on the screen; it stays there untouched until a key, but for a
    // notice (a save that failed) that comes or goes meanwhile.
    unsigned noticesShown = NoticeStamp();
    while (true) {
        PollScreenInput();
        if (AnyKeyHeld({KEY_ENTER, KEY_SPACE, KEY_ESC})) {
            break;
        }
        if (NoticeStamp() != noticesShown) {
            noticesShown = NoticeStamp();
            DrawTable(table, highlightRow, note);
            PresentFrame(backBuffer);
        }
        IdleUntilNextPoll();
    }
    FadeOut(HIGH_SCORE_FADE_STEP);
    clear_bitmap(backBuffer);
    clear_bitmap(screen);
    PresentScreen();
    WaitForKeysUp({KEY_ENTER, KEY_SPACE, KEY_ESC});
}

bool ReadTableToShow(const std::string& path, HighScoreTable& table)
{
    FadeOut(HIGH_SCORE_FADE_STEP);
    if (!ReadHighScoreFile(path.c_str(), table)) {
        WriteLog("*** ERROR: Couldn't open 'misc/highscores.dat'! ***\n");
        return false;
    }
    return EnsureMenusData() && backBuffer != nullptr;
}

bool RunHighScoreScreen(const std::string& path, std::int32_t score, std::int32_t level)
{
    HighScoreTable table;
    if (!ReadTableToShow(path, table)) {
        return false;
    }
    int highlightRow = NO_HIGHLIGHT;
    int slot = FindHighScoreSlot(table, score);
    if (slot < HIGH_SCORE_COUNT) {
        // A failed save leaves the old file whole; the new row is still shown, and why it was not kept.
        int row = HIGH_SCORE_COUNT;
        std::string why;
        if (!StoreHighScore(path.c_str(), table, TakeName(), score, level, row, &why) && !why.empty()) {
            ReportFailedSave("High score not saved: " + why);
        }
        highlightRow = row < HIGH_SCORE_COUNT ? row : NO_HIGHLIGHT;
    }
    ShowTable(table, highlightRow);
    return true;
}

}  // namespace

void DrawNameEntry(BITMAP* target, const NameEntry& entry)
{
    DrawMenusCentredX(target, NAME_ENTRY_UPPER, NAME_ENTRY_UPPER_Y);
    DrawMenusCentredX(target, NAME_ENTRY_LOWER, NAME_ENTRY_LOWER_Y);
    int white = makecol(255, 255, 255);
    int nameX = SCREEN_W / 2 - NAME_LEFT_OF_CENTRE;
    textout_ex(target, font, entry.name.c_str(), nameX, SCREEN_H / 2 + NAME_BELOW_CENTRE, white, -1);
    int cursorX = nameX + CHARACTER_WIDTH * static_cast<int>(entry.cursor);
    vline(target, cursorX, SCREEN_H / 2 + CURSOR_TOP_BELOW_CENTRE, SCREEN_H / 2 + CURSOR_BOTTOM_BELOW_CENTRE, white);
}

void DrawHighScoreTable(BITMAP* target, FONT* tableFont, const HighScoreTable& table, int highlightRow,
                        const char* note)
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
        int nameWidth = SCREEN_W / 2 - NAME_COLUMN_END_LEFT_OF_CENTRE - NAME_COLUMN_X;
        textout_ex(target, tableFont, FittedName(tableFont, table.names[row], nameWidth).c_str(), NAME_COLUMN_X, y,
                   colour, -1);
        textout_centre_ex(target, tableFont, std::to_string(table.levels[row]).c_str(), SCREEN_W / 2, y, colour, -1);
        textout_right_ex(target, tableFont, std::to_string(table.scores[row]).c_str(),
                         SCREEN_W - SCORE_COLUMN_LEFT_OF_RIGHT_EDGE, y, colour, -1);
    }
    if (note != nullptr) {
        textout_centre_ex(target, font, note, SCREEN_W / 2, FIRST_ROW_Y + ROW_SPACING * HIGH_SCORE_COUNT,
                          makecol(255, 255, 0), -1);
    }
}

bool HighScoreScreen(std::int32_t score, std::int32_t level)
{
    return PackHighScoreScreen("", score, level);
}

bool PackHighScoreScreen(const std::string& packTable, std::int32_t score, std::int32_t level)
{
    std::string why;
    if (!packTable.empty() && !StartPackHighScores(packTable, &why)) {
        WriteLog("*** ERROR: the pack's high-score table %s cannot be made: %s ***\n", packTable.c_str(), why.c_str());
        return false;
    }
    bool result = RunHighScoreScreen(packTable.empty() ? highScorePath : packTable, score, level);
    // Called from inside a logic tick: the time spent here is not played back as ticks.
    DropElapsedTicks();
    return result;
}

bool AssistedScoresScreen(std::int32_t, std::int32_t)
{
    HighScoreTable table;
    bool result = ReadTableToShow(highScorePath, table);
    if (result) {
        EmitEvent("high_scores", "not_entered");
        ShowTable(table, NO_HIGHLIGHT, ASSISTED_SCORE_LINE);
    }
    DropElapsedTicks();
    return result;
}

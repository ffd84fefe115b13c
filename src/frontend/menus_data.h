// The menus datafile shared by every front-end screen: its handle, loading rule and object indices.
#pragma once

struct BITMAP;
struct DATAFILE;
struct FONT;
struct MIDI;

extern DATAFILE* menusData;

// Object indices of "data//misc//menus.dat".
enum MenusObject : int {
    CONTINUE_BACKGROUND = 0,
    ENDING_PICTURE_1 = 1,
    ENDING_PICTURE_2 = 2,
    ENDING_PICTURE_3 = 3,
    ENDING_PICTURE_4 = 4,
    ENDING_CAPTION = 5,
    MENU_TITLE = 6,
    TABLE_FONT = 7,
    TABLE_TITLE = 8,
    NAME_ENTRY_LOWER = 9,
    HEADING_LEVEL = 10,
    HEADING_NAME = 11,
    NAME_ENTRY_UPPER = 12,
    HEADING_SCORE = 13,
    INTRO_PICTURE_1 = 14,
    INTRO_PICTURE_2 = 15,
    LEVEL_COMPLETE_PICTURE = 16,
    MENU_QUIT = 17,
    MENU_QUIT_HIGHLIGHTED = 18,
    MENU_HIGH_SCORES = 19,
    MENU_HIGH_SCORES_HIGHLIGHTED = 20,
    MENU_START = 21,
    MENU_START_HIGHLIGHTED = 22,
    CONTINUE_TUNE = 23,
    ENDING_TUNE_1 = 24,
    ENDING_TUNE_2 = 25,
    INTRO_TUNE = 26,
    FIRST_LEVEL_COMPLETE_TUNE = 27,
    CONTINUE_BACK = 33,
    CONTINUE_BACK_HIGHLIGHTED = 34,
    CONTINUE_YES = 35,
    CONTINUE_YES_HIGHLIGHTED = 36,
    INTRO_PICTURE_3 = 37,
};

// Tunes 27 to 31: one of them, picked at random, after each level.
constexpr int LEVEL_COMPLETE_TUNE_COUNT = 5;

// Loads the datafile when it is not loaded yet; false when it cannot be loaded.
bool EnsureMenusData();

BITMAP* MenusBitmap(int index);
FONT* MenusFont(int index);
MIDI* MenusMidi(int index);

// Plays a tune of the datafile, looping or once.
void PlayMenusTune(int index, bool loop);

// Optional observer of every tune started by a front-end screen (tests check which one and how).
extern void (*menusTuneObserver)(int index, bool loop);

// draw_sprite of an object at (x, y), so its mask colour stays transparent.
void DrawMenusSprite(BITMAP* target, int index, int x, int y);
// The object centred horizontally, its top at y.
void DrawMenusCentredX(BITMAP* target, int index, int y);
// The object centred on the screen, moved down by yOffset.
void DrawMenusCentred(BITMAP* target, int index, int yOffset = 0);

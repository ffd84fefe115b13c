// The menus datafile: loaded by whichever front-end screen runs first, kept until the menu's quit.
#include "frontend/menus_data.h"

#include <allegro.h>

#include "platform/files/datafiles.h"

DATAFILE* menusData = nullptr;
void (*menusTuneObserver)(int index, bool loop) = nullptr;

bool EnsureMenusData()
{
    if (menusData == nullptr) {
        // The screens index its objects unchecked: a damaged or foreign file counts as missing.
        menusData = LoadCheckedDatafile(MENUS_DATA_PATH, MENUS_DATA_LAYOUT);
    }
    return menusData != nullptr;
}

BITMAP* MenusBitmap(int index)
{
    return static_cast<BITMAP*>(menusData[index].dat);
}

FONT* MenusFont(int index)
{
    return static_cast<FONT*>(menusData[index].dat);
}

MIDI* MenusMidi(int index)
{
    return static_cast<MIDI*>(menusData[index].dat);
}

void PlayMenusTune(int index, bool loop)
{
    if (menusTuneObserver != nullptr) {
        menusTuneObserver(index, loop);
    }
    play_midi(MenusMidi(index), loop ? TRUE : FALSE);
}

void DrawMenusSprite(BITMAP* target, int index, int x, int y)
{
    draw_sprite(target, MenusBitmap(index), x, y);
}

void DrawMenusCentredX(BITMAP* target, int index, int y)
{
    BITMAP* picture = MenusBitmap(index);
    draw_sprite(target, picture, SCREEN_W / 2 - picture->w / 2, y);
}

void DrawMenusCentred(BITMAP* target, int index, int yOffset)
{
    BITMAP* picture = MenusBitmap(index);
    draw_sprite(target, picture, SCREEN_W / 2 - picture->w / 2, SCREEN_H / 2 - picture->h / 2 + yOffset);
}

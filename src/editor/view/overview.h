// The overview (M): the whole level drawn small over the screen with the view framed; a click on
// it moves the view there.
#pragma once

#include <cstdint>

struct BITMAP;

extern bool overviewOpen;

void DrawOverview(BITMAP* bitmap);

// Where the overview shows the level: its top-left corner and the pixels per cell.
struct OverviewLayout {
    int x;
    int y;
    int cellPixels;
};
OverviewLayout LayOutOverview(std::int32_t mapWidth, std::int32_t mapHeight, int screenWidth, int screenHeight);
// A click in the overview: the view centred on the clicked cell as far as the map allows; false
// when the click was outside the level.
bool MoveViewFromOverview(int x, int y);

// Levels (L on the main menu): the shipped levels with pictures, bests and locks, and the player's own.
#include "frontend/level_chooser.h"

#include <allegro.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "frontend/menu_look.h"
#include "platform/display/presenter.h"
#include "frontend/screen_wait.h"
#include "map/level_file.h"
#include "map/tmx_level.h"
#include "map/tile_map.h"
#include "session/game_start.h"
#include "platform/input/input.h"
#include "session/progress.h"
#include "platform/run/test_events.h"

namespace {

// Level files are a few hundred kilobytes; a much larger file is not one worth a picture.
constexpr off_t MAX_LEVEL_BYTES = 16 * 1024 * 1024;
constexpr int COLUMNS = 4;
constexpr int CELL_WIDTH = 150;
constexpr int PICTURE_WIDTH_SMALL = 128;
constexpr int PICTURE_HEIGHT_SMALL = 96;
constexpr int GRID_X = 20;
constexpr int SHIPPED_Y = 44;
constexpr int ROW_HEIGHT = 138;
constexpr int OWN_Y = 318;
constexpr int TICKS_PER_SECOND = 30;

std::string ShippedFileName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "level%03d.map", index + 1);
    return name;
}

std::string DefaultLevelFile(int index)
{
    return "data//levels//" + ShippedFileName(index);
}

bool IsShippedName(const std::string& name)
{
    for (int index = 0; index < PROGRESS_LEVELS; ++index) {
        if (name == ShippedFileName(index)) {
            return true;
        }
    }
    return false;
}

bool LoadableFile(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= MAX_LEVEL_BYTES;
}

int TypeColour(std::int32_t type)
{
    switch (type) {
    case TILE_EMPTY:
        return makecol(24, 28, 60);
    case TILE_SOLID:
        return makecol(150, 140, 120);
    case TILE_HURT:
        return makecol(220, 50, 40);
    case TILE_BOUNCE:
        return makecol(60, 200, 80);
    case TILE_EXIT:
        return makecol(250, 220, 60);
    default:
        return makecol(200, 0, 200);
    }
}

struct Entries {
    std::vector<ChooserEntry> list;
    std::vector<BITMAP*> pictures;
    ~Entries()
    {
        for (BITMAP* picture : pictures) {
            if (picture != nullptr) {
                destroy_bitmap(picture);
            }
        }
    }
};

void BuildEntries(Entries& entries)
{
    const Progress& progress = PlayerProgress();
    const int reached = std::max(1, progress.reached);
    for (int index = 0; index < PROGRESS_LEVELS; ++index) {
        ChooserEntry entry;
        entry.path = chooserLevelFile != nullptr ? chooserLevelFile(index) : DefaultLevelFile(index);
        entry.title = "Level " + std::to_string(index + 1);
        entry.locked = index + 1 > reached;
        entry.shippedIndex = index;
        entries.list.push_back(entry);
    }
    for (const ChooserEntry& own : OwnLevelEntries(chooserLevelFolder)) {
        entries.list.push_back(own);
    }
    // Drawn once when the screen opens: a few milliseconds per level.
    for (ChooserEntry& entry : entries.list) {
        BITMAP* picture = create_bitmap(PICTURE_WIDTH_SMALL, PICTURE_HEIGHT_SMALL);
        if (picture != nullptr) {
            entry.readable = DrawLevelPicture(entry.path, picture);
        }
        entries.pictures.push_back(picture);
    }
}

std::string TimeText(std::int32_t ticks)
{
    const int tenths = ticks * 10 / TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

void EntryPlace(int position, int firstOwnShown, int& x, int& y)
{
    if (position < PROGRESS_LEVELS) {
        x = GRID_X + position % COLUMNS * CELL_WIDTH;
        y = SHIPPED_Y + position / COLUMNS * ROW_HEIGHT;
        return;
    }
    x = GRID_X + (position - PROGRESS_LEVELS - firstOwnShown) * CELL_WIDTH;
    y = OWN_Y + 20;
}

void PaintEntry(const Entries& entries, int position, int x, int y, bool selected)
{
    const ChooserEntry& entry = entries.list[static_cast<std::size_t>(position)];
    BITMAP* picture = entries.pictures[static_cast<std::size_t>(position)];
    if (selected) {
        rect(backBuffer, x + 6, y - 2, x + 9 + PICTURE_WIDTH_SMALL, y + 1 + PICTURE_HEIGHT_SMALL,
             makecol(255, 255, 120));
    }
    if (picture != nullptr) {
        blit(picture, backBuffer, 0, 0, x + 8, y, PICTURE_WIDTH_SMALL, PICTURE_HEIGHT_SMALL);
    }
    const int textY = y + PICTURE_HEIGHT_SMALL + 4;
    const int colour = selected ? makecol(255, 255, 120) : makecol(230, 230, 230);
    std::string title = entry.title.substr(0, 18);
    textout_ex(backBuffer, font, title.c_str(), x + 8, textY, colour, -1);
    std::string detail;
    if (!entry.readable) {
        detail = "cannot be read";
    } else if (entry.locked) {
        detail = "locked";
    } else if (entry.shippedIndex >= 0) {
        const LevelRecord& record = PlayerProgress().levels[entry.shippedIndex];
        if (record.bestScore >= 0) {
            detail = (record.bestTicks > 0 ? TimeText(record.bestTicks) + "  " : std::string()) +
                     std::to_string(record.bestScore);
        }
    }
    textout_ex(backBuffer, font, detail.c_str(), x + 8, textY + 12, makecol(160, 160, 170), -1);
    if (entry.locked) {
        // Locked levels are shown dimmed under a bar.
        rectfill(backBuffer, x + 8, y + PICTURE_HEIGHT_SMALL / 2 - 8, x + 8 + PICTURE_WIDTH_SMALL,
                 y + PICTURE_HEIGHT_SMALL / 2 + 8, makecol(0, 0, 0));
        textout_centre_ex(backBuffer, font, "LOCKED", x + 8 + PICTURE_WIDTH_SMALL / 2, y + PICTURE_HEIGHT_SMALL / 2 - 4,
                          makecol(200, 200, 200), -1);
    }
}

void Paint(const Entries& entries, int selection)
{
    DrawMenuBackdrop(backBuffer);
    DrawMenuHeading(backBuffer, "Levels", 8);
    const int ownCount = static_cast<int>(entries.list.size()) - PROGRESS_LEVELS;
    const int firstOwnShown =
        selection >= PROGRESS_LEVELS ? std::max(0, selection - PROGRESS_LEVELS - (COLUMNS - 1)) : 0;
    for (int position = 0; position < PROGRESS_LEVELS; ++position) {
        int x = 0;
        int y = 0;
        EntryPlace(position, firstOwnShown, x, y);
        PaintEntry(entries, position, x, y, position == selection);
    }
    DrawMenuHint(backBuffer, ownCount > 0 ? "My levels" : "My levels: none saved yet", GRID_X + 8, OWN_Y - 6);
    for (int i = firstOwnShown; i < std::min(ownCount, firstOwnShown + COLUMNS); ++i) {
        int x = 0;
        int y = 0;
        EntryPlace(PROGRESS_LEVELS + i, firstOwnShown, x, y);
        PaintEntry(entries, PROGRESS_LEVELS + i, x, y, PROGRESS_LEVELS + i == selection);
    }
    textout_centre_ex(backBuffer, font, "Arrows choose   Enter plays   Esc back", SCREEN_W / 2, 468,
                      makecol(230, 230, 230), -1);
    ShowMenuPicture();
}

int Move(int selection, int count)
{
    int next = selection;
    if (KeyPressed(KEY_LEFT)) {
        next -= 1;
    } else if (KeyPressed(KEY_RIGHT)) {
        next += 1;
    } else if (KeyPressed(KEY_UP)) {
        next = selection >= PROGRESS_LEVELS ? selection - PROGRESS_LEVELS + COLUMNS : selection - COLUMNS;
        next = selection >= PROGRESS_LEVELS ? std::min(next, PROGRESS_LEVELS - 1) : next;
    } else if (KeyPressed(KEY_DOWN)) {
        next = selection + COLUMNS;
        if (selection >= COLUMNS && selection < PROGRESS_LEVELS) {
            next = PROGRESS_LEVELS;
        }
    }
    return next >= 0 && next < count ? next : selection;
}

}  // namespace

std::string (*chooserLevelFile)(int index) = nullptr;
std::string chooserLevelFolder = "data/levels/";

std::vector<ChooserEntry> OwnLevelEntries(const std::string& folder)
{
    std::vector<ChooserEntry> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if ((path.extension() != ".map" && !IsTmxPath(name)) || IsShippedName(name) || name[0] == '.') {
            continue;
        }
        ChooserEntry entry;
        entry.path = path.string();
        entry.title = name;
        TileMap level;
        LevelSpawnRecords actors;
        entry.readable =
            LoadableFile(entry.path) && level.AllocateLayers(1, 1, 1) && level.Load(entry.path.c_str(), actors);
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const ChooserEntry& a, const ChooserEntry& b) { return a.title < b.title; });
    return entries;
}

bool DrawLevelPicture(const std::string& path, BITMAP* target)
{
    clear_to_color(target, makecol(0, 0, 0));
    TileMap level;
    LevelSpawnRecords actors;
    // Load reads into a map that has a grid.
    if (!LoadableFile(path) || !level.AllocateLayers(1, 1, 1) || !level.Load(path.c_str(), actors) || level.width < 1 ||
        level.height < 1) {
        line(target, 0, 0, target->w - 1, target->h - 1, makecol(200, 40, 40));
        line(target, target->w - 1, 0, 0, target->h - 1, makecol(200, 40, 40));
        return false;
    }
    // The whole map squeezed into the picture, one cell per pixel where it is smaller.
    const int scaleOver = std::max(level.width * target->h, level.height * target->w);
    const int width = level.width * target->w * target->h / scaleOver;
    const int height = level.height * target->w * target->h / scaleOver;
    const int left = (target->w - width) / 2;
    const int top = (target->h - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::int32_t type = level.GetType(x * level.width / width, y * level.height / height);
            putpixel(target, left + x, top + y, TypeColour(type));
        }
    }
    return true;
}

bool LevelsScreen()
{
    WaitForKeysUp({KEY_L});
    Entries entries;
    BuildEntries(entries);
    const int count = static_cast<int>(entries.list.size());
    int selection = std::max(1, PlayerProgress().reached) - 1;
    bool dirty = true;
    bool shown = false;
    while (true) {
        PollScreenInput();
        if (KeyPressed(KEY_ESC)) {
            WaitForKeysUp({KEY_ESC});
            return false;
        }
        if (KeyPressed(KEY_ENTER)) {
            const ChooserEntry& entry = entries.list[static_cast<std::size_t>(selection)];
            if (entry.readable && !entry.locked) {
                GameStart start;
                if (entry.shippedIndex >= 0) {
                    start.levelIndex = entry.shippedIndex;
                } else {
                    start.levelFile = entry.path;
                }
                RequestGameStart(start);
                return true;
            }
        }
        const int next = Move(selection, count);
        if (next != selection) {
            selection = next;
            dirty = true;
        }
        if (dirty) {
            Paint(entries, selection);
            if (!shown) {
                EmitEvent("screen", "levels");
                shown = true;
            }
            EmitEvent("levels_selection", selection);
            dirty = false;
        } else {
            IdleUntilNextPoll();
        }
    }
}

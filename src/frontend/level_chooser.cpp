// Levels (L on the main menu): the shipped levels with pictures, bests and locks, the player's own
// and the packs; Enter plays, W watches a best run, Delete removes a pack.
#include "frontend/level_chooser.h"

#include <allegro.h>

#include <algorithm>

#include "frontend/menu_look.h"
#include "frontend/screen_wait.h"
#include "platform/display/presenter.h"
#include "platform/input/input.h"
#include "platform/run/test_events.h"
#include "session/game_start.h"
#include "session/progress.h"

namespace {

// A picture takes a few milliseconds even for a large level: a couple between polls keep every
// key answered at once while the screen fills in.
constexpr int PICTURES_PER_PASS = 2;

// Enter: a locked level says so; any other is read again first, for its file may have changed
// since its picture was drawn. True when the game is asked for.
bool StartChosenLevel(LevelsView& view)
{
    ChooserEntry& entry = view.entries[static_cast<std::size_t>(view.selection)];
    if (entry.packIndex >= 0) {
        const ChooserPack& pack = view.packs[static_cast<std::size_t>(entry.packIndex)];
        if (!pack.fault.empty()) {
            ShowLevelsMessage(view, (pack.title + " cannot be read: " + pack.fault).substr(0, 2 * LEVELS_NAME_LENGTH),
                              "unreadable_pack");
            return false;
        }
        if (PackLevelsScreen(pack)) {
            return true;
        }
        EmitEvent("screen", "levels");
        return false;
    }
    if (entry.locked) {
        ShowLevelsMessage(view,
                          "Level " + std::to_string(entry.shippedIndex + 1) + " is locked until level " +
                              std::to_string(entry.shippedIndex) + " is finished",
                          "locked");
        return false;
    }
    const bool wasReadable = entry.read && entry.readable;
    DrawEntryPicture(view, view.selection);
    if (!entry.readable) {
        // The screen stays, the level marked; nothing else stands in for a level of the player's.
        const std::string name = entry.title.substr(0, LEVELS_NAME_LENGTH);
        ShowLevelsMessage(view, name + (wasReadable ? " cannot be read any more" : " cannot be read as a level"),
                          "unreadable");
        return false;
    }
    GameStart start;
    if (entry.shippedIndex >= 0) {
        start.levelIndex = entry.shippedIndex;
    } else {
        start.levelFile = entry.path;
    }
    RequestGameStart(start);
    return true;
}

// The chosen entry's best run, looked for once.
const std::string& ChosenBestRun(LevelsView& view)
{
    ChooserEntry& entry = view.entries[static_cast<std::size_t>(view.selection)];
    if (!entry.bestRunLooked) {
        entry.bestRunLooked = true;
        entry.bestRun = chooserBestRun != nullptr && !entry.locked && entry.packIndex < 0 ? chooserBestRun(entry)
                                                                                           : std::string();
    }
    return entry.bestRun;
}

// W: the chosen level's best run watched, when it has one.
bool WatchChosenLevel(LevelsView& view)
{
    const std::string& replay = ChosenBestRun(view);
    if (replay.empty()) {
        return false;
    }
    const ChooserEntry& entry = view.entries[static_cast<std::size_t>(view.selection)];
    GameStart start;
    if (entry.shippedIndex >= 0) {
        start.levelIndex = entry.shippedIndex;
    } else {
        start.levelFile = entry.path;
    }
    start.replayFile = replay;
    RequestGameStart(start);
    return true;
}

// Delete on a pack: the question, or why it cannot be removed. True when the screen changed.
bool AskRemoval(LevelsView& view)
{
    const ChooserEntry& entry = view.entries[static_cast<std::size_t>(view.selection)];
    if (entry.packIndex < 0) {
        return false;
    }
    const ChooserPack& pack = view.packs[static_cast<std::size_t>(entry.packIndex)];
    if (pack.shipped) {
        ShowLevelsMessage(view, pack.title.substr(0, LEVELS_NAME_LENGTH) + " comes with the game and cannot be removed",
                          "shipped_pack");
        return true;
    }
    view.removing = entry.packIndex;
    EmitEvent("levels_question", "remove_pack");
    return true;
}

// Y removes the pack, P its progress too, N or Esc keeps it. True when answered.
bool AnswerRemoval(LevelsView& view)
{
    const bool yes = KeyPressed(KEY_Y);
    const bool withProgress = KeyPressed(KEY_P);
    if (!yes && !withProgress && !KeyPressed(KEY_N) && !KeyPressed(KEY_ESC)) {
        return false;
    }
    WaitForKeysUp({KEY_ESC});
    const ChooserPack pack = view.packs[static_cast<std::size_t>(view.removing)];
    view.removing = -1;
    if (!yes && !withProgress) {
        ShowLevelsMessage(view, pack.title.substr(0, LEVELS_NAME_LENGTH) + " is kept", "pack_kept");
        return true;
    }
    std::string why;
    if (!RemoveChooserPack(pack, withProgress, why)) {
        ShowLevelsMessage(view, (pack.title + " cannot be removed: " + why).substr(0, 2 * LEVELS_NAME_LENGTH),
                          "pack_not_removed");
        return true;
    }
    const int selection = view.selection;
    view.pictures.KeepOnly(PROGRESS_LEVELS, 0, -1);
    OpenLevelsView(view);
    view.selection = std::min(selection, static_cast<int>(view.entries.size()) - 1);
    ShowLevelsMessage(view,
                      pack.title.substr(0, LEVELS_NAME_LENGTH) + (withProgress ? " and its progress removed" : " removed"),
                      "pack_removed");
    return true;
}

int Move(const LevelsView& view)
{
    const int selection = view.selection;
    const int count = static_cast<int>(view.entries.size());
    const int packStart = PackStart(view);
    const bool hasOwn = packStart > PROGRESS_LEVELS;
    int next = selection;
    if (KeyPressed(KEY_LEFT)) {
        next -= 1;
    } else if (KeyPressed(KEY_RIGHT)) {
        next += 1;
    } else if (KeyPressed(KEY_UP)) {
        if (selection >= packStart && hasOwn) {
            next = PROGRESS_LEVELS;
        } else {
            const int begin = selection >= packStart ? packStart : PROGRESS_LEVELS;
            next = selection >= PROGRESS_LEVELS ? selection - begin + LEVELS_COLUMNS : selection - LEVELS_COLUMNS;
            next = selection >= PROGRESS_LEVELS ? std::min(next, PROGRESS_LEVELS - 1) : next;
        }
    } else if (KeyPressed(KEY_DOWN)) {
        next = selection + LEVELS_COLUMNS;
        if (selection >= LEVELS_COLUMNS && selection < PROGRESS_LEVELS) {
            next = PROGRESS_LEVELS;
        } else if (selection >= PROGRESS_LEVELS && selection < packStart) {
            next = view.packs.empty() ? selection : packStart;
        } else if (selection >= packStart) {
            next = selection;
        }
    }
    return next >= 0 && next < count ? next : selection;
}

}  // namespace

std::string (*chooserBestRun)(const ChooserEntry& entry) = nullptr;

bool LevelsScreen()
{
    WaitForKeysUp({KEY_L});
    LevelsView view;
    OpenLevelsView(view);
    ChosenBestRun(view);
    bool dirty = true;
    bool shown = false;
    bool selectionShown = false;
    bool picturesShown = false;
    bool messageShown = false;
    while (true) {
        PollScreenInput();
        // The question takes every key until it is answered.
        if (view.removing >= 0) {
            dirty = AnswerRemoval(view) || dirty;
            if (view.removing >= 0 && !dirty) {
                IdleUntilNextPoll();
                continue;
            }
        } else if (KeyPressed(KEY_ESC)) {
            WaitForKeysUp({KEY_ESC});
            return false;
        }
        if (KeyPressed(KEY_DEL) && AskRemoval(view)) {
            dirty = true;
        }
        if (KeyPressed(KEY_ENTER)) {
            if (StartChosenLevel(view)) {
                return true;
            }
            dirty = true;
        }
        if (KeyPressed(KEY_W) && WatchChosenLevel(view)) {
            return true;
        }
        const int next = Move(view);
        if (next != view.selection) {
            view.selection = next;
            ChosenBestRun(view);
            selectionShown = false;
            picturesShown = false;
            SayWhyNoTime(view);
            dirty = true;
        }
        if (messageShown && !MessageShowing(view)) {
            dirty = true;
        }
        if (dirty) {
            DrawLevelsView(view, backBuffer);
            ShowMenuPicture();
            messageShown = MessageShowing(view);
            if (!shown) {
                EmitEvent("screen", "levels");
                shown = true;
            }
            if (!selectionShown) {
                EmitEvent("levels_selection", view.selection);
                selectionShown = true;
            }
            dirty = false;
            continue;
        }
        // The pictures are drawn only once the screen is up and between polls of the keys.
        if (DrawDuePictures(view, PICTURES_PER_PASS) > 0) {
            dirty = true;
            continue;
        }
        if (!picturesShown) {
            EmitEvent("levels_pictures", view.filesRead);
            picturesShown = true;
        }
        IdleUntilNextPoll();
    }
}

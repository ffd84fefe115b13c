// The Levels screen's picture: where each level, own level and pack sits, and how it is drawn.
#include "frontend/levels_view.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "frontend/level_pars.h"
#include "frontend/menu_look.h"
#include "map/tmx_level.h"
#include "platform/run/test_events.h"
#include "session/progress.h"

namespace {

// Builds and draws one list of entries in a fixed order: the shipped levels, the player's own,
// then one entry for each pack. OpenLevelsView has to fill it first, because the section limits
// are computed from its size and the number of packs, and the selection indexes it. The selection
// also decides which section the lower row shows and how far that row has moved. DrawDuePictures
// reads files a few at a time into the view's cache, and DrawLevelsView draws whatever pictures
// are there by then.
constexpr int CELL_WIDTH = 150;
constexpr int GRID_X = 20;
constexpr int SHIPPED_Y = 44;
constexpr int ROW_HEIGHT = 138;
constexpr int OWN_Y = 318;
constexpr int FOOTER_Y = 468;
constexpr int TICKS_PER_SECOND = 30;
// Own levels whose pictures are kept on each side of those in view, so that a step back and
// forth reads nothing again; all the others are let go.
constexpr int PICTURES_KEPT_BESIDE = LEVELS_COLUMNS;
constexpr auto MESSAGE_TIME = std::chrono::seconds(4);

// File names count from 1: index 0 is level001.map.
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

// Own levels may lie in the same folder as the shipped ones, and this keeps the shipped ones from
// being listed twice. Only the first PROGRESS_LEVELS names count; a file with a higher number is
// the player's own.
bool IsShippedName(const std::string& name)
{
    for (int index = 0; index < PROGRESS_LEVELS; ++index) {
        if (name == ShippedFileName(index)) {
            return true;
        }
    }
    return false;
}

std::string TimeText(std::int32_t ticks)
{
    // Rounded down to a tenth: 2000 ticks give 20000 / 30 = 666 tenths, shown as 1:06.6.
    const int tenths = ticks * 10 / TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

int OwnCount(const LevelsView& view)
{
    // Not stored but worked out, which holds only while each pack has exactly one entry and all
    // the shipped levels are listed. Whoever adds or drops a pack must change both lists together.
    return static_cast<int>(view.entries.size() - view.packs.size()) - PROGRESS_LEVELS;
}

// The lower row shows the packs while one is chosen, else the player's own levels.
bool ShowingPacks(const LevelsView& view)
{
    return !view.packs.empty() && view.selection >= PackStart(view);
}

// Where the lower row's section begins and ends in the entries.
int RowBegin(const LevelsView& view)
{
    // While a shipped level is chosen the row shows the own levels, since the selection then lies
    // before the packs.
    return ShowingPacks(view) ? PackStart(view) : PROGRESS_LEVELS;
}

int RowEnd(const LevelsView& view)
{
    // One past the section's last entry; the own levels end where the packs begin.
    return ShowingPacks(view) ? static_cast<int>(view.entries.size()) : PackStart(view);
}

// The first entry of the lower row's section in view (counted within the section): the row
// follows the selection as its rightmost entry.
int FirstRowShown(const LevelsView& view)
{
    const int begin = RowBegin(view);
    // With four columns, a selection 5 entries into its section gives 5 - 3 = 2, so entries 2 to 5
    // are in view and the chosen one is at the right. A selection among the shipped levels leaves
    // the row at its start.
    return view.selection >= begin ? std::max(0, view.selection - begin - (LEVELS_COLUMNS - 1)) : 0;
}

// Gives the cell's top left corner. For the lower row this is a place on the screen only for
// entries in view, which are the ones DrawLevelsView passes.
void EntryPlace(const LevelsView& view, int position, int& x, int& y)
{
    if (position < PROGRESS_LEVELS) {
        x = GRID_X + position % LEVELS_COLUMNS * CELL_WIDTH;
        y = SHIPPED_Y + position / LEVELS_COLUMNS * ROW_HEIGHT;
        return;
    }
    x = GRID_X + (position - RowBegin(view) - FirstRowShown(view)) * CELL_WIDTH;
    // Leaves room for the row's heading, which is drawn near OWN_Y.
    y = OWN_Y + 20;
}

// Zero ticks mean a score kept without a time, so the score is still shown after "no time".
std::string BestText(std::int32_t ticks, std::int32_t score, const char* gap)
{
    return (ticks > 0 ? TimeText(ticks) : std::string("no time")) + gap + std::to_string(score);
}

bool HasScoreWithoutTime(const ChooserEntry& entry)
{
    // Own levels and packs have a negative shippedIndex, which must not reach the progress array
    // below.
    if (entry.shippedIndex < 0 || entry.locked) {
        return false;
    }
    const LevelRecord& record = PlayerProgress().levels[entry.shippedIndex];
    return record.bestScore >= 0 && record.bestTicks == 0;
}

std::string EntryDetail(const ChooserEntry& entry)
{
    // The readable flag means something only once DrawEntryPicture has tried the file; until then
    // the entry is shown as if it could be read.
    if (entry.read && !entry.readable) {
        return "cannot be read";
    }
    if (entry.locked) {
        return "locked";
    }
    if (entry.shippedIndex < 0) {
        return std::string();
    }
    const LevelRecord& record = PlayerProgress().levels[entry.shippedIndex];
    return record.bestScore >= 0 ? BestText(record.bestTicks, record.bestScore, "  ") : std::string();
}

// The best of the runs made with an assist, on a line of its own under the other, marked.
std::string EntryAssistedDetail(const ChooserEntry& entry)
{
    if (entry.shippedIndex < 0 || entry.locked || (entry.read && !entry.readable)) {
        return std::string();
    }
    const LevelRecord& record = PlayerProgress().levels[entry.shippedIndex];
    return record.assistedScore >= 0 ? "assist " + BestText(record.assistedTicks, record.assistedScore, " ")
                                     : std::string();
}

// Par beside a best time, the mark when the best is at or under it; nothing before a best.
// True when it was drawn.
bool DrawEntryPar(const ChooserEntry& entry, int x, int y, BITMAP* target)
{
    if (entry.shippedIndex < 0 || entry.locked) {
        return false;
    }
    const int bestTicks = PlayerProgress().levels[entry.shippedIndex].bestTicks;
    // Called at each drawing without reading again, since the par file is kept after the first
    // time.
    const int par = LevelParTenths(entry.shippedIndex);
    // Both are needed: a best time to stand beside and a par for this level. Otherwise the caller
    // gives the line to the assisted best.
    if (bestTicks <= 0 || par < 0) {
        return false;
    }
    const bool met = BestMeetsPar(bestTicks, par);
    const std::string text = (met ? "* " : "") + ParText(par);
    textout_ex(target, font, text.c_str(), x, y, met ? makecol(255, 220, 90) : makecol(160, 160, 170), -1);
    return true;
}

// The position serves both as the index of the entry and as the key of its picture in the cache.
void DrawEntry(const LevelsView& view, int position, int x, int y, bool selected, BITMAP* target)
{
    const ChooserEntry& entry = view.entries[static_cast<std::size_t>(position)];
    if (selected) {
        rect(target, x + 6, y - 2, x + 9 + LEVEL_PICTURE_WIDTH, y + 1 + LEVEL_PICTURE_HEIGHT, makecol(255, 255, 120));
    }
    // Null until DrawDuePictures has reached this entry; the backdrop shows in its place.
    if (BITMAP* picture = view.pictures.Find(position)) {
        blit(picture, target, 0, 0, x + 8, y, LEVEL_PICTURE_WIDTH, LEVEL_PICTURE_HEIGHT);
    }
    const int textY = y + LEVEL_PICTURE_HEIGHT + 4;
    const int colour = selected ? makecol(255, 255, 120) : makecol(230, 230, 230);
    const std::string title = entry.title.substr(0, 18);
    textout_ex(target, font, title.c_str(), x + 8, textY, colour, -1);
    // Packs return early: they use the lines under the title for author, level count and licence,
    // and have no time or par of their own.
    if (entry.packIndex >= 0) {
        const ChooserPack& pack = view.packs[static_cast<std::size_t>(entry.packIndex)];
        textout_ex(target, font, PackByLine(pack).substr(0, 18).c_str(), x + 8, textY + 9, makecol(160, 160, 170), -1);
        textout_ex(target, font, PackLevelsLine(pack).substr(0, 18).c_str(), x + 8, textY + 18,
                   makecol(160, 160, 170), -1);
        return;
    }
    textout_ex(target, font, EntryDetail(entry).c_str(), x + 8, textY + 12, makecol(160, 160, 170), -1);
    // The third line: par once there is a best time, else the best with assist; a level with both
    // says its assisted best in the footer when it is chosen.
    if (!DrawEntryPar(entry, x + 8, textY + 24, target)) {
        textout_ex(target, font, EntryAssistedDetail(entry).c_str(), x + 8, textY + 24, makecol(130, 170, 220), -1);
    }
    if (entry.locked) {
        // Locked levels are shown dimmed under a bar.
        rectfill(target, x + 8, y + LEVEL_PICTURE_HEIGHT / 2 - 8, x + 8 + LEVEL_PICTURE_WIDTH,
                 y + LEVEL_PICTURE_HEIGHT / 2 + 8, makecol(0, 0, 0));
        textout_centre_ex(target, font, "LOCKED", x + 8 + LEVEL_PICTURE_WIDTH / 2, y + LEVEL_PICTURE_HEIGHT / 2 - 4,
                          makecol(200, 200, 200), -1);
    }
}


}  // namespace

// While null, OpenLevelsView uses the standard names under data//levels//.
std::string (*chooserLevelFile)(int index) = nullptr;
// The folder searched for the player's own levels.
std::string chooserLevelFolder = "data/levels/";

// The index of the first pack's entry, or the size of the list when there are no packs.
int PackStart(const LevelsView& view)
{
    return PROGRESS_LEVELS + OwnCount(view);
}

bool MessageShowing(const LevelsView& view)
{
    // The text is left in place when its time is over, so emptiness alone does not tell whether it
    // shows. The steady clock keeps a change of the system time from stretching or cutting it.
    return !view.message.empty() && std::chrono::steady_clock::now() < view.messageUntil;
}

void ShowLevelsMessage(LevelsView& view, const std::string& text, const char* event)
{
    view.message = text;
    view.messageUntil = std::chrono::steady_clock::now() + MESSAGE_TIME;
    EmitEvent("levels_message", event);
}

// Tells about the chosen entry what its three lines leave out, and says nothing when there is
// nothing to add. An earlier message is not cleared here.
void SayWhyNoTime(LevelsView& view)
{
    const ChooserEntry& entry = view.entries[static_cast<std::size_t>(view.selection)];
    if (HasScoreWithoutTime(entry)) {
        ShowLevelsMessage(view, "No time: a level finished after a lost life keeps its score but no time", "no_time");
        return;
    }
    // Par takes the third line; the best with assist is said here instead.
    const std::string assisted = EntryAssistedDetail(entry);
    // These are the conditions under which DrawEntryPar takes the third line. The assisted text is
    // tested first because it is empty for entries without a shippedIndex, which keeps a negative
    // index out of the lookups.
    if (!assisted.empty() && PlayerProgress().levels[entry.shippedIndex].bestTicks > 0 &&
        LevelParTenths(entry.shippedIndex) >= 0) {
        ShowLevelsMessage(view, "Best with " + assisted, "assisted_best");
    }
}

void DrawEntryPicture(LevelsView& view, int index)
{
    ChooserEntry& entry = view.entries[static_cast<std::size_t>(index)];
    // A failed reading still marks the entry as read, so that EntryDetail can say so, and still
    // counts among the files read.
    entry.readable = view.pictures.Draw(index, entry.path);
    entry.read = true;
    ++view.filesRead;
}

std::vector<ChooserEntry> OwnLevelEntries(const std::string& folder)
{
    std::vector<ChooserEntry> entries;
    std::error_code error;
    // The error code takes the place of exceptions: a folder that is absent or cannot be opened
    // gives an empty list, and an error on the way ends the list there.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        // Takes .map files and those IsTmxPath accepts, but not the shipped names or names that
        // begin with a dot.
        if ((path.extension() != ".map" && !IsTmxPath(name)) || IsShippedName(name) || name[0] == '.') {
            continue;
        }
        ChooserEntry entry;
        entry.path = path.string();
        entry.title = name;
        entries.push_back(std::move(entry));
    }
    // A directory is read in no fixed order. The titles compare by character code, so capitals
    // come before small letters.
    std::sort(entries.begin(), entries.end(),
              [](const ChooserEntry& a, const ChooserEntry& b) { return a.title < b.title; });
    return entries;
}

void OpenLevelsView(LevelsView& view)
{
    const Progress& progress = PlayerProgress();
    // At least 1, so the first level is open to a new player and the selection below cannot be
    // negative.
    const int reached = std::max(1, progress.reached);
    view.entries.clear();
    for (int index = 0; index < PROGRESS_LEVELS; ++index) {
        ChooserEntry entry;
        entry.path = chooserLevelFile != nullptr ? chooserLevelFile(index) : DefaultLevelFile(index);
        entry.title = "Level " + std::to_string(index + 1);
        // With 3 reached, indexes 0 to 2 are open and the rest locked, and the selection starts at
        // 2.
        entry.locked = index + 1 > reached;
        entry.shippedIndex = index;
        view.entries.push_back(std::move(entry));
    }
    for (ChooserEntry& own : OwnLevelEntries(chooserLevelFolder)) {
        view.entries.push_back(std::move(own));
    }
    view.packs = ListChooserPacks();
    for (std::size_t i = 0; i < view.packs.size(); ++i) {
        const ChooserPack& pack = view.packs[i];
        ChooserEntry entry;
        // A pack is shown by its first level's picture.
        entry.path = pack.fault.empty() && !pack.levelFiles.empty() ? pack.levelFiles.front() : std::string();
        entry.title = pack.title;
        // An index into the view's packs, so their order must stay as it is while these entries
        // are in use.
        entry.packIndex = static_cast<int>(i);
        view.entries.push_back(std::move(entry));
    }
    view.selection = reached - 1;
    view.filesRead = 0;
    view.message.clear();
    // Comes last, because it looks at the selected entry and its message must not be cleared
    // again.
    SayWhyNoTime(view);
}

// Reads at most the given number of files, so that keys can be answered between calls. The result
// is the number tried; 0 means nothing was due, as long as more than 0 was allowed.
int DrawDuePictures(LevelsView& view, int most)
{
    const int count = static_cast<int>(view.entries.size());
    const int firstOwn = RowBegin(view) + FirstRowShown(view);
    // The last index is included. An empty section gives one less than firstOwn, so its loop draws
    // nothing.
    const int lastOwn = std::min(RowEnd(view), firstOwn + LEVELS_COLUMNS) - 1;
    int drawn = 0;
    const auto draw = [&](int index) {
        // The limit and the range are tested here, which lets the calls below ask for a neighbour
        // past the end of the list.
        if (drawn < most && index >= 0 && index < count && !view.pictures.Has(index)) {
            DrawEntryPicture(view, index);
            ++drawn;
        }
    };
    // The order sets what comes first: shipped levels, then the lower row in view, then its
    // neighbours.
    for (int index = 0; index < PROGRESS_LEVELS; ++index) {
        draw(index);
    }
    for (int index = firstOwn; index <= lastOwn; ++index) {
        draw(index);
    }
    // Then the ones a step of the selection brings into view.
    draw(lastOwn + 1);
    // At the start of a section the entry before belongs to another one, which a step along this
    // row does not show.
    if (firstOwn > RowBegin(view)) {
        draw(firstOwn - 1);
    }
    // Shipped pictures always stay. In the lower row the range kept is wider than what was drawn
    // ahead above, so a neighbour just read is not dropped and read again on the next call.
    view.pictures.KeepOnly(PROGRESS_LEVELS, firstOwn - PICTURES_KEPT_BESIDE, lastOwn + PICTURES_KEPT_BESIDE);
    return drawn;
}

void DrawLevelsView(const LevelsView& view, BITMAP* target)
{
    DrawMenuBackdrop(target);
    DrawMenuHeading(target, "Levels", 8);
    const int ownCount = OwnCount(view);
    for (int position = 0; position < PROGRESS_LEVELS; ++position) {
        int x = 0;
        int y = 0;
        EntryPlace(view, position, x, y);
        DrawEntry(view, position, x, y, position == view.selection, target);
    }
    if (ShowingPacks(view)) {
        DrawMenuHint(target, "Packs", GRID_X + 8, OWN_Y - 6);
    } else {
        // The heading also serves an empty section, which would otherwise be a blank row.
        DrawMenuHint(target, ownCount > 0 ? "My levels" : "My levels: none saved yet", GRID_X + 8, OWN_Y - 6);
        if (!view.packs.empty()) {
            // Only the packs' hint tells them apart from a screen without packs.
            DrawMenuHint(target, "Packs: Down", SCREEN_W - 140, OWN_Y - 6);
        }
    }
    const int begin = RowBegin(view);
    const int firstShown = begin + FirstRowShown(view);
    // At most LEVELS_COLUMNS entries, and fewer when the section ends before the row is full.
    for (int position = firstShown; position < std::min(RowEnd(view), firstShown + LEVELS_COLUMNS); ++position) {
        int x = 0;
        int y = 0;
        EntryPlace(view, position, x, y);
        DrawEntry(view, position, x, y, position == view.selection, target);
    }
    // A message takes the place of the keys' line for a few seconds.
    if (view.removing >= 0) {
        // The entry to remove is an index into the packs, not into the entries. This question goes
        // before any message, since it waits for an answer.
        const std::string question = "Remove " + view.packs[static_cast<std::size_t>(view.removing)].title.substr(0, 20) +
                                     "?  Y: yes   P: with its progress   N: no";
        textout_centre_ex(target, font, question.c_str(), SCREEN_W / 2, FOOTER_Y, makecol(255, 220, 90), -1);
    } else if (MessageShowing(view)) {
        textout_centre_ex(target, font, view.message.c_str(), SCREEN_W / 2, FOOTER_Y, makecol(255, 220, 90), -1);
    } else {
        // W is offered only when a best run is already set in the chosen entry; nothing is looked
        // up while drawing.
        const ChooserEntry& chosen = view.entries[static_cast<std::size_t>(view.selection)];
        const char* keys = chosen.bestRun.empty() ? "Arrows choose   Enter plays   Esc back"
                                                  : "Arrows choose   Enter plays   W watches the best run   Esc back";
        textout_centre_ex(target, font, keys, SCREEN_W / 2, FOOTER_Y, makecol(230, 230, 230), -1);
    }
}

// The Levels screen's packs, and a pack's own levels shown as the shipped ones are.
#include "frontend/level_chooser_packs.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "frontend/level_pars.h"
#include "frontend/level_pictures.h"
#include "frontend/menu_look.h"
#include "frontend/screen_wait.h"
#include "map/level_source.h"
#include "platform/display/presenter.h"
#include "platform/files/sha256.h"
#include "platform/input/input.h"
#include "platform/run/test_events.h"
#include "session/game_start.h"
#include "session/pack_progress.h"
#include "session/packs/pack_install.h"
#include "session/packs/pack_places.h"

// Lists the packs of two folders, removes installed ones, and runs the screen on which a pack's
// levels are chosen. PackLevelsScreen fills one PackView from the level files and the player's
// progress, then loops: keys change the view, a changed view is drawn, and a page's missing
// pictures are read one per turn while nothing else waits. Drawing only reads the view, so what it
// shows must have been looked up before. A chosen level leaves as a game request carrying the
// whole pack, and the screen then returns true.
std::string (*packBestRun)(const ChooserPack& pack, std::size_t level) = nullptr;

namespace {

constexpr int COLUMNS = 4;
constexpr int ROWS = 3;
// Pages are not stored anywhere: the page shown follows from the selection, which DrawPackView and
// DrawDuePicture both round down to a multiple of 12.
constexpr int PAGE = COLUMNS * ROWS;
constexpr int CELL_WIDTH = 150;
constexpr int GRID_X = 20;
constexpr int GRID_Y = 44;
constexpr int ROW_HEIGHT = 134;
constexpr int FOOTER_Y = 468;
constexpr int TICKS_PER_SECOND = 30;

// Appends to the list, so the order of the calls is the order on the screen. An empty folder name
// means there is no such place and adds nothing.
void AddPacks(const std::string& folder, bool shipped, std::vector<ChooserPack>& packs)
{
    if (folder.empty()) {
        return;
    }
    for (const InstalledPack& installed : ListInstalledPacks(folder)) {
        ChooserPack pack;
        pack.shipped = shipped;
        pack.id = installed.manifest.id;
        pack.title = installed.manifest.title;
        pack.author = installed.manifest.author;
        pack.licence = installed.manifest.licence;
        // A pack with faults is still listed, so that the player sees it is there. It goes under
        // its folder's name in place of the manifest's title, and only the first fault is kept.
        if (!installed.faults.empty()) {
            pack.fault = installed.faults.front();
            const std::size_t slash = installed.folder.rfind('/');
            pack.title = installed.folder.substr(slash == std::string::npos ? 0 : slash + 1);
        }
        for (const std::string& level : installed.manifest.levels) {
            // Levels become full paths here; LevelName and DrawLevelPar cut the folder off again
            // where they need the bare file name.
            pack.levelFiles.push_back(installed.folder + "/" + level);
        }
        packs.push_back(std::move(pack));
    }
}

std::string TimeText(std::int32_t ticks)
{
    // Rounded down to a tenth: 1265 ticks give 12650 / 30 = 421 tenths, shown as 0:42.1.
    // BestMeetsPar rounds the same way, so the star agrees with the time on the screen.
    const int tenths = ticks * 10 / TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

// The digest progress keeps a level by: that of the level as the game reads it.
std::string LevelDigest(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    TmxReport report;
    // An empty digest stands for a level that could not be read; StartPackLevel and ChosenBestRun
    // both test for it.
    if (!ReadAnyLevelBytes(path.c_str(), bytes, report)) {
        return "";
    }
    Sha256 digest;
    digest.Add(bytes.data(), bytes.size());
    return digest.HexDigest();
}

// What the screen knows of one level, at the same index as its file in the pack's levelFiles.
struct PackLevel {
    std::string digest;
    bool locked = false;
    // Assumed true until DrawDuePicture has tried the file, so a level whose picture is still due
    // is not called unreadable.
    bool readable = true;
    PackLevelRecord record;
    // The best run that can be watched on the level as it is now; looked for once it is chosen.
    bool bestRunLooked = false;
    std::string bestRun;
};

// The screen's whole state. The pack is borrowed, so it has to outlive the view; the pictures are
// keyed by the level's index and go with the view.
struct PackView {
    const ChooserPack* pack = nullptr;
    std::vector<PackLevel> levels;
    int selection = 0;
    LevelPictureCache pictures;
    std::string message;
};

void ReadPackView(PackView& view)
{
    const ChooserPack& pack = *view.pack;
    std::vector<std::string> digests;
    // All the digests are worked out before any lock, because PackLevelLocked is given the whole
    // list along with the index it is asked about.
    for (const std::string& file : pack.levelFiles) {
        digests.push_back(LevelDigest(file));
    }
    const PackProgress progress = ReadPackProgress(PackPlayerFolder(pack.id));
    view.levels.assign(pack.levelFiles.size(), PackLevel());
    for (std::size_t i = 0; i < view.levels.size(); ++i) {
        PackLevel& level = view.levels[i];
        level.digest = digests[i];
        level.locked = PackLevelLocked(progress, digests, i);
        // Records are found by the level's content, not by its name or place: a renamed or moved
        // file keeps its record, while an edited one has a new digest and no longer matches the
        // old record.
        const auto found = progress.levels.find(digests[i]);
        if (found != progress.levels.end()) {
            level.record = found->second;
        }
    }
}

std::string LevelName(const ChooserPack& pack, std::size_t index)
{
    const std::string& file = pack.levelFiles[index];
    const std::size_t slash = file.rfind('/');
    // The number shown counts from 1, so index 2 of a pack with caves.map there reads "3
    // caves.map".
    return std::to_string(index + 1) + " " + file.substr(slash == std::string::npos ? 0 : slash + 1);
}

// Being unreadable is told before being locked, and both before any record. A score below 0 means
// no record and leaves the line blank; a score without a time reads "no time" and then the score.
std::string LevelDetail(const PackLevel& level)
{
    if (!level.readable) {
        return "cannot be read";
    }
    if (level.locked) {
        return "locked";
    }
    if (level.record.bestScore < 0) {
        return "";
    }
    return (level.record.bestTicks > 0 ? TimeText(level.record.bestTicks) : std::string("no time")) + "  " +
           std::to_string(level.record.bestScore);
}

// The best of the runs made with an assist, marked, as the shipped levels' screen says it.
std::string LevelAssistedDetail(const PackLevel& level)
{
    if (!level.readable || level.locked || level.record.assistedScore < 0) {
        return "";
    }
    return "assist " +
           (level.record.assistedTicks > 0 ? TimeText(level.record.assistedTicks) : std::string("no time")) + " " +
           std::to_string(level.record.assistedScore);
}

// Par under a best time, for a pack that comes with the game (the build computed it), starred in
// gold when the best is at or under it; only an unassisted best earns the star. True when drawn.
bool DrawLevelPar(const PackView& view, const PackLevel& level, std::size_t index, int x, int y, BITMAP* target)
{
    // An assisted time does not count here: without a best time of its own the level gets no par,
    // and the caller uses the line for the assisted best.
    if (!view.pack->shipped || level.locked || level.record.bestTicks <= 0) {
        return false;
    }
    const std::string& file = view.pack->levelFiles[index];
    const std::string parPath = CurrentPackPlaces().shippedFolder + "/" + view.pack->id + "-par.txt";
    // Asked at each drawing, which is cheap because the par file is read once for its path and
    // then kept. The pars are listed by bare file name, hence the cut after the last slash.
    const int par = LevelParTenths(file.substr(file.rfind('/') + 1), parPath);
    if (par < 0) {
        return false;
    }
    // Compared in whole tenths: 1262 ticks round down to 420 tenths and so meet a par of 42.0.
    const bool met = BestMeetsPar(level.record.bestTicks, par);
    const std::string text = (met ? "* " : "") + ParText(par);
    textout_ex(target, font, text.c_str(), x, y, met ? makecol(255, 220, 90) : makecol(160, 160, 170), -1);
    return true;
}

void DrawPackView(const PackView& view, BITMAP* target)
{
    DrawMenuBackdrop(target);
    DrawMenuHeading(target, view.pack->title.substr(0, 40), 8);
    // Whole division finds the page: selection 17 gives 17 / 12 * 12 = 12, so levels 12 to 23 are
    // shown.
    const int first = view.selection / PAGE * PAGE;
    const int count = static_cast<int>(view.levels.size());
    for (int index = first; index < std::min(count, first + PAGE); ++index) {
        // Index 17 on the page from 12 is the sixth cell: column 5 % 4 = 1 and row 5 / 4 = 1, so x
        // is 170 and y is 178.
        const int x = GRID_X + (index - first) % COLUMNS * CELL_WIDTH;
        const int y = GRID_Y + (index - first) / COLUMNS * ROW_HEIGHT;
        const bool selected = index == view.selection;
        if (selected) {
            // The frame lies two pixels outside the picture, which leaves a gap of one pixel
            // between them.
            rect(target, x + 6, y - 2, x + 9 + LEVEL_PICTURE_WIDTH, y + 1 + LEVEL_PICTURE_HEIGHT,
                 makecol(255, 255, 120));
        }
        // Null while the picture is still due or when there was no memory for it; the cell then
        // shows the backdrop, with its text as usual.
        if (BITMAP* picture = view.pictures.Find(index)) {
            blit(picture, target, 0, 0, x + 8, y, LEVEL_PICTURE_WIDTH, LEVEL_PICTURE_HEIGHT);
        }
        const PackLevel& level = view.levels[static_cast<std::size_t>(index)];
        const int textY = y + LEVEL_PICTURE_HEIGHT + 4;
        const int colour = selected ? makecol(255, 255, 120) : makecol(230, 230, 230);
        textout_ex(target, font, LevelName(*view.pack, static_cast<std::size_t>(index)).substr(0, 18).c_str(), x + 8,
                   textY, colour, -1);
        textout_ex(target, font, LevelDetail(level).c_str(), x + 8, textY + 12, makecol(160, 160, 170), -1);
        // The third line: par once there is a best time, else the best with assist.
        if (!DrawLevelPar(view, level, static_cast<std::size_t>(index), x + 8, textY + 24, target)) {
            textout_ex(target, font, LevelAssistedDetail(level).c_str(), x + 8, textY + 24, makecol(130, 170, 220),
                       -1);
        }
        // Drawn after the picture, since the bar has to lie over it.
        if (level.locked) {
            rectfill(target, x + 8, y + LEVEL_PICTURE_HEIGHT / 2 - 8, x + 8 + LEVEL_PICTURE_WIDTH,
                     y + LEVEL_PICTURE_HEIGHT / 2 + 8, makecol(0, 0, 0));
            textout_centre_ex(target, font, "LOCKED", x + 8 + LEVEL_PICTURE_WIDTH / 2,
                              y + LEVEL_PICTURE_HEIGHT / 2 - 4, makecol(200, 200, 200), -1);
        }
    }
    // Reads the best run already looked up for the selection and starts no search itself, so the
    // loop calls ChosenBestRun before it draws.
    const bool watchable =
        !view.levels.empty() && !view.levels[static_cast<std::size_t>(view.selection)].bestRun.empty();
    // A message has no time limit here: it hides the keys until the selection moves.
    const std::string footer =
        !view.message.empty() ? view.message
        : watchable           ? "Arrows choose   Enter plays from here   W watches the best run   Esc back"
                              : "Arrows choose   Enter plays from here   Esc back to the packs";
    textout_centre_ex(target, font, footer.c_str(), SCREEN_W / 2, FOOTER_Y,
                      view.message.empty() ? makecol(230, 230, 230) : makecol(255, 220, 90), -1);
}

// The page's pictures not yet drawn, one at a time; the others let go. True when one was drawn.
bool DrawDuePicture(PackView& view)
{
    const int first = view.selection / PAGE * PAGE;
    // The last index is included. A pack without levels gives -1, and the loop below then does
    // nothing.
    const int last = std::min(static_cast<int>(view.levels.size()), first + PAGE) - 1;
    // Letting go comes before drawing, so no more than one page of pictures is held at a time.
    view.pictures.KeepOnly(0, first, last);
    for (int index = first; index <= last; ++index) {
        // A file that failed also has its entry in the cache, so it is not read again on each
        // turn.
        if (!view.pictures.Has(index)) {
            view.levels[static_cast<std::size_t>(index)].readable =
                view.pictures.Draw(index, view.pack->levelFiles[static_cast<std::size_t>(index)]);
            return true;
        }
    }
    return false;
}

// The chosen level's best run, looked for once.
const std::string& ChosenBestRun(PackView& view)
{
    // Needs at least one level; PackLevelsScreen checks the count before each call. The reference
    // stays good as long as the levels are not assigned anew.
    PackLevel& level = view.levels[static_cast<std::size_t>(view.selection)];
    if (!level.bestRunLooked) {
        // Set before asking, so that an empty answer is remembered too and the search is not
        // repeated on each key.
        level.bestRunLooked = true;
        if (packBestRun != nullptr && !level.locked && !level.digest.empty()) {
            level.bestRun = packBestRun(*view.pack, static_cast<std::size_t>(view.selection));
        }
    }
    return level.bestRun;
}

// The pack played from the chosen level on, or its best run there watched.
void RequestPackGame(const PackView& view, const std::string& replayFile)
{
    // The whole list of levels goes along with the index, so the game can carry on after the
    // chosen one. An empty replay file asks for play, a named one for watching.
    GameStart start;
    start.levelIndex = view.selection;
    start.packId = view.pack->id;
    start.packLevels = view.pack->levelFiles;
    start.replayFile = replayFile;
    RequestGameStart(start);
}

// Either asks for the game and returns true, or leaves a message in the view and returns false,
// after which the caller must draw again.
bool StartPackLevel(PackView& view)
{
    const PackLevel& level = view.levels[static_cast<std::size_t>(view.selection)];
    if (level.locked) {
        // The selection counts from 0, so it is also the number of the level before: selection 3
        // says level 4 is locked until level 3 is finished.
        view.message = "Level " + std::to_string(view.selection + 1) + " is locked until level " +
                       std::to_string(view.selection) + " is finished";
        EmitEvent("levels_message", "locked");
        return false;
    }
    // Two separate readings are tested: the picture may not have been tried yet when Enter comes,
    // but the digest was worked out when the screen opened.
    if (!level.readable || level.digest.empty()) {
        view.message = LevelName(*view.pack, static_cast<std::size_t>(view.selection)) + " cannot be read as a level";
        EmitEvent("levels_message", "unreadable");
        return false;
    }
    RequestPackGame(view, "");
    return true;
}

}  // namespace

std::vector<ChooserPack> ListChooserPacks()
{
    std::vector<ChooserPack> packs;
    const PackPlaces& places = CurrentPackPlaces();
    AddPacks(places.shippedFolder, true, packs);
    AddPacks(places.packsFolder, false, packs);
    return packs;
}

bool RemoveChooserPack(const ChooserPack& pack, bool withProgress, std::string& why)
{
    // Tested first, so neither the files nor the progress of a shipped pack are touched.
    if (pack.shipped) {
        why = "it comes with the game";
        return false;
    }
    if (!RemoveInstalledPack(CurrentPackPlaces().packsFolder, pack.id, why)) {
        return false;
    }
    // The progress goes only after the pack itself has gone, so a removal that fails above leaves
    // the player's records alone.
    return !withProgress || RemovePackPlayerData(pack.id, why);
}

std::string PackByLine(const ChooserPack& pack)
{
    return pack.fault.empty() ? "by " + pack.author : "cannot be read";
}

std::string PackLevelsLine(const ChooserPack& pack)
{
    if (!pack.fault.empty()) {
        return "";
    }
    const std::size_t count = pack.levelFiles.size();
    // One level reads "1 level, " and any other count, 0 included, "levels", followed by the
    // licence.
    return std::to_string(count) + (count == 1 ? " level, " : " levels, ") + pack.licence;
}

bool PackLevelsScreen(const ChooserPack& pack)
{
    // An Enter still held from the screen before would otherwise start a level at once.
    WaitForKeysUp({KEY_ENTER});
    PackView view;
    view.pack = &pack;
    ReadPackView(view);
    // The furthest level open, as the shipped levels open on the furthest reached.
    for (std::size_t i = 0; i < view.levels.size(); ++i) {
        // The last open level wins, even if a locked one comes before it; with none open the
        // selection stays at 0.
        if (!view.levels[i].locked) {
            view.selection = static_cast<int>(i);
        }
    }
    const int count = static_cast<int>(view.levels.size());
    if (count > 0) {
        // Looked up before the first drawing, so the footer offers W from the start.
        ChosenBestRun(view);
    }
    bool dirty = true;
    bool shown = false;
    // Matches no index, so the first drawing reports its selection as well.
    int selectionShown = -1;
    while (true) {
        PollScreenInput();
        if (KeyPressed(KEY_ESC)) {
            // Waits for the release so that the same press does not also close the screen returned
            // to.
            WaitForKeysUp({KEY_ESC});
            return false;
        }
        if (KeyPressed(KEY_ENTER)) {
            if (StartPackLevel(view)) {
                return true;
            }
            dirty = true;
        }
        // The count is tested first because looking up the best run indexes the levels.
        if (KeyPressed(KEY_W) && count > 0 && !ChosenBestRun(view).empty()) {
            RequestPackGame(view, ChosenBestRun(view));
            return true;
        }
        int next = view.selection;
        if (KeyPressed(KEY_LEFT)) {
            next -= 1;
        } else if (KeyPressed(KEY_RIGHT)) {
            next += 1;
        } else if (KeyPressed(KEY_UP)) {
            next -= COLUMNS;
        } else if (KeyPressed(KEY_DOWN)) {
            next += COLUMNS;
        }
        // A step outside the list is refused, not cut to the nearest level: with 10 levels, Down
        // from index 7 would be 11 and does nothing. Left and Right run on across rows and pages.
        if (next != view.selection && next >= 0 && next < count) {
            view.selection = next;
            // The new selection's best run has to be known before the drawing below chooses the
            // footer.
            ChosenBestRun(view);
            view.message.clear();
            dirty = true;
        }
        if (dirty) {
            DrawPackView(view, backBuffer);
            ShowMenuPicture();
            if (!shown) {
                // Events are sent only after the picture is shown, so whoever waits for one finds
                // the screen already drawn.
                EmitEvent("screen", "pack_levels");
                shown = true;
            }
            if (selectionShown != view.selection) {
                EmitEvent("levels_selection", view.selection);
                selectionShown = view.selection;
            }
            dirty = false;
            continue;
        }
        // Reached only when the screen is up to date. One picture is read per turn and keys are
        // polled between them; the loop idles once none is due.
        if (DrawDuePicture(view)) {
            dirty = true;
            continue;
        }
        IdleUntilNextPoll();
    }
}

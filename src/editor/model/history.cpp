// The undo history: recording changes into the open command, steps undone and redone in order,
// the bound on steps and memory, and the saved position.
#include "editor/model/history.h"

#include <algorithm>
#include <utility>

#include "editor/model/state.h"
#include "map/tile_map.h"

// Gathers edits into one open command and keeps finished commands in a list that undo and redo
// walk. Steps below position are applied and the rest wait for redo, so position 3 of 5 steps
// leaves two to redo. Commit closes the open command; undo, redo, saving and whole-level records
// call it first, so loose changes get a step of their own. The recording calls only note changes
// already made, while undo and redo write to the map and pools directly. The bytes total must
// match the sizes of the steps kept.
EditHistory editHistory;

namespace {

void SetCode(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (layer == TYPE_LAYER) {
        tileMap.SetType(column, row, code);
    } else {
        tileMap.SetTile(layer, column, row, code);
    }
}

void SetMarkers(const Markers& markers)
{
    tileMap.startX = markers.startX;
    tileMap.startY = markers.startY;
    tileMap.checkpointX = markers.checkpointX;
    tileMap.checkpointY = markers.checkpointY;
}

bool SameMarkers(const Markers& a, const Markers& b)
{
    return a.startX == b.startX && a.startY == b.startY && a.checkpointX == b.checkpointX &&
           a.checkpointY == b.checkpointY;
}

template <typename Change, typename Actor>
void RecordSlot(std::vector<Change>& changes, std::int32_t slot, const Actor& before, const Actor& after)
{
    // One entry per slot: the first before and the latest after survive. An enemy moved within one
    // command from x 32 to 64 and then to 96 goes straight back to 32.
    for (Change& change : changes) {
        if (change.slot == slot) {
            change.after = after;
            return;
        }
    }
    changes.push_back({slot, before, after});
}

}  // namespace

bool EditCommand::Empty() const
{
    return cells.empty() && patches.empty() && enemyChanges.empty() && itemChanges.empty() && !markersChanged &&
           !facingChanged && !levelBefore;
}

bool EditCommand::ChangesLevel() const
{
    // The placing direction is left out: flipping it makes an undo step but does not make the
    // level unsaved.
    return !cells.empty() || !patches.empty() || !enemyChanges.empty() || !itemChanges.empty() || markersChanged ||
           levelBefore;
}

std::size_t EditCommand::Bytes() const
{
    // Must give the same figure when a step is added and when it is dropped, since the history's
    // total is adjusted by it both times. A stored step is therefore not to be altered.
    std::size_t total = sizeof(*this) + cells.capacity() * sizeof(CellChange) +
                        enemyChanges.capacity() * sizeof(EnemyChange) + itemChanges.capacity() * sizeof(ItemChange);
    for (const LayerPatch& patch : patches) {
        total += patch.Bytes();
    }
    if (levelBefore) {
        total += levelBefore->Bytes();
    }
    if (levelAfter) {
        total += levelAfter->Bytes();
    }
    return total;
}

void EditCommand::Undo() const
{
    // The snapshot replaces the whole level, so it goes first; restored later, it would wipe out
    // the finer changes below.
    if (levelBefore) {
        RestoreLevelSnapshot(*levelBefore);
    }
    for (auto change = cells.rbegin(); change != cells.rend(); ++change) {
        SetCode(change->layer, change->column, change->row, change->before);
    }
    // Patches may overlap, so they are undone last to first. If one took a cell from 1 to 2 and
    // the next from 2 to 3, undoing them in recorded order would end on 2.
    for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch) {
        patch->before.Write(patch->box);
    }
    for (auto change = enemyChanges.rbegin(); change != enemyChanges.rend(); ++change) {
        enemies[change->slot] = change->before;
    }
    for (auto change = itemChanges.rbegin(); change != itemChanges.rend(); ++change) {
        items[change->slot] = change->before;
    }
    if (markersChanged) {
        SetMarkers(markersBefore);
    }
    if (facingChanged) {
        placeFacingRight = facingBefore;
    }
}

void EditCommand::Redo() const
{
    if (levelAfter) {
        RestoreLevelSnapshot(*levelAfter);
    }
    for (const CellChange& change : cells) {
        SetCode(change.layer, change.column, change.row, change.after);
    }
    for (const LayerPatch& patch : patches) {
        patch.after.Write(patch.box);
    }
    for (const EnemyChange& change : enemyChanges) {
        enemies[change.slot] = change.after;
    }
    for (const ItemChange& change : itemChanges) {
        items[change.slot] = change.after;
    }
    if (markersChanged) {
        SetMarkers(markersAfter);
    }
    if (facingChanged) {
        // facingChanged is set only after an odd number of flips, so the new direction is the
        // opposite of the old one.
        placeFacingRight = !facingBefore;
    }
}

EditHistory::EditHistory(std::size_t maxStepsKept, std::size_t maxBytesKept)
    : maxSteps(std::max<std::size_t>(maxStepsKept, 1)), maxBytes(maxBytesKept)
{
}

void EditHistory::RecordCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t before,
                             std::int32_t after)
{
    const auto cellKey = std::make_tuple(layer, column, row);
    const auto found = openCells.find(cellKey);
    // openCells gives the cell's index in open.cells, so a long stroke finds its earlier change
    // without a scan. The first before stays and only after is replaced.
    if (found != openCells.end()) {
        open.cells[found->second].after = after;
        return;
    }
    openCells.emplace(cellKey, open.cells.size());
    open.cells.push_back({layer, column, row, before, after});
}

void EditHistory::RecordEnemy(std::int32_t slot, const Enemy& before, const Enemy& after)
{
    RecordSlot(open.enemyChanges, slot, before, after);
}

void EditHistory::RecordItem(std::int32_t slot, const Item& before, const Item& after)
{
    RecordSlot(open.itemChanges, slot, before, after);
}

void EditHistory::RecordMarkers(const Markers& before, const Markers& after)
{
    // Only the first call sets the old markers, so a marker moved repeatedly in one command
    // returns to where it began.
    if (!open.markersChanged) {
        open.markersChanged = true;
        open.markersBefore = before;
    }
    open.markersAfter = after;
}

void EditHistory::RecordFacing(bool before)
{
    // Two flips in one command cancel out.
    open.facingChanged = !open.facingChanged;
    open.facingBefore = before;
}

void EditHistory::RecordLevel(LevelSnapshot before, LevelSnapshot after)
{
    // Loose changes become their own step first, and the second Commit closes the level change at
    // once so that no later edit joins it.
    Commit();
    open.levelBefore = std::make_unique<LevelSnapshot>(std::move(before));
    open.levelAfter = std::make_unique<LevelSnapshot>(std::move(after));
    Commit();
}

void EditHistory::RecordPatches(std::vector<LayerPatch> patches)
{
    // Taking over the whole vector avoids moving the patches one by one; otherwise they are
    // appended, which keeps the order undo and redo depend on.
    if (open.patches.empty()) {
        open.patches = std::move(patches);
        return;
    }
    for (LayerPatch& patch : patches) {
        open.patches.push_back(std::move(patch));
    }
}

void EditHistory::Commit()
{
    // The indexes stored here go stale once cells are erased below or the command is moved into
    // the list.
    openCells.clear();
    // A stroke that painted a cell and then put its old code back changed nothing there.
    open.cells.erase(std::remove_if(open.cells.begin(), open.cells.end(),
                                    [](const CellChange& change) { return change.before == change.after; }),
                     open.cells.end());
    if (open.markersChanged && SameMarkers(open.markersBefore, open.markersAfter)) {
        open.markersChanged = false;
    }
    // Returning here leaves the steps waiting for redo in place, which lets Undo and Redo call
    // Commit when nothing was edited.
    if (open.Empty()) {
        open = EditCommand();
        return;
    }
    open.cells.shrink_to_fit();
    open.enemyChanges.shrink_to_fit();
    open.itemChanges.shrink_to_fit();
    // New work replaces what could be redone. With 5 steps, position 3 and the save at 5, steps 3
    // and 4 go, and the saved state can no longer be reached.
    while (steps.size() > position) {
        bytes -= steps.back().Bytes();
        steps.pop_back();
    }
    if (savedPosition > position) {
        savedReachable = false;
    }
    // Measured before the move below empties the command.
    bytes += open.Bytes();
    steps.push_back(std::move(open));
    open = EditCommand();
    ++position;
    // The newest step stays even when it alone exceeds maxBytes, so the latest edit can be undone.
    while (steps.size() > 1 && (steps.size() > maxSteps || bytes > maxBytes)) {
        DropOldest();
    }
}

void EditHistory::DropOldest()
{
    bytes -= steps.front().Bytes();
    steps.pop_front();
    --position;
    // At 0 the saved state lies before the step just dropped, and no undo leads back to it.
    // Otherwise the position shifts down with the list.
    if (savedPosition == 0) {
        savedReachable = false;
    } else {
        --savedPosition;
    }
}

bool EditHistory::Undo()
{
    // A change still open becomes the step that this call undoes.
    Commit();
    if (position == 0) {
        return false;
    }
    --position;
    steps[position].Undo();
    return true;
}

bool EditHistory::Redo()
{
    // If this closes a real change, the steps waiting for redo are discarded and the call returns
    // false.
    Commit();
    if (position == steps.size()) {
        return false;
    }
    steps[position].Redo();
    ++position;
    return true;
}

void EditHistory::Reset()
{
    steps.clear();
    open = EditCommand();
    openCells.clear();
    position = 0;
    bytes = 0;
    // The level as it stands now counts as saved.
    MarkSaved();
}

void EditHistory::ForgetSteps()
{
    steps.clear();
    open = EditCommand();
    openCells.clear();
    position = 0;
    bytes = 0;
    // Unlike Reset, this leaves the level dirty until the next MarkSaved.
    savedReachable = false;
}

void EditHistory::MarkSaved()
{
    Commit();
    savedReachable = true;
    savedPosition = position;
}

bool EditHistory::IsDirty() const
{
    if (open.ChangesLevel() || !savedReachable) {
        return true;
    }
    // Only the steps between the two positions matter, in either direction. Saved at 4 and now at
    // 6, or saved at 6 and now at 4, steps 4 and 5 decide; if they only turned the placing
    // direction, the level still matches the save.
    const std::size_t from = std::min(position, savedPosition);
    const std::size_t to = std::max(position, savedPosition);
    for (std::size_t i = from; i < to; ++i) {
        if (steps[i].ChangesLevel()) {
            return true;
        }
    }
    return false;
}

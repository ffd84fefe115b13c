// The editor's undo history: every edit is a small command holding what changed, with its undo
// and redo, and the level is clean when the history stands where it stood at the last save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "actors/enemy.h"
#include "actors/item.h"
#include "editor/model/layer_patch.h"
#include "editor/model/level_snapshot.h"

struct CellChange {
    std::int32_t layer;
    std::int32_t column;
    std::int32_t row;
    std::int32_t before;
    std::int32_t after;
};

struct EnemyChange {
    std::int32_t slot;
    Enemy before;
    Enemy after;
};

struct ItemChange {
    std::int32_t slot;
    Item before;
    Item after;
};

struct Markers {
    float startX = 0.0f;
    float startY = 0.0f;
    float checkpointX = 0.0f;
    float checkpointY = 0.0f;
};

// One step of the history: one user action, a whole stroke of it while a button is held.
struct EditCommand {
    std::vector<CellChange> cells;
    // Fills, clears and pastes: whole boxes of a layer, however large, in a few bytes.
    std::vector<LayerPatch> patches;
    std::vector<EnemyChange> enemyChanges;
    std::vector<ItemChange> itemChanges;
    bool markersChanged = false;
    Markers markersBefore;
    Markers markersAfter;
    // The facing of the next placed enemy is editor state, not level: undone, but never unsaved.
    bool facingChanged = false;
    bool facingBefore = false;
    // A load replaces everything, so both whole levels are kept.
    std::unique_ptr<LevelSnapshot> levelBefore;
    std::unique_ptr<LevelSnapshot> levelAfter;

    bool Empty() const;
    bool ChangesLevel() const;
    std::size_t Bytes() const;
    void Undo() const;
    void Redo() const;
};

class EditHistory {
public:
    // Up to maxSteps steps are kept while they fit in maxBytes, the oldest going first; the newest
    // step is always kept. Small edits take a few bytes, so hundreds fit; a load keeps two whole
    // levels, so after loads of large levels only the few newest steps may remain.
    static constexpr std::size_t DEFAULT_MAX_STEPS = 1000;
    static constexpr std::size_t DEFAULT_MAX_BYTES = 32u * 1024u * 1024u;

    explicit EditHistory(std::size_t maxSteps = DEFAULT_MAX_STEPS, std::size_t maxBytes = DEFAULT_MAX_BYTES);

    // Each Record call notes a change already made to the level, into the open command.
    void RecordCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t before,
                    std::int32_t after);
    void RecordEnemy(std::int32_t slot, const Enemy& before, const Enemy& after);
    void RecordItem(std::int32_t slot, const Item& before, const Item& after);
    void RecordMarkers(const Markers& before, const Markers& after);
    void RecordFacing(bool before);
    void RecordLevel(LevelSnapshot before, LevelSnapshot after);
    // Takes the patches over without allocating while the open command holds none.
    void RecordPatches(std::vector<LayerPatch> patches);

    // Closes the open command as one step; one without changes is dropped. A new step clears
    // the steps that were undone.
    void Commit();
    // Both commit the open command first; false when there is nothing to undo or redo.
    bool Undo();
    bool Redo();

    // Forgets every step: the level as it stands is the saved one.
    void Reset();
    // The level was changed without a step (one larger than the history holds): no step before
    // that change can be undone over it, and the level differs from the one saved.
    void ForgetSteps();
    void MarkSaved();
    // The level differs from the one last saved, loaded or entered.
    bool IsDirty() const;

    std::size_t UndoSteps() const { return position; }
    std::size_t RedoSteps() const { return steps.size() - position; }
    // Memory the kept steps hold.
    std::size_t Bytes() const { return bytes; }
    // The most a step may take and still be undone.
    std::size_t MaxBytes() const { return maxBytes; }

private:
    void DropOldest();

    std::size_t maxSteps;
    std::size_t maxBytes;
    std::deque<EditCommand> steps;
    // Steps before it are done, the rest undone.
    std::size_t position = 0;
    // Where the history stood at the last save; none once that state can no longer be reached.
    bool savedReachable = true;
    std::size_t savedPosition = 0;
    std::size_t bytes = 0;
    EditCommand open;
    // Where each cell of the open command is in its list, so a stroke over a cell twice keeps one change.
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::size_t> openCells;
};

extern EditHistory editHistory;

// An edit that is an undo step of its own, apart from any stroke still open.
template <typename Edit>
void OwnStep(Edit edit)
{
    editHistory.Commit();
    edit();
    editHistory.Commit();
}

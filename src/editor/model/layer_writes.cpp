// Region edits of any size as one bounded step: measured, asked about, packed, written, recorded.
#include "editor/model/layer_writes.h"

#include <new>
#include <utility>

#include "editor/model/history.h"
#include "map/tile_map.h"
#include "platform/run/quit_request.h"

namespace {

// About a millisecond of work between looks at the quit request.
constexpr std::size_t CELLS_BETWEEN_QUIT_LOOKS = std::size_t{1} << 20;

void SetCode(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code)
{
    if (layer == TYPE_LAYER) {
        tileMap.SetType(column, row, code);
    } else {
        tileMap.SetTile(layer, column, row, code);
    }
}

// What the step would take in the history; `changes` tells whether any cell would change.
std::size_t MeasureStep(const std::vector<LayerWrite>& writes, QuitPoll& poll, bool& changes)
{
    // Adds up the same parts as LayerPatch::Bytes, plus the command itself. With 4-byte codes and
    // 8-byte runs, clearing a 100 x 100 box where each cell differs from the one before costs
    // 40,000 bytes for the old codes, kept plain, and 8 for the single new run.
    std::size_t bytes = sizeof(EditCommand);
    for (const LayerWrite& write : writes) {
        const std::int32_t layer = write.box.layer;
        const auto now = [&](std::int32_t column, std::int32_t row) {
            poll.Count(1);
            return CodeAt(layer, column, row);
        };
        // Measure visits each cell once, so the comparison rides along and needs no pass of its
        // own. Capturing by reference matters: the copies Measure makes still set the caller's
        // flag and share one poll.
        const auto after = [&](std::int32_t column, std::int32_t row) {
            const std::int32_t code = write.after(column, row);
            changes = changes || code != CodeAt(layer, column, row);
            poll.Count(1);
            return code;
        };
        bytes += sizeof(LayerPatch) + PackedCodes::Measure(write.box, now) + PackedCodes::Measure(write.box, after);
    }
    return bytes;
}

// Must run before any Write, since the old codes are read from the live map.
std::vector<LayerPatch> PackStep(const std::vector<LayerWrite>& writes)
{
    std::vector<LayerPatch> patches(writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const LayerWrite& write = writes[i];
        const std::int32_t layer = write.box.layer;
        patches[i].box = write.box;
        patches[i].before.Pack(write.box, [&](std::int32_t column, std::int32_t row) {
            return CodeAt(layer, column, row);
        });
        patches[i].after.Pack(write.box, write.after);
    }
    return patches;
}

// Calls after cell by cell while the map is changing, so that function may look at its own cell
// but not at others of the box, and must answer as it did when measured and packed.
void Write(const LayerWrite& write)
{
    const LayerBox& box = write.box;
    for (std::int32_t column = box.left; column <= box.right; ++column) {
        for (std::int32_t row = box.top; row <= box.bottom; ++row) {
            const std::int32_t code = write.after(column, row);
            if (code != CodeAt(box.layer, column, row)) {
                SetCode(box.layer, column, row, code);
            }
        }
    }
}

}  // namespace

std::int32_t CodeAt(std::int32_t layer, std::int32_t column, std::int32_t row)
{
    return tileMap.GetCode(layer, column, row);
}

// The count starts again from zero at each look, dropping any overshoot; a look falls due after
// 1,048,576 counted cells. MeasureStep counts a cell twice, once for each side of the patch.
void QuitPoll::Count(std::size_t cells)
{
    sinceLook += cells;
    if (sinceLook >= CELLS_BETWEEN_QUIT_LOOKS) {
        sinceLook = 0;
        if (QuitRequested()) {
            throw EditStopped{};
        }
    }
}

EditOutcome WriteLayers(const std::vector<LayerWrite>& writes, AskWithoutUndo ask, bool& withoutUndo)
{
    withoutUndo = false;
    try {
        QuitPoll poll;
        bool changes = false;
        // Within this function only the measuring polls for a quit, and it writes nothing, so
        // EditStopped leaves the map as it was.
        const std::size_t bytes = MeasureStep(writes, poll, changes);
        // Nothing is recorded here, yet DONE lets the caller go on to its actors and FinishStep.
        if (!changes) {
            return EditOutcome::DONE;
        }
        std::vector<LayerPatch> patches;
        if (bytes > editHistory.MaxBytes()) {
            if (ask == nullptr || !ask()) {
                return EditOutcome::DECLINED;
            }
            withoutUndo = true;
        } else {
            patches = PackStep(writes);
        }
        // From here on nothing allocates, so the edit is written whole or not at all.
        for (const LayerWrite& write : writes) {
            Write(write);
        }
        if (!withoutUndo) {
            editHistory.RecordPatches(std::move(patches));
        }
    } catch (const std::bad_alloc&) {
        return EditOutcome::TOO_LARGE;
    } catch (const EditStopped&) {
        return EditOutcome::STOPPED;
    }
    return withoutUndo ? EditOutcome::DONE_WITHOUT_UNDO : EditOutcome::DONE;
}

EditOutcome FinishStep(EditOutcome outcome, bool withoutUndo)
{
    // The open step lacks the cells just written, so the history is forgotten instead of
    // committed, whatever the outcome passed in.
    if (withoutUndo) {
        editHistory.ForgetSteps();
        return EditOutcome::DONE_WITHOUT_UNDO;
    }
    try {
        editHistory.Commit();
    } catch (const std::bad_alloc&) {
        editHistory.ForgetSteps();
        return EditOutcome::DONE_WITHOUT_UNDO;
    }
    return outcome;
}

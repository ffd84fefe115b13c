// The editor's changes to the level, each made and noted in the undo history in one call.
#pragma once

#include <cstdint>

// Writes code into a cell of the type layer (0) or a picture layer; the map refuses cells outside it.
void EditCell(std::int32_t layer, std::int32_t column, std::int32_t row, std::int32_t code);
// Places into the lowest free slot; nothing when the pool is full.
void EditPlaceEnemy(float x, float y, std::int32_t kind, bool facingRight);
void EditPlaceItem(float x, float y, std::int32_t kind);
void EditRemoveEnemy(std::int32_t slot);
void EditRemoveItem(std::int32_t slot);
void EditClearItems();
void EditSetStart(float x, float y);
void EditSetCheckpoint(float x, float y);
void EditFlipFacing();
// A placed actor moved to another place, turned, or given another kind, keeping its slot.
void EditMoveEnemy(std::int32_t slot, float x, float y);
void EditMoveItem(std::int32_t slot, float x, float y);
void EditTurnEnemy(std::int32_t slot);
void EditSetEnemyKind(std::int32_t slot, std::int32_t kind);
void EditSetItemKind(std::int32_t slot, std::int32_t kind);

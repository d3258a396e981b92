// A board cell's index and the board geometry that follows from it. Rising leftIndex moves
// down-left on the screen, rising rightIndex down-right; the board is nine columns wide.
#pragma once

#include "engine/math/CCVec2.h"

#include <optional>

struct QuroCellIndex {
    int leftIndex = 0;
    int rightIndex = 0;

    bool operator==(const QuroCellIndex&) const = default;
};

namespace puzzlegeometry {

constexpr float kColumnStepX = 79.0f;
constexpr float kRowStepY = 49.0f;

// The y of cell (0, 0) for board size kinds 1-5; nothing for any other kind.
std::optional<float> getBoardBaseY(int boardId);
// Cells per column axis: max(boardId + 4, 1).
int getGridSpan(int boardId);
// Whether (left, right) is a cell of a board of that size kind.
bool isCellOfBoard(int boardId, int left, int right);

// The size kind the board in play uses for positions; the board sets it when it builds its grid.
void setCurrentBoardId(int boardId);
int getCurrentBoardId();

} // namespace puzzlegeometry

// Board position of a cell index on a board of the given size kind. A kind outside 1-5 has no
// base; its positions use base 0 (such a board builds no grid).
engine::Vec2 getPositionFromIndex(int boardId, int left, int right);
// The same on the board in play.
engine::Vec2 getPositionFromIndex(int left, int right);
engine::Vec2 getPositionFromIndex(const QuroCellIndex& index);

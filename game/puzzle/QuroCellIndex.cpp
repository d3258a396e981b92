/*
 * Maps a (left, right) cell index to a board position and tests whether an index pair is a cell.
 * The overloads without a kind read one shared current kind, 5 until it is set, so set it before
 * asking for positions on another board.
 */
#include "game/puzzle/QuroCellIndex.h"

#include <algorithm>
#include <cstdlib>

namespace puzzlegeometry {

namespace {

constexpr float kBaseY[] = { 218.0f, 244.0f, 291.0f, 323.0f, 385.0f };

int currentBoardId = 5;

} // namespace

std::optional<float> getBoardBaseY(int boardId)
{
    if (boardId < 1 || boardId > 5)
        return std::nullopt;
    return kBaseY[boardId - 1];
}

int getGridSpan(int boardId)
{
    return std::max(boardId + 4, 1);
}

bool isCellOfBoard(int boardId, int left, int right)
{
    const int n = getGridSpan(boardId);
    // The difference limit cuts the side corners off the n by n square: on kind 5, n is 9, so (0,
    // 4) is a cell and (0, 5) is not.
    return left >= 0 && right >= 0 && left < n && right < n && std::abs(left - right) <= 4;
}

void setCurrentBoardId(int boardId)
{
    currentBoardId = boardId;
}

int getCurrentBoardId()
{
    return currentBoardId;
}

} // namespace puzzlegeometry

engine::Vec2 getPositionFromIndex(int boardId, int left, int right)
{
    const float base = puzzlegeometry::getBoardBaseY(boardId).value_or(0.0f);
    return engine::Vec2(static_cast<float>(right - left) * puzzlegeometry::kColumnStepX,
        base - static_cast<float>(left + right) * puzzlegeometry::kRowStepY);
}

engine::Vec2 getPositionFromIndex(int left, int right)
{
    return getPositionFromIndex(puzzlegeometry::getCurrentBoardId(), left, right);
}

engine::Vec2 getPositionFromIndex(const QuroCellIndex& index)
{
    return getPositionFromIndex(index.leftIndex, index.rightIndex);
}

// The board's calls into the pieces' animations. Each call plays the piece's own animation and
// calls its completion exactly once when it ends. A piece that cannot play it (no body, or its
// kind names no animation of the type) reaches the end state at once and completes after the
// delay through the board's actions (a delay of 0 calls it at once).
#pragma once

#include "game/puzzle/QuroCellIndex.h"

#include <functional>

class QuroBase;
class QuroCell;
class QuroMatrix;

namespace piecemotion {

using Callback = std::function<void()>;

// Leaves the cell and the board, reporting the deletion to the play's counters.
void deleteFromCell(QuroBase* piece, Callback done, int delayFrames, bool flag, int interval);
void playDeleteEffect(QuroBase* piece, Callback done, int delayFrames);
void playDeleteNormalQuroAnime(QuroBase* piece, int delayFrames, Callback then);
void changeQuroBefore(QuroBase* piece, Callback done, int effectType);
void moveForDelete(QuroBase* piece, QuroCellIndex target, Callback then);
// The piece takes the new kind.
void changeQuroAfter(QuroBase* piece, Callback done, int gimmickId);
// The piece's body goes to its own cell.
void move(QuroBase* piece, QuroBase* ahead, Callback done);
void fillIn(QuroBase* piece, QuroBase* ahead, Callback done, int delayFrames);
void springOut(QuroBase* piece, QuroBase* ahead, Callback done);
// The piece's appear animation at its cell.
void popUp(QuroBase* piece, Callback done);
// The same with a fixed start delay (the parts of a long gimmick appear together).
void popUp(QuroBase* piece, Callback done, int delayFrames);
// A pop-up's length in frames, its start delay included; 0 without a body.
int popUpFrames(const QuroBase* piece);
// Whether a pop-up started here is still running on the piece.
bool isPoppingUp(QuroBase* piece);
// Joins the piece's running pop-up without restarting it; at once when none runs.
void afterPopUp(QuroBase* piece, Callback done);
// The piece flies off the board and pops up again at its own cell (a shuffle's deal).
void shootOutAndPopUp(QuroBase* piece, Callback done);
// The piece turns to the board's facing.
void turnAround(QuroBase* piece, Callback done);

// Calls fn after frames on the board's actions; at once without a board or for 0 frames.
void afterFrames(QuroMatrix* board, int frames, Callback fn);

} // namespace piecemotion

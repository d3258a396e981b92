/*
 * Removes a piece from its cell by delegating to piecemotion, which receives the callback.
 */
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/QuroBase.h"

void QuroBase::deleteGimmick(Callback callback, int delay)
{
    piecemotion::deleteFromCell(this, std::move(callback), delay, false, 3);
}

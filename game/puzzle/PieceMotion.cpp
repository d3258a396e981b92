#include "game/puzzle/PieceMotion.h"

#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

namespace piecemotion {

namespace {

QuroMatrix* boardOf(const QuroBase* piece)
{
    if (!piece)
        return nullptr;
    if (QuroCell* cell = piece->getCell())
        return cell->getMatrix();
    return dynamic_cast<QuroMatrix*>(const_cast<QuroBase*>(piece)->getParent());
}

void finish(QuroMatrix* board, int delayFrames, Callback done)
{
    if (done)
        afterFrames(board, delayFrames, std::move(done));
}

void leaveBoard(QuroBase* piece)
{
    QuroMatrix* board = boardOf(piece);
    piece->reportDeleted();
    if (board)
        board->countDeletedGimmick(piece);
    piece->removeFromBoard();
}

} // namespace

void afterFrames(QuroMatrix* board, int frames, Callback fn)
{
    if (!fn)
        return;
    if (!board || frames <= 0) {
        fn();
        return;
    }
    CommonUtil::delayCallFrames(board, fn, frames);
}

void deleteFromCell(QuroBase* piece, Callback done, int delayFrames, bool, int)
{
    QuroMatrix* board = boardOf(piece);
    if (piece)
        leaveBoard(piece);
    finish(board, delayFrames, std::move(done));
}

void playDeleteEffect(QuroBase* piece, Callback done, int delayFrames)
{
    QuroMatrix* board = boardOf(piece);
    if (piece)
        piece->reportDeleted();
    finish(board, delayFrames, std::move(done));
}

void playDeleteNormalQuroAnime(QuroBase* piece, int delayFrames, Callback then)
{
    finish(boardOf(piece), delayFrames, std::move(then));
}

void changeQuroBefore(QuroBase* piece, Callback done, int)
{
    finish(boardOf(piece), 0, std::move(done));
}

void moveForDelete(QuroBase* piece, QuroCellIndex target, Callback then)
{
    if (piece)
        piece->setPosition(getPositionFromIndex(target));
    finish(boardOf(piece), 0, std::move(then));
}

void changeQuroAfter(QuroBase* piece, Callback done, int gimmickId)
{
    if (piece)
        piece->replaceGimmickId(gimmickId);
    finish(boardOf(piece), 0, std::move(done));
}

void move(QuroBase* piece, QuroBase*, Callback done)
{
    if (piece)
        piece->setPosition(piece->getCellPosition());
    finish(boardOf(piece), 0, std::move(done));
}

void fillIn(QuroBase* piece, QuroBase*, Callback done, int delayFrames)
{
    if (piece)
        piece->setPosition(piece->getCellPosition());
    finish(boardOf(piece), delayFrames, std::move(done));
}

void springOut(QuroBase* piece, QuroBase*, Callback done)
{
    if (piece)
        piece->setPosition(piece->getCellPosition());
    finish(boardOf(piece), 0, std::move(done));
}

} // namespace piecemotion

// Refill moves into cells that take what arrives: the goal of a quroppo stage.
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <cmath>

int QuroMatrix::goalScore(int goalCount, int movesLeft, int baseScore)
{
    // 2^(n-1) leaves the int range after about twenty pieces in one turn: computed in double and
    // held at the int limit.
    const double m = movesLeft < 2 ? 1.0 : static_cast<double>(movesLeft);
    const double score = std::ldexp(1.0, std::max(goalCount, 1) - 1) * m * static_cast<double>(baseScore) * 10.0;
    if (!(score < 2147483647.0))
        return 2147483647;
    return score < 0.0 ? 0 : static_cast<int>(score);
}

void QuroMatrix::quroFillGoal(QuroCell* source, QuroCell* goal, Callback next)
{
    QuroBase* piece = source ? source->getQuro() : nullptr;
    if (!piece || !goal) {
        if (next)
            next();
        return;
    }
    source->moveQuroTo(goal);
    std::weak_ptr<bool> alive = _alive;
    piece->move(nullptr, [this, alive, piece, goal, next] {
        if (alive.expired())
            return;
        GameData* game = GameData::getInstance();
        const int movesLeft = game ? game->getMoveLimit() - game->getMovesUsed() : 0;
        const PlayerData* player = PlayerInfo::getPlayerData();
        const int base = player ? player->getQuroScoreInStage(piece->getQuroId(), true) : 0;
        const int score = goalScore(_goalCount, movesLeft, base);
        PuzzleBoardHost::get().playAllsScoreAnime(score);
        if (game)
            game->onQuroTargetDeleted(piece->getGimmickId(), piece->getQuroId());
        goal->goalQuroppoQuro(piece->getQuroId(), [this, alive, goal, next] {
            if (alive.expired())
                return;
            GameData* data = GameData::getInstance();
            if (data && data->isQuroppoMissionDone()) {
                goal->ascendQuroppoQuro([this, alive, next] {
                    if (alive.expired())
                        return;
                    _originCell = nullptr;
                    if (next)
                        next();
                });
                return;
            }
            if (next)
                next();
        });
    });
}

// Where a player's finger goes on the board: the group it would tap toward a clear or toward a
// failure. Reading the board only chooses where to touch.
#pragma once

#include "game/api/GameData.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"

#include <set>

namespace walk {

// The group a player would tap: toward a clear, the biggest with a mission's piece; toward a
// failure, the smallest without one (any group when none is left).
inline QuroBase* chooseGroup(QuroMatrix* board, bool toFail)
{
    // The characters the missions count, as the header shows them.
    std::set<int> counted;
    if (const GameData* game = GameData::getInstance())
        for (const auto& mission : game->getRule().getMissions())
            if (mission->gimmickId == 1)
                counted.insert(mission->quroId);
    QuroBase* best = nullptr;
    int bestScore = 0;
    for (QuroCell* cell : board->getCellList()) {
        QuroBase* piece = cell->getQuro();
        QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
        if (group == nullptr || piece->getButton() == nullptr)
            continue;
        int missions = 0;
        for (QuroCell* member : group->getMemberCells())
            if (member->getQuro() && counted.count(member->getQuro()->getQuroId()))
                ++missions;
        const int size = static_cast<int>(group->getMemberCells().size());
        const int score = toFail ? (missions == 0 ? 1000 - size : 1) : 100 * missions + size;
        if (score > bestScore) {
            bestScore = score;
            best = piece;
        }
    }
    return best;
}

} // namespace walk

#include "tests/support/features/BoardWalk.h"

#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "tests/game/app/PlayerFinger.h"

#include <gtest/gtest.h>

namespace featureroad {

MainWnd* BoardWalkTest::playWindow() const
{
    MainScene* scene = find<MainScene>();
    return scene != nullptr ? scene->getWindow() : nullptr;
}

bool BoardWalkTest::boardWaits() const
{
    MainWnd* wnd = playWindow();
    return wnd != nullptr && wnd->isActive() && wnd->getBoard() != nullptr && wnd->getBoard()->isWaitTap()
        && walk::topDialog() == nullptr;
}

void BoardWalkTest::playFromTheStageDialog()
{
    ASSERT_TRUE(runUntil([] { return walk::topDialog() != nullptr; }, 600)) << "the stage dialog";
    frames.steps(30);
    shot("stage_dialog");
    ASSERT_TRUE(tapPart("button_all_play_1")) << "the stage dialog's play button";
    ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 3000)) << "the board waiting for a tap";
}

std::optional<engine::Vec2> BoardWalkTest::groupPoint(Group which, std::size_t least) const
{
    MainWnd* wnd = playWindow();
    QuroMatrix* board = wnd != nullptr ? wnd->getBoard() : nullptr;
    if (board == nullptr)
        return std::nullopt;
    QuroBase* chosen = nullptr;
    std::size_t chosenSize = 0;
    for (QuroCell* cell : board->getCellList()) {
        QuroBase* piece = cell->getQuro();
        QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
        const std::size_t size = group != nullptr ? group->getMemberCells().size() : 0;
        if (piece == nullptr || piece->getButton() == nullptr || size == 0 || size < least)
            continue;
        if (chosen == nullptr || (which == Group::Largest ? size > chosenSize : size < chosenSize)) {
            chosen = piece;
            chosenSize = size;
        }
    }
    return chosen != nullptr ? walk::buttonPoint(chosen->getButton()) : std::nullopt;
}

std::set<int> BoardWalkTest::drawnKinds() const
{
    std::set<int> kinds;
    for (QuroCell* cell : playWindow()->getBoard()->getCellList())
        if (QuroBase* piece = cell->getQuro(); piece != nullptr && piece->getGimmickId() == 1 && walk::isShown(piece))
            kinds.insert(piece->getQuroId());
    return kinds;
}

} // namespace featureroad

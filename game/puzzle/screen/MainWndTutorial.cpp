// The play window as host of the tutorials on the board.
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/TutorialInfo.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialStageSetMast.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/MatrixGuide.h"

void MainWnd::setUpMatrixGuide(int tutorialId, engine::Vec2& centre, engine::Vec2& scale, int group)
{
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    const TutorialMast* record = tutorials != nullptr ? tutorials->tutorialMastMap.find(tutorialId) : nullptr;
    const int kind = record != nullptr ? record->type : 0;
    if (_board == nullptr)
        return;
    if (kind == 2 || kind == 11) {
        _board->shootOutAll();
        _board->setTutorialStage(tutorialId,
            [] { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_MatrixPopupEnd"); });
    }
    std::vector<engine::Vec2> positions;
    if (kind != 3)
        if (const auto* rows = tutorials->tutorialStageSetMastMap.find(tutorialId))
            for (const auto& row : *rows)
                if (row->type == group)
                    if (QuroCell* cell = _board->findMatrix(row->leftIndex, row->rightIndex))
                        if (QuroBase* piece = cell->getQuro())
                            positions.push_back(piece->getPosition());
    // A guide over no cells stands at the board's centre.
    const matrixguide::Guide guide = matrixguide::place(positions, engine::Vec2::ZERO);
    centre = guide.centre;
    scale = kind == 3 ? engine::Vec2(1, 1) : guide.scale;
    if (positions.empty() && kind != 3)
        engine::log("MainWnd: tutorial %d guides no cells of group %d", tutorialId, group);
}

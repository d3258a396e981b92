// The play window as host of the tutorials on the board.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialStageSetMast.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/MatrixGuide.h"
#include "game/ui/UiFrameRoles.h"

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

void MainWnd::setUpButtonTutorial(int code)
{
    if (code >= 3001 && code <= 3003) {
        if (PlayerData* owner = PlayerInfo::getPlayerData())
            owner->setItemCount(411 + (code - 3001), 1);
        listenOnce("event_AfterItemEnd", [] { uirole::tutorials().nextStep(); });
        return;
    }
    if (code != 3004)
        return;
    PlayerData* owner = PlayerInfo::getPlayerData();
    if (owner != nullptr && owner->getActiveSkillPoint() < 100) {
        owner->setActiveSkillPoint(98);
        chargeSkillPoint(false);
    }
    listenOnce("event_ActiveSkillEnd", [this] {
        uirole::TutorialStep step;
        if (uirole::tutorials().getCurrentStep(step))
            playTutorial(step.tutorialId);
    });
}

anim::CustomSprite* MainWnd::getTutorialFocusPart(int code, int& sizeIndex)
{
    sizeIndex = 2;
    if (_layoutPlayer == nullptr)
        return nullptr;
    anim::Player* header = _layoutPlayer->getPartPlayer("layout_header");
    anim::Player* footer = _layoutPlayer->getPartPlayer("layout_footer_layout_footer_1");
    auto part = [](anim::Player* owner, const char* name) {
        return owner != nullptr ? dynamic_cast<anim::CustomSprite*>(owner->getPart(name)) : nullptr;
    };
    switch (code) {
    case 3101:
        return part(header, "moves");
    case 3102:
        return part(header, "anm_sub_normal_1");
    case 3103:
    case 3106:
        return part(header, "ui_puzzle_score_num_base");
    case 3104:
        return part(footer, "tapi_focus");
    case 3105:
        return part(header, "header");
    case 3108:
        return part(footer, "ui_puzzle_skillguage_1");
    default:
        return nullptr;
    }
}

void MainWnd::finishTutorialStep(int code)
{
    if (code < 3001 || code > 3003)
        uirole::tutorials().nextStep();
}

// The play window as host of the tutorials on the board.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/GameData.h"
#include "game/api/TutorialInfo.h"
#include "game/api/TutorialTables.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialStageSetMast.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/MatrixGuide.h"
#include "game/ui/UiFrameRoles.h"

namespace {

// An id without a step record gives 0, which matches no kind tested below, so such a tutorial lays
// no board of its own.
int guideKind(int tutorialId)
{
    const TutorialMast* record = tutorialtables::findStep(tutorialId);
    return record != nullptr ? record->type : 0;
}

} // namespace

// Gives a record only when each check passes: neither fest nor dojo play, a tutorial found for
// this stage, not skipped, not cleared, and with a step that can be found. Null means no stage
// tutorial is due.
const TutorialMast* MainWnd::dueStageTutorial() const
{
    const GameData* g = GameData::getInstance();
    if (g == nullptr || g->isFestMode() || g->getPlayMode() == GameData::kDojoMode)
        return nullptr;
    const TutorialMast* record = tutorialtables::findTutorial(2, g->getStageId());
    if (record == nullptr || uirole::tutorials().isSkippedTutorial(record->tutorialId)
        || tutorialtables::isCleared(record->tutorialId))
        return nullptr;
    // Started where nothing can play it, it would never end, and the game would wait for good.
    uirole::TutorialStep step;
    if (!uirole::tutorials().findTutorial(record->tutorialId, step)) {
        engine::log("MainWnd: stage tutorial %d cannot be played; the game starts", record->tutorialId);
        return nullptr;
    }
    return record;
}

// Leaves the board in Prepare and the window inactive while the pieces go out. The stage set and
// beginPlay wait for shootOutAll's callback, so play doesn't begin on the tutorial's pieces.
void MainWnd::endStageTutorial()
{
    _stageTutorialRunning = false;
    setBoardState(QuroMatrix::Prepare);
    setActive(false);
    if (GameData* g = GameData::getInstance())
        g->resetMissionPicks();
    // A fall direction left at 1 is turned back to 0 before the stage set is laid, and the arrow
    // is updated after the change it has to show.
    if (_fallDirection == 1) {
        setFallDirection(0);
        playFooterTapiokaWait();
        updateTurnArrow();
    }
    // The stage's own pieces come once the tutorial's have left their cells.
    _board->shootOutAll([this] {
        _board->initStageSet(nullptr);
        beginPlay();
    });
}

void MainWnd::playTutorial(int tutorialId)
{
    BasePurchaseWnd::playTutorial(tutorialId);
    // Id 0 or a skipped tutorial leaves the board state as the base call left it; otherwise the
    // board would wait for a tap with no tutorial to take it.
    if (tutorialId != 0 && !uirole::tutorials().isSkippedTutorial(tutorialId))
        setBoardState(QuroMatrix::TutorialWaitTap);
}

bool MainWnd::getTutorialStep(int& type, int& tutorialId) const
{
    uirole::TutorialStep step;
    // On false, type and tutorialId keep the caller's values, so read them only after true.
    if (!uirole::tutorials().getCurrentStep(step))
        return false;
    type = step.type;
    tutorialId = step.tutorialId;
    return true;
}

// The guide is worked out at once, while the board of kinds 2 and 11 may arrive later through the
// callbacks. For all kinds but 3 it therefore goes by cell indexes, not pieces. With no board,
// centre and scale are left as passed in.
void MainWnd::setUpMatrixGuide(int tutorialId, engine::Vec2& centre, engine::Vec2& scale, int group)
{
    const int kind = guideKind(tutorialId);
    if (_board == nullptr)
        return;
    if (kind == 2 || kind == 11) {
        // The step's board is laid once the pieces before it have left their cells.
        _board->shootOutAll([this, tutorialId] {
            _board->setTutorialStage(tutorialId, [] {
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_MatrixPopupEnd");
            });
        });
    }
    if (kind == 3) {
        // Kind 3 marks one piece, not a group of cells, so the scale is 1. Without a target piece
        // the focus falls on the board's own origin.
        QuroBase* target = _board->getTutorialTargetPiece();
        centre = toTutorialSpace(_board->convertToWorldSpace(target != nullptr ? target->getPosition() : engine::Vec2::ZERO));
        scale = engine::Vec2(1, 1);
        return;
    }
    // The cells of the group, whatever stands on them yet: a board still being laid has them too.
    std::vector<engine::Vec2> positions;
    if (const auto* rows = tutorialtables::getStageSets(tutorialId))
        for (const auto& row : *rows)
            if (row->type == group && _board->findMatrix(row->leftIndex, row->rightIndex) != nullptr)
                positions.push_back(
                    toTutorialSpace(_board->convertToWorldSpace(getPositionFromIndex(row->leftIndex, row->rightIndex))));
    // A guide over no cells stands at the board's centre.
    const matrixguide::Guide guide
        = matrixguide::place(positions, toTutorialSpace(_board->convertToWorldSpace(engine::Vec2::ZERO)));
    centre = guide.centre;
    scale = guide.scale;
    if (positions.empty())
        engine::log("MainWnd: tutorial %d guides no cells of group %d", tutorialId, group);
}

void MainWnd::playMatrixGuide(int tutorialId)
{
    const TutorialMast* record = tutorialtables::findStep(tutorialId);
    if (_board == nullptr || record == nullptr)
        return;
    const int kind = record->type;
    if (kind != 1 && kind != 2 && kind != 3 && kind != 11)
        return;
    engine::Vec2 centre;
    engine::Vec2 scale;
    setUpMatrixGuide(tutorialId, centre, scale, 1);
    if (kind == 3) {
        showFocus(centre, FOCUS_GUIDE_TAP, 1, 1);
        _board->restrictTap(tutorialId);
        listenOnce("event_MatrixTapBegin", [this] {
            hideFocus();
            _board->setTutorialTargetPiece(nullptr);
            _board->clearSelectableGuide();
        });
        return;
    }
    _board->restrictTap(record->tutorialId);
    showFocus(centre, kind == 11 ? FOCUS_GUIDE_HOLD : FOCUS_GUIDE_TAP, scale.x, scale.y);
    // Kind 11 shows the hold guide, so its focus stays until the select event; a tap that merely
    // begins doesn't end it.
    listenOnce(kind == 11 ? "event_TutorialOnSelectQuro" : "event_MatrixTapBegin", [this] {
        hideFocus();
        _board->clearSelectableGuide();
    });
}

void MainWnd::setUpButtonTutorial(int code)
{
    if (code >= 3001 && code <= 3003) {
        // The item id follows the code by offset: 3002 gives 411 + 1 = 412. The step moves on when
        // event_AfterItemEnd arrives.
        if (PlayerData* owner = PlayerInfo::getPlayerData())
            owner->setItemCount(411 + (code - 3001), 1);
        listenOnce("event_AfterItemEnd", [] { uirole::tutorials().nextStep(); });
        return;
    }
    if (code != 3004)
        return;
    PlayerData* owner = PlayerInfo::getPlayerData();
    // Points of 100 or more are left alone; below that they are set to 98 before chargeSkillPoint
    // runs.
    if (owner != nullptr && owner->getActiveSkillPoint() < 100) {
        owner->setActiveSkillPoint(98);
        chargeSkillPoint(false);
    }
    // The step is looked up when the skill ends, not now, so the one played is whichever is
    // current then.
    listenOnce("event_ActiveSkillEnd", [this] {
        uirole::TutorialStep step;
        if (uirole::tutorials().getCurrentStep(step))
            playTutorial(step.tutorialId);
    });
}

anim::CustomSprite* MainWnd::getTutorialFocusPart(int code, int& sizeIndex)
{
    // Set before the first return, so the caller has a size even when no part is found.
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
    // Codes 3001 to 3003 advance from the event_AfterItemEnd listener in setUpButtonTutorial;
    // calling nextStep here as well would advance twice.
    if (code < 3001 || code > 3003)
        uirole::tutorials().nextStep();
}

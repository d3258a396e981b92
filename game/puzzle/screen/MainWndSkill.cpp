// The play window's character skills: the shared gauge, the buttons' state, choosing a target,
// the intro, the board operation and the end of a skill.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QuroInfo.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/master/QuroSkillMast.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/QuroSkillManager.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/puzzle/screen/SkillDispatch.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

using playscreen::playerData;

// Every missing link in the chain gives kind 0: no character, no first skill or no QuroInfo
// instance. Callers can therefore pass a null character and hand the result straight on.
int skillKindOf(const PlayerQuroData* quro)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    return quro != nullptr && quro->skill1 != nullptr && quros != nullptr ? quros->getSkillType(quro->skill1->skillId)
                                                                          : 0;
}

// What the window keeps of an operation for the skill's drawing commands.
void keepSkillResult(MainWnd::ActiveSkillData& skill, skilldispatch::Stored stored,
    const QuroMatrix::SkillResult& result, QuroCell* targetCell)
{
    // The stored tag comes from skilldispatch::describe and says which part of the result the
    // animation's records will read back later. TargetCell keeps the cell the caller looked up
    // before the operation ran, while the other cases take what the operation returned.
    switch (stored) {
    case skilldispatch::Stored::TargetCell:
        skill.setResultCell(targetCell);
        break;
    case skilldispatch::Stored::ReturnedCell:
        skill.setResultCell(result.cell);
        break;
    case skilldispatch::Stored::ReturnedCells:
        skill.setResultCells(result.cells);
        break;
    case skilldispatch::Stored::ReturnedCoins:
        skill.setResultValue(result.value);
        break;
    case skilldispatch::Stored::Nothing:
        break;
    }
}

} // namespace

// Adds 2 points and redraws the gauge as a share of 100. A full gauge is left alone unless force
// is set, which skips that check.
void MainWnd::chargeSkillPoint(bool force)
{
    PlayerData* data = playerData();
    if (data == nullptr)
        return;
    const int points = data->getActiveSkillPoint();
    if (points >= 100 && !force)
        return;
    data->setActiveSkillPoint(points + 2);
    setSkillGaugeRate(static_cast<float>(points + 2) / 100.0f);
    // The test uses the new total, so the ready signals come with the charge that reaches 100: 96
    // to 98 only moves the gauge, 98 to 100 also plays the sound and lights the button.
    if (points + 2 >= 100) {
        playSe(92);
        setSkillButtonState(1);
        setSkillBarEffectVisible(true);
        playLightSkill();
    }
}

void MainWnd::onTappedSkillButton(int slot)
{
    // Without a board the state is -1, which must match neither waiting state. The condition below
    // then returns before it reaches _board->isTapLocked().
    const int state = _board != nullptr ? _board->getMatrixState() : -1;
    if ((state != QuroMatrix::WaitTap && state != QuroMatrix::TutorialWaitTap) || _board->isTapLocked()
        || _skillButtonState != 0 || _skillPhase != 0)
        return;
    PlayerData* data = playerData();
    PlayerQuroData* quro = data != nullptr ? data->getMyQuroByIndex(static_cast<std::size_t>(slot)) : nullptr;
    if (quro == nullptr || quro->skill1 == nullptr)
        return;
    const GameData* g = GameData::getInstance();
    int reason = 0;
    // The stage rule is asked first and may fill in reason. The board check after it runs only
    // when the stage allows the skill and does not touch reason, so a refusal by the board keeps
    // the value left here.
    const bool stageAllows = QuroSkillManager::getInstance()->canUseSkillInStage(
        g != nullptr ? g->getStageId() : 0, quro->skill1->skillId, g != nullptr && g->hasBossMission(), reason);
    const bool usable
        = stageAllows && QuroSkillManager::getInstance()->checkSkillUse(*_board, { quro->quroId, skillKindOf(quro) });
    if (!usable) {
        // The overlay tells why; its close only takes the text away.
        const char* text = reason == 2 ? "anm_skill_select_txt/skill_select_txt_not_2"
            : reason == 3              ? "anm_skill_select_txt/skill_select_txt_not_3"
                                       : "anm_skill_select_txt/skill_select_txt_not";
        engine::log("MainWnd: skill of character %d cannot be used now (reason %d)", quro->quroId, reason);
        openTextEffect(text);
        const std::string shown = text;
        if (SkillUseDialog* info = SkillUseDialog::create(quro->quroId, false))
            openDialog(
                info, [this, shown](EResultCode) { closeTextEffect(shown); }, 2, nullptr);
        setActive(true);
        return;
    }
    useSkill(slot);
}

// Starts the choice of a target. _skillPhase runs from 0 (idle) through 1 (choosing) and 2 (intro)
// to 3 (acting), and finishSkill brings it back to 0. No points are spent yet, so a cancel here
// costs the player nothing.
void MainWnd::useSkill(int slot)
{
    _activeSkill.clear();
    _skillPhase = 1;
    setBoardState(QuroMatrix::SkillTarget);
    PlayerData* data = playerData();
    _activeSkill.setQuroData(data != nullptr ? data->getMyQuroByIndex(static_cast<std::size_t>(slot)) : nullptr);
    const PlayerQuroData* quro = _activeSkill.getQuroData();
    const QuroSkillManager::SkillUser user { quro != nullptr ? quro->quroId : 0, skillKindOf(quro) };
    // The guide keeps user by value because the predicate may be called after this method has
    // returned.
    startSelectableGuide([this, user](QuroBase* piece) {
        return piece != nullptr && _board != nullptr
            && QuroSkillManager::getInstance()->checkSkillTarget(*_board, *piece, user);
    });
    const std::string text = skillSelectText(skillKindOf(quro));
    openTextEffect(text);
    SkillUseDialog* dialog = SkillUseDialog::create(quro != nullptr ? quro->quroId : 0, true);
    if (dialog == nullptr)
        return;
    // The dialog shares the footer's z-order and the board goes one above it, so the pieces stay
    // on top while the player chooses. With a footer at 5 the dialog gets 5 and the board 6;
    // without a footer part they get 1 and 2.
    int footerZ = 1;
    if (_layoutPlayer != nullptr)
        if (anim::CustomSprite* footer = _layoutPlayer->getPart("layout_footer_layout_footer_1"))
            footerZ = footer->getLocalZOrder();
    if (_board != nullptr)
        _board->setLocalZOrder(footerZ + 1);
    // getSkillUseDialog finds the dialog by this name, so the two strings must stay the same.
    dialog->setName("skill_dialog");
    openDialog(
        dialog,
        [this, text](EResultCode result) {
            closeTextEffect(text);
            // Only a cancel during the choice ends the skill. When activateSkill closes the dialog
            // the phase is already 2 and the skill goes on.
            if (result == RESULT_CANCEL && _skillPhase == 1)
                finishSkill();
            if (_board != nullptr)
                _board->setLocalZOrder(2);
        },
        footerZ, _layoutPlayer != nullptr ? static_cast<engine::Node*>(_layoutPlayer) : this);
}

// Looks under the same parent that useSkill opened the dialog on, and the two choices must agree.
// A dialog that is already closing counts as none, so it is not closed a second time.
SkillUseDialog* MainWnd::getSkillUseDialog() const
{
    engine::Node* parent
        = _layoutPlayer != nullptr ? static_cast<engine::Node*>(_layoutPlayer) : const_cast<MainWnd*>(this);
    auto* dialog = dynamic_cast<SkillUseDialog*>(parent->getChildByName("skill_dialog"));
    return dialog != nullptr && !dialog->isClosing() ? dialog : nullptr;
}

// Kinds that need a target wait for a tap on a suitable piece and leave the choice open otherwise.
// For the other kinds this call confirms the skill, even with a null piece.
void MainWnd::onSkillTargetTapped(QuroBase* piece)
{
    if (_skillPhase != 1)
        return;
    const int kind = skillKindOf(_activeSkill.getQuroData());
    if (QuroSkillManager::isTargetSkillType(kind)) {
        if (piece == nullptr || piece->getCurrentAnimeType() == 27)
            return;
        _activeSkill.setTarget(piece);
    }
    activateSkill();
}

void MainWnd::activateSkill()
{
    // The phase must change before the dialog closes, because its callback tests for phase 1. It
    // also makes onSkillTargetTapped ignore further taps.
    _skillPhase = 2;
    if (SkillUseDialog* dialog = getSkillUseDialog())
        dialog->close(RESULT_OK);
    stopSelectableGuide();
    PlayerQuroData* quro = _activeSkill.getQuroData();
    // The points are gone from here on, before success is rolled, so a skill that fails costs the
    // full gauge too. The drawn gauge follows only in the intro's callback.
    if (PlayerData* data = playerData())
        data->setActiveSkillPoint(0);
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        if (quro != nullptr)
            services->reqUseSkillForMode(quro->quroId);
    playSe(93);
    playCutIn("sk_common", "sk_common_intro/skill_intro", [this] {
        setSkillGaugeRate(0.0f);
        setSkillButtonState(2);
        setSkillBarEffectVisible(false);
        applySkill();
    });
    // The name check ensures that the player still shows the intro and not another cut-in, such as
    // the one applySkill starts.
    if (_cutInPlayer != nullptr && _lastCutIn == "sk_common_intro/skill_intro" && quro != nullptr)
        hangSkillIntroCharacter(_cutInPlayer, quro->quroId);
}

void MainWnd::hangSkillIntroCharacter(anim::Player* intro, int quroId)
{
    // The character faces the way the board's pieces face now.
    const bool left = PuzzleServices::turnDirection() != 0;
    // The part names stay the same for both facings; only the art hung on them changes. A nonzero
    // turn direction puts ch_0000_l on ch_dummy_r.
    const std::pair<const char*, const char*> dummies[] = { { "ch_dummy_r", left ? "ch_0000_l" : "ch_0000_r" },
        { "ch_dummy_r_glow", left ? "ch_0000_l_glow" : "ch_0000_r_glow" } };
    for (const auto& [part, cell] : dummies) {
        if (intro->getPart(part) == nullptr)
            continue;
        // Earlier art is removed first so that characters do not pile up on the part.
        intro->removeAllPartChildren(part);
        if (engine::Sprite* art = Quro::createQuroAnime(cell, quroId))
            CommonUtil::attachNodeToPart(intro, part, art);
    }
}

void MainWnd::applySkill()
{
    _skillPhase = 3;
    // Nothing is selectable while the skill acts.
    startSelectableGuide([](QuroBase*) { return false; });
    // The board and the animation report back later, when the window may be gone. The callback
    // checks this marker before it touches any member.
    std::weak_ptr<BaseWnd*> alive = _alive;
    auto completion = std::make_shared<skilldispatch::Completion>([this, alive] {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        // The skill is fully reset before the event goes out, so a listener finds phase 0 and no
        // active skill.
        finishSkill();
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ActiveSkillEnd");
    });
    PlayerQuroData* quro = _activeSkill.getQuroData();
    const QuroSkillGrowthMast* growth = quro != nullptr ? quro->skill1Growth : nullptr;
    // The number is drawn even without growth data, so each use takes exactly one draw from the
    // play's random engine.
    const std::uint32_t draw = engine::getPlayRandomEngine()();
    const bool success = growth != nullptr && skilldispatch::rollSucceeds(draw, growth->probability);
    _activeSkill.setSuccess(success);
    if (_board != nullptr)
        _board->resetSelection();
    const int kind = skillKindOf(quro);
    const skilldispatch::SkillCall call = skilldispatch::describe(
        kind, success, growth != nullptr ? growth->effectVal : 0.0, growth != nullptr ? growth->effectVal2 : 0.0);
    QuroBase* target = _activeSkill.getTarget();
    QuroCell* targetCell = target != nullptr ? target->getCell() : nullptr;
    QuroMatrix::SkillResult result;
    const bool started = call.operation != nullptr && _board != nullptr
        && _board->applySkillOfKind(
            kind, quro != nullptr ? quro->quroId : 0, targetCell, [completion] { completion->completeOne(); },
            call.hasValue ? call.value : 0, success, &result);
    // The completion waits for two reports. Without an operation nothing would send the board's,
    // and the skill would never end.
    if (!started) {
        engine::log("MainWnd: skill kind %d has no board operation; its board half ends at once", kind);
        completion->completeOne();
    }
    // The skill may have ended already (both halves at once); then nothing is kept.
    if (_skillPhase == 3 && _activeSkill.getQuroData() == quro)
        keepSkillResult(_activeSkill, call.stored, result, targetCell);
    // The skill animation, whose user data post the board's steps; its end is the second half.
    playSkillAnime(quro != nullptr ? quro->quroId : 0, [completion] { completion->completeOne(); });
}

// Serves both a cancelled choice and a completed skill, so each step must cope with having nothing
// to undo.
void MainWnd::finishSkill()
{
    stopSelectableGuide();
    _activeSkill.clear();
    _skillPhase = 0;
    removeEffectByName("quro_effect");
    removeSkillEffectNodes();
    // Only a board still waiting for a target goes back to taps. Any other state is left to the
    // board.
    if (_board != nullptr && _board->getMatrixState() == QuroMatrix::SkillTarget)
        setBoardState(QuroMatrix::WaitTap);
}

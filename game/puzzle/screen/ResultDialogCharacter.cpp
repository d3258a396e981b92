// The result dialog's character, star sound and the chains that follow a clear.
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace {

using playscreen::gameData;
using playscreen::playSe;

void playJingle(int id)
{
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->playJingle(id);
}

bool highScoreUpdated()
{
    const NoticeInfo* notices = NoticeInfo::getInstance();
    return notices != nullptr && notices->hiScoreUpdated;
}

bool festRankRose()
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->isFestRankUp();
}

void postEnd()
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventname::EndResultDialogAnimation);
}

} // namespace

// The character is attached paused, and characterPlayer is set only when the named part exists; on
// an earlier exit it keeps its old value. A play count of 0 repeats the animation and 1 plays it
// once, which is what lets playChain hear the end of the first animation.
void ResultDialog::makeCharacter(const std::string& animation, bool loop, const char* part)
{
    anim::Player* character = anim::Player::create();
    if (character == nullptr || !character->setData(getDataKey()))
        return;
    // An absent animation is only logged. The character is still attached, so playChain can test
    // the later names of the chain on it.
    if (character->hasAnime(animation))
        character->play(animation, loop ? 0 : 1, 0);
    else
        engine::log("ResultDialog: no character animation %s", animation.c_str());
    character->pause();
    if (player != nullptr && player->getPart(part) != nullptr) {
        player->addChildToPart(part, character, 0);
        characterPlayer = character;
    }
}

// The order of the tests matters: dojo and craft come first, then dinner, so the general failure
// branch and its delayed end event are not reached for those modes. Only the final branch, a clear
// outside them, sets pendingChain.
void ResultDialog::initCharacter()
{
    const stageflow::ResultLook look = getLook();
    const GameData* game = gameData();
    starRank = stageflow::resultStarRank(game != nullptr ? game->getStarCount() : 0);
    if (look.dojo || look.craft) {
        if (!look.cleared) {
            playJingle(1);
            makeCharacter("result_trial/failed_wait", true, "qurogami_failed");
        } else {
            playSe(46);
            makeCharacter("result_trial/clear_wait_trial", true, "qurogami_clear");
        }
        return;
    }
    if (look.dinner) {
        if (look.cleared)
            playSe(46);
        else
            playJingle(1);
        return;
    }
    if (!look.cleared) {
        playJingle(1);
        makeCharacter(
            look.fest ? "result_qurogami_fes/failed_wait" : "result_qurogami/failed_wait", true, "qurogami_failed");
        // A failed stage has no chain whose last step could post the end event, so a one-second
        // delay posts it instead.
        CommonUtil::delayCall(
            this, [] { postEnd(); }, 1.0f);
        return;
    }
    const std::vector<std::string> chain = look.fest
        ? stageflow::festClearChain(starRank)
        : stageflow::clearChain(starRank, game != nullptr && game->isEventMode());
    // The first animation is loaded here to play once and stays paused; playChain at index 0
    // merely resumes it. The chain built later must therefore begin with the same name, and it
    // must not be empty because front() needs an element.
    makeCharacter(chain.front(), false, "qurogami_clear");
    pendingChain = look.fest ? 2 : 1;
    playSe(stageflow::resultStarSound(starRank));
}

// Each animation's end callback calls this method again with the next index. The last one loops
// and has no end, so done runs as soon as it starts. With three names, index 0 is resumed, index 1
// plays once, and index 2 loops while done is called at once.
void ResultDialog::playChain(
    std::vector<std::string> chain, size_t index, std::function<void()> done, std::function<void()> afterFirst)
{
    // Index 1 is reached when the first animation has ended or was missing. A chain of a single
    // name never gets here, so its afterFirst does not run.
    if (index == 1 && afterFirst) {
        const std::function<void()> first = std::move(afterFirst);
        afterFirst = nullptr;
        first();
    }
    if (index >= chain.size()) {
        if (done)
            done();
        return;
    }
    const bool last = index + 1 == chain.size();
    anim::Player* character = characterPlayer;
    if (character == nullptr || !character->hasAnime(chain[index])) {
        // A missing animation would never report its end: it counts as ended now.
        engine::log("ResultDialog: no character animation %s; it counts as ended", chain[index].c_str());
        if (last) {
            if (done)
                done();
            return;
        }
        playChain(std::move(chain), index + 1, std::move(done), std::move(afterFirst));
        return;
    }
    if (last) {
        character->setPlayEndCallback(nullptr);
        character->play(chain[index], 0, 0);
        if (done)
            done();
        return;
    }
    // Index 0 was already started by makeCharacter, so only later entries need a play call.
    if (index > 0)
        character->play(chain[index], 1, 0);
    // The callback holds the shared slot and not just the dialog, so it can tell whether the
    // dialog still exists before it casts and continues.
    const std::shared_ptr<BaseWnd*> alive = _alive;
    character->setPlayEndCallback([alive, chain, index, done, afterFirst](anim::Player* ended) {
        // Clearing comes before playChain because that call may install the callback for the next
        // animation, which a later clear would wipe out.
        ended->setPlayEndCallback(nullptr);
        if (*alive != nullptr)
            static_cast<ResultDialog*>(*alive)->playChain(chain, index + 1, done, afterFirst);
    });
    character->resume();
}

// The steps run strictly in turn: clear chain, high score dialog if due, then finishChain, which
// posts the end event. The buttons are locked only when that dialog is due, but finishChain
// enables them in either case.
void ResultDialog::qurogamiAnime(int rank)
{
    if (highScoreUpdated())
        setResultButtonsEnabled(false);
    const GameData* game = gameData();
    playChain(stageflow::clearChain(rank, game != nullptr && game->isEventMode()), 0,
        [this] { overtakeHighScore([this] { finishChain(true); }); });
}

// The high score dialog precedes the rank dialog, and finishChain(false) then frees the buttons
// without posting the end event.
void ResultDialog::qurogamiAnimeFest(int rank)
{
    if (festRankRose() || highScoreUpdated())
        setResultButtonsEnabled(false);
    const auto dialogs = [this] { overtakeHighScore([this] { rankUp([this] { finishChain(false); }); }); };
    // With one star or fewer the gauge starts after the chain and the dialogs wait for it. With
    // more, the gauge gets no continuation and the dialogs start with the last animation, whether
    // or not the gauge is done.
    if (rank <= 1) {
        playChain(stageflow::festClearChain(rank), 0, [this, dialogs] { festScoreupBonusGauge(dialogs); });
        return;
    }
    // From two stars on the gauge rises while the character goes on.
    playChain(stageflow::festClearChain(rank), 0, dialogs, [this] { festScoreupBonusGauge(nullptr); });
}

void ResultDialog::finishChain(bool post)
{
    setResultButtonsEnabled(true);
    if (post)
        postEnd();
}

void ResultDialog::overtakeHighScore(const std::function<void()>& then)
{
    openFeatureThen(highScoreUpdated(), "OvertakeHighScoreDialog", then);
}

void ResultDialog::rankUp(const std::function<void()>& then)
{
    openFeatureThen(festRankRose(), "FestRankUpDialog", then);
}

// The continuation runs on every path: at once when nothing is due or the dialog cannot be
// created, otherwise when the dialog closes, whatever its result code. Dropping one of these calls
// would leave the chain stuck and the buttons locked.
void ResultDialog::openFeatureThen(bool due, const char* name, const std::function<void()>& then)
{
    BaseDialog* feature = due ? stagerole::stagePlayRequests().createFeatureDialog(name, stageId) : nullptr;
    if (feature == nullptr) {
        if (due)
            engine::log("ResultDialog: %s cannot be opened; the chain goes on", name);
        if (then)
            then();
        return;
    }
    openDialogOnTop(feature, [then](EResultCode) {
        if (then)
            then();
    });
}

void ResultDialog::initFestGauge()
{
    const EventInfo* events = EventInfo::getInstance();
    const int bonus = events != nullptr ? events->scoreBonusPoint : 0;
    shownBonus = bonus;
    if (isCleared()) {
        // A cleared stage starts the gauge 480 below the current bonus so that it can rise, but
        // not under zero: a bonus of 600 starts at 120, a bonus of 300 at 0.
        shownBonus = std::max(0, bonus - 480);
        // This node draws nothing; its X position carries the gauge value, so an ordinary move
        // action can animate a number that update reads back.
        bonusTween = engine::Node::create();
        if (bonusTween != nullptr) {
            bonusTween->setPositionX(static_cast<float>(shownBonus));
            addChild(bonusTween);
        }
    }
    drawFestBonusGauge(shownBonus, false);
    scheduleUpdate();
}

void ResultDialog::drawFestBonusGauge(int value, bool effect)
{
    if (layoutPlayer == nullptr)
        return;
    if (anim::Player* gauge = layoutPlayer->getPartPlayer("set_fes_scoreup-bonus"))
        UIManager::getInstance()->setFestScoreUpBonusGauge(gauge, value, effect);
}

void ResultDialog::update(float delta)
{
    UiStageBaseDialog::update(delta);
    if (!isFest())
        return;
    const EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return;
    // While the tween node exists its position decides the value, cut to a whole number, so 119.8
    // shows as 119. Afterwards the value is worked out from the stored points, their check date
    // and the server time.
    const int value = bonusTween != nullptr
        ? std::max(0, static_cast<int>(bonusTween->getPositionX()))
        : stageflow::festBonusNow(
            events->scoreBonusPoint, events->scoreBonusPointCheckDate, ClientState::services()->getServerTime());
    if (value == shownBonus)
        return;
    shownBonus = value;
    drawFestBonusGauge(value, false);
}

// Without a tween node, as on a failed stage, the continuation runs immediately. Otherwise the
// value climbs for half a second, is drawn with the effect, and the continuation follows a second
// later.
void ResultDialog::festScoreupBonusGauge(const std::function<void()>& then)
{
    if (bonusTween == nullptr) {
        if (then)
            then();
        return;
    }
    const EventInfo* events = EventInfo::getInstance();
    const int bonus = events != nullptr ? events->scoreBonusPoint : 0;
    engine::Node* tween = bonusTween;
    tween->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Vec2(static_cast<float>(bonus), 0)),
        engine::CallFunc::create([this, bonus] {
            // Recording the value before drawing keeps update from seeing a change and redrawing
            // the gauge without the effect.
            shownBonus = bonus;
            drawFestBonusGauge(bonus, true);
        }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this, then] {
            // The pointer is dropped before RemoveSelf takes the node away, since update would
            // otherwise read a node that is gone.
            bonusTween = nullptr;
            if (then)
                then();
        }),
        engine::RemoveSelf::create(), nullptr));
}

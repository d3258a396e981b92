// The play window's short effects: the score-up bonuses and the event points at a stage clear,
// the board's clear and bonus cut-ins, the turn flags and the direction arrow.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/master/StageMast.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

using playscreen::gameData;

// The play's event data of the event-point kind (type 4), or null.
const EventData* eventPointData()
{
    const GameData* g = gameData();
    const EventInfo* events = EventInfo::getInstance();
    // An empty event id means the play belongs to no event. Callers use the null result as the
    // switch that turns the event point steps off.
    if (g == nullptr || events == nullptr || g->getEventId().empty())
        return nullptr;
    return events->getEventDataByType(g->getEventId(), 4);
}

// Score and point sums are worked out in long long and narrowed here, so a result too large for
// int stops at the limit instead of wrapping around.
int clampToInt(long long value)
{
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// Runs the clear bonuses one after another and then sends the result. Each step calls its
// continuation straight away when it has nothing to show, so a clear without bonuses reaches
// sendResultAndClose inside this very call; otherwise it happens many frames later.
void MainWnd::playClearChain(int code)
{
    // Each stage of the chain repeats the check on this pointer, because the window can go away
    // during any of the waits between them.
    std::weak_ptr<BaseWnd*> alive = _alive;
    playFestScoreUpEffect([this, alive, code] {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        playScoreUpItemEffect([this, alive, code] {
            if (alive.expired() || *alive.lock() == nullptr)
                return;
            playEventPointStageClear([this, alive, code] {
                if (alive.expired() || *alive.lock() == nullptr)
                    return;
                sendResultAndClose(code);
            });
        });
    });
}

// Answers 0 outside the festival mode and for a negative bonus, so callers can treat any value
// above 0 as an active festival.
int MainWnd::getFesScoreUpValue() const
{
    const GameData* g = gameData();
    const EventInfo* events = EventInfo::getInstance();
    if (g == nullptr || events == nullptr || g->getPlayMode() != GameData::kFestMode)
        return 0;
    return std::max(events->scoreBonusPoint, 0);
}

// Asks about the same three sources that playClearChain works through: the score-up item, the
// event points and the festival bonus.
bool MainWnd::hasClearBonus() const
{
    const GameData* g = gameData();
    return (g != nullptr && g->isScoreUpItemUsed()) || eventPointData() != nullptr || getFesScoreUpValue() > 0;
}

void MainWnd::playFestScoreUpEffect(const std::function<void()>& done)
{
    // festScoreUp turns the bonus value into a level, which names the badge and the animation, and
    // a rate in percent. Level 0 means no festival bonus, and done runs at once.
    const playend::FestScoreUp festival = playend::festScoreUp(getFesScoreUpValue());
    if (festival.level == 0) {
        if (done)
            done();
        return;
    }
    if (_header != nullptr)
        _header->playScoreUpBadgeFadeOut("badge_scoreup_fes_" + std::to_string(festival.level), false);
    char anime[64];
    std::snprintf(anime, sizeof anime, "anm_eff_scoreup_fes/eff_scoreup_fes_%d", festival.level);
    const std::string cutIn = anime;
    const int rate = festival.rate;
    CommonUtil::delayCallFrames(
        this,
        [this, cutIn, rate, done] {
            playCutIn(cutIn, [this, rate, done] {
                // The score is read when the cut-in ends, not when the step begins. The
                // multiplication is done in long long before the division, and the fraction is
                // dropped: 12,345 at a rate of 15 gives 185,175 / 100 = 1,851.
                const GameData* g = gameData();
                const int score = g != nullptr ? g->getScore() : 0;
                EventManager::dispatchAddScoreEvent(clampToInt(static_cast<long long>(score) * rate / 100), 0);
                CommonUtil::delayCall(this, done, 1.0f);
            });
        },
        10);
}

void MainWnd::playScoreUpItemEffect(const std::function<void()>& done)
{
    const GameData* g = gameData();
    const int value = g != nullptr ? g->getScoreUpItemCount() : 0;
    // Needs both the used flag and a value of at least 1. Otherwise the step passes control on
    // immediately.
    if (g == nullptr || !g->isScoreUpItemUsed() || value < 1) {
        if (done)
            done();
        return;
    }
    // The limit of 2 concerns the badge and the animation name, not the bonus. A value of 3 shows
    // the art for 2 but still adds three tenths: a score of 10,000 gains 3,000.
    const int shown = std::min(value, 2);
    if (_header != nullptr)
        _header->playScoreUpBadgeFadeOut("badge_scoreup_" + std::to_string(shown), true);
    char anime[64];
    std::snprintf(anime, sizeof anime, "anm_eff_scoreup/eff_scoreup_%d", shown);
    const std::string cutIn = anime;
    CommonUtil::delayCallFrames(
        this,
        [this, cutIn, value, done] {
            playSe(78);
            playCutIn(cutIn, [this, value, done] {
                const GameData* now = gameData();
                const long long score = now != nullptr ? now->getScore() : 0;
                // A tenth of the score per item, the fraction dropped.
                EventManager::dispatchAddScoreEvent(clampToInt(score * value / 10), 0);
                if (_header != nullptr)
                    _header->playFirstFlagByMission();
                CommonUtil::delayCall(this, done, 1.0f);
            });
        },
        10);
}

anim::Player* MainWnd::playEventPoint(const std::string& animation, int points, const std::function<void()>& done)
{
    (void)animation;
    // Without event points nothing is added and done runs before this returns, so a caller must be
    // ready for its continuation to run inside the call.
    if (eventPointData() == nullptr) {
        if (done)
            done();
        return nullptr;
    }
    GameData* g = gameData();
    // gameData() needs no null test here, because eventPointData has just returned null for a
    // missing GameData.
    const int before = g->getEventPoint();
    // The points are added before the layout is looked at, so missing art costs the picture and
    // not the points.
    g->setEventPoint(clampToInt(static_cast<long long>(before) + points));
    anim::Player* counter
        = _layoutPlayer != nullptr ? _layoutPlayer->getPartPlayer("layout_puzzle_eventpoint") : nullptr;
    // With no animation to wait for, done comes one frame later. The return value is the counter,
    // which can be non-null even though nothing was started.
    if (counter == nullptr || !counter->hasAnime(animation)) {
        if (done)
            CommonUtil::delayCallFrames(this, done, 1);
        return counter;
    }
    // The callback is in place before play starts, and done follows the end of this animation.
    counter->setPlayEndCallback([done](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        if (done)
            done();
    });
    // A hidden part's player never reaches its end; the counter shows while it counts.
    _layoutPlayer->setPartVisible("layout_puzzle_eventpoint", true);
    counter->play(animation, 1, 0);
    // The digits show the total after the addition, from the start of the animation: 40 points
    // plus 5 shows 45 at once.
    if (anim::Player* digits = counter->getPartPlayer("num_set_right_num_3digit_1"))
        CommonUtil::addNumberSprite(digits, g->getEventPoint(), 4);
    return counter;
}

// Switches the counter between its lit and dark look by playing an animation with 0 points, which
// leaves the total unchanged and redraws the digits.
void MainWnd::setEventPointActive(bool lit)
{
    playEventPoint(lit ? "anm_eff_point/eventpoint_wait" : "anm_eff_point/eventpoint_dark", 0, nullptr);
}

// Adds the clear bonus to the points collected in this play, then 30 more for a first clear. The
// first bonus is either the play's points once again or, if the event lists a boost for this
// stage, a multiple of them.
void MainWnd::playEventPointStageClear(const std::function<void()>& done)
{
    const EventData* data = eventPointData();
    const GameData* g = gameData();
    if (data == nullptr || g == nullptr) {
        if (done)
            done();
        return;
    }
    const int stageId = g->getStageId();
    // Event stages have their own clear records, so the mode decides where to look. If no record
    // source is available the stage counts as not cleared before, and the first-clear bonus is
    // given.
    bool clearedBefore = false;
    if (g->getPlayMode() == GameData::kEventMode) {
        const ClientState* state = ClientState::getInstance();
        const EventStageInfo* stages = state != nullptr ? state->getEventStageInfo() : nullptr;
        clearedBefore = stages != nullptr && stages->findClearedPlayerStage(stageId) != nullptr;
    } else if (const PlayerData* owner = PlayerInfo::getPlayerData()) {
        clearedBefore = owner->findClearedStage(stageId) != nullptr;
    }
    std::function<void()> next = done;
    // The first-clear bonus is wrapped around done, so it starts after the clear bonus has ended
    // and done comes last. For a stage cleared earlier, next is simply done.
    if (!clearedBefore)
        next = [this, done] { playEventPoint("anm_eff_point/bonus_firstclear", 30, done); };
    const int points = g->getEventPoint();
    int boost = 0;
    // The loop does not stop at a match, so if a stage is listed twice the last value counts. A
    // boost of 0 is treated the same as no entry.
    for (const auto& [eventStageId, value] : data->getDetails().extInfos)
        if (eventStageId == stageId)
            boost = value;
    if (boost != 0) {
        // The clear multiplies the play's points by the boost; a boost below 1 adds nothing.
        const long long added = boost > 1 ? static_cast<long long>(points) * (boost - 1) : 0;
        anim::Player* counter = playEventPoint("anm_eff_point/bonus_clrear_boost", clampToInt(added), next);
        // The cell naming the boost is set after the animation has started, since a new play drops
        // earlier overrides.
        if (counter != nullptr) {
            char cell[48];
            std::snprintf(cell, sizeof cell, "ui_event_puzzle_txt_clear_%d", boost);
            counter->setPartCell("ui_event_puzzle_txt_clear2", "ui_event_txt", cell);
        }
        return;
    }
    // Without a boost the points are added once more, which doubles them: 40 becomes 80, and 110
    // after a first clear.
    playEventPoint("anm_eff_point/bonus_clrear", points, next);
}

// --- the board's clear and bonus presentations ----------------------------------------------------

void MainWnd::playClearBonus(Callback callback, bool shown)
{
    // When the clear has already been shown, the bonus cut-in alone is played. Otherwise the clear
    // cut-in comes with the result sound.
    if (shown) {
        playCutIn("anm_result_bonus/bonus_qurogami_move_2", callback);
        return;
    }
    playCutIn("anm_result_clear/clear_qurogami_bonus_1", callback);
    playGameEndSound(QuroMatrix::kResultClear);
}

void MainWnd::playSuperQuroBonus(Callback callback)
{
    // The callback runs before the loop is started, so a cut-in that the callback plays is
    // followed by the loop, not the other way round. The sound below does not wait for any of this
    // and starts with the cut-in.
    playCutIn("anm_result_clear/clear_qurogami_bonus_2", [this, callback] {
        if (callback)
            callback();
        playCutInLoop("anm_result_bonus/bonus_qurogami_act");
    });
    playGameEndSound(QuroMatrix::kResultClear);
}

void MainWnd::playClearCpEffect(int count, Callback callback)
{
    char anime[48];
    std::snprintf(anime, sizeof anime, "anm_clearcp_bonus/bonus_clearcp_%d", count);
    auto* effect = anim::Player::create();
    // Everything the effect needs is checked up front. On a failure the callback still runs,
    // because the board's next step waits for it and the clear would otherwise stand still.
    if (effect == nullptr || _layoutPlayer == nullptr || _layoutPlayer->getPart("clearcp_bonus") == nullptr
        || !anim::ResourceManager::getInstance()->isDataKeyExists("ui_puzzle") || !effect->setData("ui_puzzle")
        || !effect->hasAnime(anime)) {
        engine::log("MainWnd: no clear-campaign effect \"%s\"; counted as ended", anime);
        if (callback)
            callback();
        return;
    }
    CommonUtil::attachNodeToPart(_layoutPlayer, "clearcp_bonus", effect);
    effect->setPlayEndCallback([this, callback](anim::Player* ended) {
        // The board's reward step follows; the player leaves on the next frame, outside its
        // own callback.
        ended->setPlayEndCallback(nullptr);
        CommonUtil::removeNextFrame(this, ended);
        if (callback)
            callback();
    });
    effect->play(anime, 1, 0);
}

void MainWnd::playMoveBonusLoop()
{
    // It stays under the whole move bonus until the bonus's last cut-in replaces it: played once it
    // would leave the screen at its end, as every cut-in with nothing after it does.
    playCutIn("anm_result_bonus/bonus_qurogami_loop", nullptr);
    playCutInLoop("anm_result_bonus/bonus_qurogami_loop");
}

void MainWnd::playMoveBonusComplete(Callback callback)
{
    playCutIn("anm_result_bonus/bonus_qurogami_move_1", [this, callback] {
        if (callback)
            callback();
        playCutInLoop("anm_result_bonus/bonus_qurogami_act");
    });
}

// --- turn flags and the direction arrow ----------------------------------------------------------

void MainWnd::turnFlagAuto()
{
    anim::Player* flag = getTurnFlagPlayer();
    // The turn animation and the wait that follows use opposite letters: for a nonzero
    // _fallDirection the turn is "r", while the arrow and playFooterTapiokaWait use "l".
    const std::string anime = _fallDirection != 0 ? "set_turn_auto/auto_turn_r" : "set_turn_auto/auto_turn_l";
    if (flag != nullptr && flag->hasAnime(anime))
        flag->play(anime, 1, 0);
    updateTurnArrow();
}

void MainWnd::updateTurnArrow()
{
    static const char* const kSuffix[] = { "25", "34", "43", "52", "61" };
    const GameData* g = gameData();
    const StageMast* stage = g != nullptr ? g->getRule().getStageMast() : nullptr;
    // A missing stage or a boardId outside 1 to 5 falls back to 1, which keeps the index into
    // kSuffix within its five entries.
    const int boardId = stage != nullptr && stage->boardId >= 1 && stage->boardId <= 5 ? stage->boardId : 1;
    // Board 3 with direction 0 gives "layout_arrow/arrow_r_43". The name is stored even when there
    // is no arrow node to play it.
    _turnArrow
        = std::string(_fallDirection == 0 ? "layout_arrow/arrow_r_" : "layout_arrow/arrow_l_") + kSuffix[boardId - 1];
    // The cast gives null both for a missing child and for one that is not a player, so one test
    // below covers the two cases.
    auto* arrow
        = _layoutPlayer != nullptr ? dynamic_cast<anim::Player*>(_layoutPlayer->getChildByName("arrow")) : nullptr;
    if (arrow != nullptr && arrow->hasAnime(_turnArrow))
        arrow->play(_turnArrow, 0, 0);
}

void MainWnd::turnFlagManual()
{
    // A turn is accepted while the board waits for a tap. At other times the press is dropped, not
    // kept for later.
    if (_board == nullptr || _board->getMatrixState() != QuroMatrix::WaitTap) {
        engine::log("MainWnd: the turn button waits for the board");
        return;
    }
    // The board turns first, and _fallDirection is read afterwards, so the flag and the arrow are
    // chosen from the direction as it stands after that call.
    _board->quroTurnAroundOnManual();
    anim::Player* flag = getTurnFlagPlayer();
    const std::string anime = _fallDirection != 0 ? "set_turn_switch/switch_turn_r" : "set_turn_switch/switch_turn_l";
    if (flag != nullptr && flag->hasAnime(anime)) {
        // When the switch animation ends, the waiting state is set up again, which also makes the
        // turn button anew.
        flag->setPlayEndCallback([this](anim::Player* ended) {
            ended->setPlayEndCallback(nullptr);
            playFooterTapiokaWait();
        });
        flag->play(anime, 1, 0);
    }
    updateTurnArrow();
}

void MainWnd::playFooterTapiokaWait()
{
    const GameData* g = gameData();
    // Mode 1 is the automatic flag and mode 0 the manual switch. The fallback of 2 is neither, so
    // without GameData the method does nothing.
    const int turnMode = g != nullptr ? g->getRule().getTurnMode() : 2;
    anim::Player* flag = getTurnFlagPlayer();
    if (flag == nullptr || (turnMode != 0 && turnMode != 1))
        return;
    // Removes an end callback left from a turn animation, so that it cannot fire during the wait.
    flag->setPlayEndCallback(nullptr);
    const char* side = _fallDirection != 0 ? "l" : "r";
    const std::string anime
        = std::string(turnMode == 1 ? "set_turn_auto/auto_wait_" : "set_turn_switch/switch_wait_") + side;
    if (flag->hasAnime(anime))
        flag->play(anime, 0, 0);
    else
        engine::log("MainWnd: no turn flag animation \"%s\"", anime.c_str());
    if (turnMode == 0) {
        // This method runs after every manual turn, so the previous button is taken out of the
        // list before a new one is made; otherwise old buttons would pile up there. On the first
        // run there is nothing to erase.
        buttons.erase(std::remove(buttons.begin(), buttons.end(), _turnButton), buttons.end());
        _turnButton = makeButton(flag, "button_turn_button_turn_1", [this](anim::CustomSprite*) { turnFlagManual(); });
    }
}

void MainWnd::playEventPointGet(int gimmickId, const engine::Vec2& at)
{
    // Five gimmick ids carry event points, and the distance from 910 is their worth: 911 gives 1
    // and 915 gives 5. Other ids are ignored.
    if (gimmickId < 911 || gimmickId > 915)
        return;
    (void)at;
    // The piece's flight to the counter takes 30 frames.
    std::weak_ptr<BaseWnd*> alive = _alive;
    CommonUtil::delayCallFrames(
        this,
        [this, alive, gimmickId] {
            if (alive.expired() || *alive.lock() == nullptr)
                return;
            // The points enter the total here, after the flight, so a total read within those 30
            // frames does not include them yet. Once the gain animation ends, the counter goes
            // back to its lit wait.
            playEventPoint("anm_eff_point/eventpoint_get", gimmickId - 910, [this] { setEventPointActive(true); });
        },
        30);
}

// The throw of the die and what the squares do: the request, the dice animation, the walks over
// the board, the square steps and the reward lists, one chain of continuations.
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/features/boardgame/SugorokuDialogs.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"
#include "game/features/boardgame/SugorokuListDialogs.h"
#include "game/features/boardgame/SugorokuParts.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

using sugorokuparts::kEventEnded;
using sugorokuparts::post;

// Squares past the ends of int (an answer's extreme numbers) are the nearest int, not a wrap.
int saturated(int64_t square)
{
    // The clamp sees the true sum only because callers add in 64 bits: the largest int plus a
    // throw of 4 comes back as the largest int.
    return static_cast<int>(std::clamp<int64_t>(square, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

SugorokuData* boardData()
{
    SugorokuInfo* info = SugorokuInfo::getInstance();
    return info != nullptr ? &info->getData() : nullptr;
}

// Runs the continuation when the player's animation has played once; at once when it lacks the
// animation (an animation the data does not hold would never end).
void playOnceThen(anim::Player* target, const std::string& anime, const std::function<void()>& then)
{
    if (target == nullptr || !target->hasAnime(anime)) {
        engine::log("SugorokuIndoorMapWnd: no animation %s; counted as ended", anime.c_str());
        if (then)
            then();
        return;
    }
    target->setPlayEndCallback([then](anim::Player* ended) {
        // Clearing the callback ends this lambda: the continuation is taken out first.
        const std::function<void()> next = then;
        ended->setPlayEndCallback(nullptr);
        if (next)
            next();
    });
    target->play(anime, 1, 0);
}

} // namespace

// --- the throw -----------------------------------------------------------------------------------

void SugorokuIndoorMapWnd::rollDice(int diceCommodityId)
{
    // The walk starts from this square, and data->blockId is later read as the square to end on,
    // so the start is copied before the request goes out.
    if (const SugorokuData* data = boardData())
        myIconBlockId = data->blockId;
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    auto code = std::make_shared<int>(0);
    const std::function<void()> onAnswer = guarded([this, code, diceCommodityId] { onRollAnswer(*code, diceCommodityId); });
    http->reqGetSugorokuInfo(
        [code, onAnswer](HttpData* data) {
            // No answer (no event, not in the board game): the throw ends with nothing done.
            if (data == nullptr)
                return;
            *code = data->getSystemResultCode();
            onAnswer();
        },
        2, diceCommodityId);
}

void SugorokuIndoorMapWnd::onRollAnswer(int resultCode, int diceCommodityId)
{
    if (resultCode == kEventEnded) {
        openStep(EventEndDialog::create(), "event-end notice", [this] { close(static_cast<EResultCode>(409)); });
        return;
    }
    const SugorokuData* data = boardData();
    anim::Player* holder = menuPlayer != nullptr && menuPlayer->getPart("dice_null") != nullptr ? menuPlayer : nullptr;
    // These checks stand before the lock below, so a return here leaves the window active and
    // needs no finishThrow.
    if (data == nullptr || holder == nullptr || data->diceResult < 1)
        return;
    // Locks the board for the whole chain; finishThrow is the counterpart and runs only when the
    // last continuation is reached.
    isDiceRolling = 1;
    setActive(false);
    post("event_PlusBtnDisable");
    post("event_FooterBtnDisable");
    updateDiceCount();
    playBoardSe(159);
    anim::Player* dice = anim::Player::create();
    dice->setData(getMenuDataName());
    holder->addChildToPart("dice_null", dice, 0);
    // The face is part of the animation's name: a normal die with diceResult 4 plays
    // anm_sugoroku_dice_roll_normal/dice_normal_4.
    const std::string anime = diceCommodityId == kNormalDice
        ? "anm_sugoroku_dice_roll_normal/dice_normal_" + std::to_string(data->diceResult)
        : "anm_sugoroku_dice_roll_sp/dice_sp_" + std::to_string(data->diceResult);
    // The player stays on the board until the walk has started; its end callback may not delete it.
    dice->retain();
    playOnceThen(dice, anime, guarded([this, dice] {
        // The walk is started first and the die leaves the board afterwards; release pairs with
        // the retain above and must come last, as it may delete the player.
        playMyIconMoveAndOpenRewardDialog(guarded([this] { finishThrow(); }));
        dice->removeFromParent();
        dice->release();
    }));
}

void SugorokuIndoorMapWnd::finishThrow()
{
    setActive(true);
    isDiceRolling = 0;
    post("event_PlusBtnEnable");
    post("event_FooterBtnEnable");
}

// Builds the chain from its end backwards, since each lambda copies the next one: endStep scrolls
// to the final square, stopCheck may open a stage, realign brings the icon to blockId. The walks
// and dialogs then call them one after another.
void SugorokuIndoorMapWnd::playMyIconMoveAndOpenRewardDialog(const Done& done)
{
    SugorokuData* data = boardData();
    if (data == nullptr) {
        done();
        return;
    }
    const int prev = myIconBlockId;
    int dest = saturated(static_cast<int64_t>(prev) + data->diceResult);
    // Type 9 can end the walk early: from 10 with a throw of 6 and blockId 13, dest drops from 16
    // to 13.
    if (data->blockTypeResult == 9)
        dest = std::min(dest, data->blockId);

    const Done endStep = [this, done] {
        const SugorokuData* now = boardData();
        scrollBoard(now != nullptr ? now->blockId : myIconBlockId, done, false, 20);
    };
    const Done stopCheck = [this, endStep] {
        SugorokuData* now = boardData();
        if (now == nullptr || now->stopStageId < 1) {
            endStep();
            return;
        }
        // Type 9 makes openResultRewardDialog pick the stage branch; with the old value it would
        // run the landed square's kind a second time.
        now->blockTypeResult = 9;
        openResultRewardDialog(endStep);
    };
    const Done realign = [this, endStep, stopCheck] {
        const SugorokuData* now = boardData();
        if (now == nullptr || myIconBlockId == now->blockId) {
            endStep();
            return;
        }
        // The icon's number can run past the lap while blockId starts over. Icon 27 and blockId 5
        // differ by 22, so the icon becomes 2 and walks three squares forward rather than 22 back.
        // A smaller gap, such as a retreat of 3, is left alone.
        if (static_cast<int64_t>(myIconBlockId) - now->blockId >= 20)
            myIconBlockId -= 25;
        playMyIconMove(now->blockId, stopCheck);
    };

    // Only a positive value passes the goal; an absent key (-1) is an ordinary throw.
    if (data->isPassingGoal <= 0) {
        playMyIconMove(dest, [this, realign] { openResultRewardDialog(realign); });
        return;
    }
    const int goal = lapGoalOf(prev);
    // Splits the throw at the goal. If lapGoalOf gives 25, a dest of 27 makes legs to 25 and 28,
    // and a dest of 24 makes legs to 24 and 26. The 64-bit sum keeps the added 1 from overflowing.
    const int first = std::min(dest, goal);
    const int second = saturated(static_cast<int64_t>(std::max(dest, goal)) + 1);
    const bool shortOfGoal = dest < goal;
    // With the flag up, openResultRewardDialog would open the goal list at the first stop. When
    // that stop lies before the goal, the flag is lowered so the square's own reward comes first,
    // and raised again for the second leg.
    if (shortOfGoal)
        data->isPassingGoal = 0;
    // When the first stop is the goal, the flag is still set: the goal list opens there and clears
    // it, and the second leg ends with the landed square's reward.
    playMyIconMove(first, [this, shortOfGoal, second, realign] {
        openResultRewardDialog([this, shortOfGoal, second, realign] {
            if (shortOfGoal)
                if (SugorokuData* now = boardData())
                    now->isPassingGoal = 1;
            playMyIconMove(second, [this, realign] { openResultRewardDialog(realign); });
        });
    });
}

void SugorokuIndoorMapWnd::playMyIconMove(int target, const Done& done)
{
    if (myIconPlayer == nullptr) {
        myIconBlockId = target;
        done();
        return;
    }
    const SugorokuData* data = boardData();
    myIconPlayer->play("ma_user_icon_myself_sugoroku/move_myself", 0, 0);
    setMyIconPicture();
    setIconLapCount(myIconPlayer, data != nullptr ? data->sugorokuLap : 0, true);
    const engine::Vec2 from = getSquarePosition(myIconBlockId);
    const engine::Vec2 to = getSquarePosition(target);
    // Shared end of three ways out: nothing to walk, too far to walk, and the last step of the
    // sequence. The number is set before done, because the next step reads myIconBlockId.
    const auto arrive = [this, target, to, done] {
        myIconBlockId = target;
        if (myIconPlayer != nullptr)
            myIconPlayer->setPosition(to);
        initMyIconWait();
        done();
    };
    if (from.equals(to)) {
        arrive();
        return;
    }
    // A value far past the board would build a step per number: beyond two laps the icon is placed.
    const int64_t distance = std::abs(static_cast<int64_t>(target) - myIconBlockId);
    if (distance > kMaxWalkSteps) {
        engine::log("SugorokuIndoorMapWnd: a walk of %lld squares; the icon is placed", static_cast<long long>(distance));
        arrive();
        return;
    }
    engine::Vector<engine::FiniteTimeAction*> steps;
    engine::Vec2 last = from;
    int frames = 0;
    // The loop ends on n == target, so the two numbers must differ here; equal ones share a
    // position and have already left through arrive.
    const int step = target > myIconBlockId ? 1 : -1;
    for (int n = myIconBlockId + step;; n += step) {
        const engine::Vec2 p = getSquarePosition(n);
        // A square at the same place as the last one adds no sound and no move. Four distinct
        // places make 120 frames.
        if (!p.equals(last)) {
            steps.pushBack(engine::CallFunc::create([this] { playBoardSe(6); }));
            steps.pushBack(engine::MoveTo::create(CommonUtil::framesToSeconds(30), p));
            frames += 30;
            last = p;
        }
        if (n == target)
            break;
    }
    // The scroll is given the walk's total frames, so the board moves along with the icon. It gets
    // no continuation: arrive alone carries the chain on.
    if (frames > 0)
        scrollBoard(target, nullptr, false, frames);
    steps.pushBack(engine::CallFunc::create(guarded(arrive)));
    myIconPlayer->runAction(engine::Sequence::create(steps));
}

// --- square steps --------------------------------------------------------------------------------

void SugorokuIndoorMapWnd::openResultRewardDialog(const Done& done)
{
    const SugorokuData* data = boardData();
    if (data == nullptr) {
        done();
        return;
    }
    // The order decides: a passed goal beats the square's own type, and the random type counts
    // only when blockTypeResult is 0. Then value becomes randomBlockId, so a letter is looked up
    // for that square.
    int kind = 0;
    int value = data->blockId;
    if (data->isPassingGoal > 0) {
        kind = 2;
    } else if (data->blockTypeResult != 0) {
        kind = data->blockTypeResult;
    } else {
        kind = data->randomBlockTypeResult;
        value = data->randomBlockId;
    }
    openRewardDialog(kind, value, done);
}

// Runs the step of one square kind. Each branch has to lead to done, even for an unknown kind:
// finishThrow hangs on it, and without it the window would stay locked.
void SugorokuIndoorMapWnd::openRewardDialog(int kind, int value, const Done& done)
{
    SugorokuInfo* info = SugorokuInfo::getInstance();
    SugorokuData* data = boardData();
    if (info == nullptr || data == nullptr) {
        done();
        return;
    }
    switch (kind) {
    case 1:
        openPointGetListDialog([this, done] {
            setBoardBlock(nullptr, true);
            initFriendIconWait();
            done();
        });
        return;
    case 2:
        // Cleared before the list opens, or the next openResultRewardDialog would choose the goal
        // again instead of the landed square.
        data->isPassingGoal = 0;
        updateLapReward();
        openGoalRewardDialog([this, done] {
            openSugorokuOpenSecondMapDialog([this, done] {
                setBoardBlock(guarded([this, done] {
                    initFriendIconWait();
                    done();
                }),
                    false);
            });
        });
        return;
    case 3:
    case 10:
        openRewardGetListDialog([this, done] {
            updateDiceCount();
            done();
        });
        return;
    case 4:
    case 8: {
        // The sign tells the direction: an advance of 3 is passed as 3, a retreat of 2 as -2. The
        // notice does not move the icon; realign does that after done.
        const int squares = kind == 4 ? data->advanceBlockNum : -data->retreatBlockNum;
        openStep(SugorokuDiceNormalDialog::create(squares), "advance or retreat notice", [this, done] {
            setActive(false);
            openPointGetListDialog(done);
        });
        return;
    }
    case 6:
    case 9:
        // The stop is set only after the point list has ended; without the info singleton
        // dispStageDialog gets 0.
        openPointGetListDialog([this, done] {
            SugorokuInfo* board = SugorokuInfo::getInstance();
            if (board != nullptr)
                board->setStopStage(true);
            dispStageDialog(board != nullptr ? board->getData().stopStageId : 0, done);
        });
        return;
    case 7: {
        if (ClientState* state = ClientState::getInstance()) {
            state->getPlayerInfo()->clearRollingResults();
            state->getPlayerInfo()->setSkillLane(-1);
        }
        const EventSugorokuBoardBlockMast* block = getBoardBlockMast(value);
        if (block == nullptr) {
            done();
            return;
        }
        engine::ValueMap args;
        args["letter"] = engine::Value(block->text);
        openStep(createFeatureDialog("QurokorogashiResultDialog", args), "letter", [this, done] {
            setActive(false);
            openPointGetListDialog(done);
        });
        return;
    }
    default:
        done();
        return;
    }
}

// --- reward lists --------------------------------------------------------------------------------

std::vector<SugorokuRewardData> SugorokuIndoorMapWnd::takeRewards(std::initializer_list<int> types, int& points)
{
    points = 0;
    std::vector<SugorokuRewardData> taken;
    SugorokuData* data = boardData();
    if (data == nullptr)
        return taken;
    for (SugorokuRewardData& row : data->boardRewards) {
        if (std::find(types.begin(), types.end(), row.rewardType) == types.end())
            continue;
        taken.push_back(row);
        // The minus sign marks the row as taken: type 1 becomes -1, so a later call for types 1
        // and 2 passes over it. The copy was pushed before and keeps its positive type.
        row.rewardType = -row.rewardType;
        // Only rows of commodity 7010 count as points: amounts 100 and 50 give 150, while other
        // rows are listed without adding to it.
        if (row.commodityId == 7010)
            points += row.amount;
    }
    return taken;
}

namespace {

// The list's closing step: the window stays locked; the point effect when points were taken.
void closeRewardList(SugorokuIndoorMapWnd* window, int points, const std::function<void()>& done)
{
    window->setActive(false);
    if (points < 1) {
        done();
        return;
    }
    BaseWnd* current = uirole::currentWindow().getCurrentWnd();
    engine::Node* host = current != nullptr ? static_cast<engine::Node*>(current) : window;
    anim::Player* effect = anim::Player::create();
    effect->setData(window->getMenuDataName());
    host->addChild(effect, 1000);
    effect->retain();
    // The continuation runs first and the effect is removed after it; the retain above keeps the
    // raw pointer valid even if done takes the host away.
    playOnceThen(effect, "anm_eff_sugoroku_point_get/eff_point_get", [effect, done] {
        done();
        effect->removeFromParent();
        effect->release();
    });
}

} // namespace

void SugorokuIndoorMapWnd::openPointGetListDialog(const Done& done)
{
    int points = 0;
    std::vector<SugorokuRewardData> rows = takeRewards({ 1, 2 }, points);
    if (rows.empty()) {
        done();
        return;
    }
    openStep(SugorokuPointGetListDialog::create(rows), "point list",
        [this, points, done] { closeRewardList(this, points, guarded(done)); });
}

void SugorokuIndoorMapWnd::openRewardGetListDialog(const Done& done)
{
    int points = 0;
    std::vector<SugorokuRewardData> rows = takeRewards({ 1, 2 }, points);
    const Done then = [this, done] {
        updateDiceCount();
        done();
    };
    if (rows.empty()) {
        done();
        return;
    }
    openStep(SugorokuRewardGetListDialog::create(rows), "reward list",
        [this, points, then] { closeRewardList(this, points, guarded(then)); });
}

// Unlike the two lists above, this one opens even when no row of type 6 is left, so a passed goal
// is still shown.
void SugorokuIndoorMapWnd::openGoalRewardDialog(const Done& done)
{
    int points = 0;
    std::vector<SugorokuRewardData> rows = takeRewards({ 6 }, points);
    openStep(SugorokuGoalRewardListDialog::create(rows), "goal list",
        [this, points, done] { closeRewardList(this, points, guarded(done)); });
    playBoardSe(160);
}

void SugorokuIndoorMapWnd::openSugorokuOpenSecondMapDialog(const Done& done)
{
    SugorokuInfo* info = SugorokuInfo::getInstance();
    const EventSugorokuBoardMapMast* second = info != nullptr ? info->getSecondBoardMapMast(eventId) : nullptr;
    // The notice appears only when the board is already on the second map; otherwise done follows
    // directly.
    if (second == nullptr || second->boardMapId != info->getData().boardMapId) {
        done();
        return;
    }
    openStep(SugorokuOpenSecondMapDialog::create(), "second-map notice", done);
}

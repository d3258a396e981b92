// QuroBoss's animations and its move: lift-up, the move over the board while the board refills
// under it, and the landing that knocks away what stands in its new area.
//
//   move ─> lift-up ─> moveStep(continuation) ─> continuation: 2 pending steps,
//           listener "event_BossMoveFillEnd" ─> release ┐
//           onMoved (refill, new place)                  ├─ the last release ─> landing ─> Move done
//           moveToCellPosition (0.5 s) ─> release ───────┘
#include "game/puzzle/QuroBoss.h"

#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/api/GameData.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/ui/CommonUtil.h"

#include <utility>

bool QuroBoss::initForDisplay(int bossId)
{
    if (!initWithIds(kBossGimmickId, bossId))
        return false;
    unscheduleUpdate();
    return true;
}

void QuroBoss::update(float dt)
{
    QuroBase::update(dt);
    if (!_ssPlayer || _isFlying)
        return;
    // Compared by name: asking the table would overwrite the name buffer every frame.
    if (_ssPlayer->getPlayAnimeKey() != "gi_99999_wait/boss_stop")
        return;
    GameData* game = GameData::getInstance();
    const int d = game ? game->getRule().getIdleDivisor() : 0;
    if (d <= 0)
        return;
    // A pose drawn every frame: from the presentation draws, or the frame rate would move the
    // play's later deals.
    const int v = drawMod(d);
    if (v != 1 && v != 2)
        return;
    setBodyEndCallback([this](anim::Player*) {
        playQuroAnime(0, 1, 0, -1);
        playQuroStop();
        setBodyEndCallback(nullptr);
    });
    playQuroAnime(1, 1, 0, -1);
}

void QuroBoss::popUp(Callback done)
{
    // The first stage set waits for the boss to appear.
    resetPosition();
    setBodyEndCallback([this, done](anim::Player*) {
        // Stopping replaces this callback; keep the completion beyond it.
        const Callback keep = done;
        playQuroStop();
        if (keep)
            keep();
    });
    playQuroAnime(2, 1, 0, -1);
    resetLocalZOrder();
}

const std::string& QuroBoss::getAnimeName(EAnimeType type, int&)
{
    switch (type) {
    case 0:
    case 16:
        _animeName = "gi_99999_wait/boss_stop";
        break;
    case 1:
    case 2:
        _animeName = "gi_99999_wait/boss_wait";
        break;
    case 4:
        _animeName = "gi_99999_hit/boss_hit";
        break;
    case 5:
        _animeName = "gi_99999_hit/boss_hit_loop";
        break;
    case 11:
        _animeName = "gi_99999_wait/boss_glow";
        break;
    case 25:
        _animeName = "gi_99999_move/boss_move_1";
        break;
    case 26:
        _animeName = "gi_99999_move/boss_move_2";
        break;
    case 27:
        _animeName = "gi_99999_wait/boss_dark";
        break;
    default:
        break;
    }
    return _animeName;
}

void QuroBoss::setAbpData(EAnimeType)
{
    if (_ssPlayer && _ssPlayer->getDataKey() != "gi_99999")
        _ssPlayer->setData("gi_99999");
}

void QuroBoss::changePartCell(EAnimeType)
{
    PuzzleServices* services = PuzzleServices::getInstance();
    engine::Texture2D* texture = services ? services->getBossTexture(getBossId()) : nullptr;
    if (texture && _ssPlayer)
        _ssPlayer->replaceCellMapTexture("gi_99999_dummy", texture);
}

void QuroBoss::playAnimeOnce(EAnimeType type)
{
    setBodyEndCallback(nullptr);
    playQuroAnime(type, 0, 0, -1);
    makeButton();
}

void QuroBoss::playHitLoop()
{
    if (_currentAnimeType != 5)
        playQuroAnime(5, 0, 0, -1);
}

void QuroBoss::playDamage()
{
    setBodyEndCallback([this](anim::Player*) { playQuroStop(); });
    playQuroAnime(4, 1, 0, -1);
}

void QuroBoss::move(const MoveStep& moveStep, const Callback& onMoved, const Callback& onFinished)
{
    _moveCountdown = _moveFreq;
    _lifted = true;
    setActionCallback(
        [this, onFinished] {
            _lifted = false;
            playQuroStop();
            if (onFinished)
                onFinished();
        },
        Move);
    playLiftUp([this, moveStep, onMoved] {
        auto landed = [this] { completeAction(Move); };
        auto continuation = [this, onMoved, landed] {
            setPendingMoveSteps(2);
            auto release = [this, landed] { releaseMoveStep([this, landed] { playLanding(landed); }); };
            // In place before onMoved: a refill that ends at once still releases its step.
            _eventManager.addListenerWithFlag(
                "event_BossMoveFillEnd", [release](engine::EventCustom*) { release(); }, true);
            if (onMoved)
                onMoved();
            moveToCellPosition(release);
        };
        if (moveStep)
            moveStep(continuation);
        else
            continuation();
    });
}

void QuroBoss::playLiftUp(Callback done)
{
    setBodyEndCallback([done](anim::Player*) {
        if (done)
            done();
    });
    playQuroAnime(25, 1, 0, -1);
}

void QuroBoss::moveToCellPosition(Callback done)
{
    if (!_ssPlayer) {
        if (done)
            done();
        return;
    }
    _ssPlayer->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.5f, getCellPosition()), engine::CallFunc::create([done] {
            if (done)
                done();
        }),
            nullptr));
}

void QuroBoss::playLanding(Callback done)
{
    if (done)
        setBodyEndCallback([done](anim::Player*) { done(); });
    playQuroAnime(26, 1, 0, -1);
    _landing = true;
    CommonUtil::delayCall(
        this,
        [this] {
            _landing = false;
            for (QuroCell* cell : getCellList())
                if (cell)
                    cell->playBossDeleteAll();
        },
        0.33f);
}

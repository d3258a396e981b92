// The rocket candy: five hits count it down; the fifth fires the board's line deletion.
#include "anim/Player.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/gimmicks/QuroGimmickPopcorn.h"
#include "game/puzzle/gimmicks/QuroGimmickShots.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <cstdio>
#include <utility>

// Ids 2701 to 2706 are the six directions of the board; any other id gives null, which ends
// popEffect's walk before it starts.
QuroCell* QuroGimmickRocketCandy::nextCell(const QuroCell* cell, GimmickId id)
{
    if (!cell)
        return nullptr;
    switch (id) {
    case 2701:
        return cell->getUpCell();
    case 2702:
        return cell->getUpperLeftCell();
    case 2703:
        return cell->getLowerRightCell();
    case 2704:
        return cell->getDownCell();
    case 2705:
        return cell->getLowerLeftCell();
    case 2706:
        return cell->getUpperRightCell();
    default:
        return nullptr;
    }
}

void QuroGimmickRocketCandy::addPopTarget(QuroCell* cell, QuroBase*, PopHit hit)
{
    // The launch's own entry: the rocket is its target, and holding itself would keep it alive.
    _popTargets.emplace_back(cell, nullptr, std::move(hit));
}

void QuroGimmickRocketCandy::playActiveSkillAnime(int skillType, int value, Callback done, int a, int b)
{
    // This skill plays nothing on a rocket, but done still has to run.
    if (skillType == 401) {
        callNow(done);
        return;
    }
    QuroGimmick::playActiveSkillAnime(skillType, value, std::move(done), a, b);
}

const std::string& QuroGimmickRocketCandy::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 76)
        return setAnimeName(formatName("count/down"));
    if (type == 21) {
        char name[80];
        std::snprintf(name, sizeof name, "ef_use_item_over_rocketcandy/ef_use_item_over_rocket_%d", _gimmickId - 2700);
        return setAnimeName(name);
    }
    return QuroGimmick::getAnimeName(type, loop);
}

// getMissionId is nonzero only while the count is 1, so deleteGimmick has to call this before the
// firing hit lowers the count to 0.
void QuroGimmickRocketCandy::reportDeleted()
{
    // Only the firing hit counts.
    if (getMissionId() != 0)
        QuroGimmick::reportDeleted();
}

void QuroGimmickRocketCandy::setAbpData(EAnimeType type)
{
    if (type == 21) {
        if (_ssEffect)
            _ssEffect->setData("ef_puzzle_item");
        return;
    }
    QuroGimmick::setAbpData(type);
}

void QuroGimmickRocketCandy::changePartCell(EAnimeType)
{
    if (!_ssPlayer)
        return;
    // Two parts carry the current number and the next one down: a count of 3 sets 3 and 2, a count
    // of 0 sets 0 twice.
    char cell[24];
    std::snprintf(cell, sizeof cell, "gi_num_w_%d", std::max(_launchCount, 0));
    _ssPlayer->setPartCell("gi_num_w_5", "gi_02701", cell);
    std::snprintf(cell, sizeof cell, "gi_num_w_%d", std::max(_launchCount - 1, 0));
    _ssPlayer->setPartCell("gi_num_w_4", "gi_02701", cell);
}

void QuroGimmickRocketCandy::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // Fired and not re-armed, firing, or counting down: the hit completes at once, so the count
    // never goes below 0 and a rocket in another's line never fires it back.
    if (_isLaunched || _countdownCallback) {
        callNow(callback);
        return;
    }
    if (_launchCount == 1)
        reportDeleted();
    // One step, counted at the end of whichever path below runs. The launched flag is set before
    // the callback, so code it calls already sees the rocket as fired.
    setCountdownCallback(
        [this, callback = std::move(callback)] {
            if (_launchCount < 1)
                _isLaunched = true;
            callNow(callback);
        },
        1);
    afterFrames(delay, [this] {
        playAnimeWithEndCallback(76, [this](anim::Player*) {
            setBodyEndCallback(nullptr);
            // Hits one to four take the count from 5 to 1 and go back to the idle animation. The
            // fifth finds 1, leaves 0 and goes on to the launch.
            const int before = _launchCount;
            _launchCount = std::max(_launchCount - 1, 0);
            if (before > 1) {
                playQuroStop();
                countDown();
                return;
            }
            // The stars are timed on their own, not by the end of animation 4, and no step waits
            // for them.
            afterFrames(64, [this] { popEffect(); });
            // The rocket stays on its cell: the handler only posts the mission.
            setActionCallback([this] { dispatchDeleteMission(2701, 0, 0, getBodyPosition(), true); }, Deleting);
            playAnimeWithEndCallback(4, [this](anim::Player*) {
                setBodyEndCallback(nullptr);
                completeAction(Deleting);
                // The line deletion starts 30 frames after the launch animation ends. Without a
                // prepared entry the step is counted directly, so the callback still runs.
                afterFrames(30, [this] {
                    if (_popTargets.empty()) {
                        countDown();
                        return;
                    }
                    // Taken out before pop_front destroys the entry. The rocket then retains
                    // itself until the hit reports completion, because the line deletion can
                    // change the board meanwhile.
                    PopHit hit = std::move(_popTargets.front().hit);
                    _popTargets.pop_front();
                    retain();
                    auto done = [this] {
                        countDown();
                        release();
                    };
                    if (hit)
                        hit(done);
                    else
                        done();
                });
            });
        });
    });
}

void QuroGimmickRocketCandy::popEffect()
{
    std::vector<engine::Vec2> positions;
    // Empty cells are passed over without ending the walk, which stops only where nextCell gives
    // null.
    for (QuroCell* c = nextCell(_cell, _gimmickId); c; c = nextCell(c, _gimmickId))
        if (QuroBase* top = c->getTopObject())
            positions.push_back(top->getBodyPosition());
    static const char* const kStars[] = { "gi_2701_star_b", "gi_2701_star_pi", "gi_2701_star_pu", "gi_2701_star_y" };
    for (const engine::Vec2& to : positions) {
        anim::Player* star = anim::Player::create();
        if (!star)
            continue;
        shots::setData(star, 2701);
        // The star goes when its animation ends, not when its move does.
        star->setPlayEndCallback([](anim::Player* p) {
            p->setPlayEndCallback(nullptr);
            shots::dropPlayer(p);
        });
        // One index pairs the start part with the animation: 3 starts at gi_2701_star_pu and plays
        // pop_3.
        const int index = 1 + drawMod(4);
        star->setPosition(shots::partPosition(this, kStars[index - 1]));
        addChild(star, 10);
        char name[32];
        std::snprintf(name, sizeof name, "gi_02701_pop/pop_%d", index);
        shots::playOnce(star, name, this);
        star->runAction(engine::MoveTo::create(CommonUtil::framesToSeconds(42), to));
    }
    // Lifts the rocket for the launch; initRocket puts the order back.
    changeLocalZOrder(15000);
}

void QuroGimmickRocketCandy::initRocket(Callback callback)
{
    // A rocket that has not fired keeps its count and completes at once.
    if (!_isLaunched) {
        callNow(callback);
        return;
    }
    // The state is reset before the animation plays. Hits that arrive meanwhile still complete
    // without counting, because the countdown callback set below is pending. Leftover entries go
    // too, so the next launch cannot take an old hit.
    _isLaunched = false;
    _isLaunchReady = false;
    _launchCount = 5;
    _popTargets.clear();
    setCountdownCallback(std::move(callback), 1);
    playAnimeWithEndCallback(63, [this](anim::Player*) {
        setBodyEndCallback(nullptr);
        resetLocalZOrder();
        playQuroStop();
        countDown();
    });
}

// Makers that charge with hits and throw their products, and the waffle makers.
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/api/GameData.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The source sits in a function-local static, so it is built on first use and one source serves
// every maker.
QuroGimmickMaker::TargetSource& targetSource()
{
    static QuroGimmickMaker::TargetSource source;
    return source;
}

// Frames a thrown product takes to reach its cell, and below it the frames that stand in for a
// product animation the player lacks.
constexpr int kMakerFlightFrames = 41;
constexpr int kMissingAnimeFrames = 30;

} // namespace

// The braced values need __VA_ARGS__ because the preprocessor splits macro arguments at commas
// inside braces. In each row steps must match the countDown calls of one pop: one for the maker's
// own animation plus one per product, so 5 products give 6. The drum's single product counts
// twice, once for the placing and once for the flight, which gives 3.
#define ZQ2_MAKER_CONFIG(Name, ...)                                                                                    \
    const QuroGimmickMaker::Config& Name::config() const                                                               \
    {                                                                                                                  \
        static const Config c = __VA_ARGS__;                                                                           \
        return c;                                                                                                      \
    }
// first, fullOffset, products, steps, delay, changeable, product, drawsCharacter, jelly, drum
ZQ2_MAKER_CONFIG(QuroGimmickJellyMaker, { 2501, 3, 5, 6, 25, false, 301, false, true, false })
ZQ2_MAKER_CONFIG(QuroGimmickCoffeeJellyMaker, { 2511, 3, 5, 6, 25, false, 2901, false, true, false })
ZQ2_MAKER_CONFIG(QuroGimmickMacaronMaker, { 2201, 3, 5, 6, 45, true, 201, false, false, false })
ZQ2_MAKER_CONFIG(QuroGimmickMacaronPortraitMaker, { 5190, 3, 5, 6, 45, true, 2001, true, false, false })
ZQ2_MAKER_CONFIG(QuroGimmickIceMaker, { 4701, 3, 3, 4, 45, true, 1302, false, false, false })
ZQ2_MAKER_CONFIG(QuroGimmickChocolatePortraitMaker, { 5230, 3, 3, 4, 45, true, 601, true, false, false })
ZQ2_MAKER_CONFIG(QuroGimmickCaramelMaker, { 5280, 3, 3, 4, 45, true, 1322, false, false, false })
ZQ2_MAKER_CONFIG(QuroGimmickDrumMaker, { 0, 2, 1, 3, 20, true, 0, false, false, true })
#undef ZQ2_MAKER_CONFIG

void QuroGimmickMaker::setTargetSource(TargetSource source)
{
    // An empty source is accepted: takeTarget then finds no cell, and a pop counts its steps
    // without throwing anything.
    targetSource() = std::move(source);
}

GimmickId QuroGimmickMaker::firstId() const
{
    // A first of 0 means the kind covers several id series, so the start is worked out from the
    // last two digits: 4203 % 100 - 1 is 2, and 4203 - 2 gives 4201.
    if (config().first == 0)
        return _gimmickId - (_gimmickId % 100 - 1);
    return config().first;
}

bool QuroGimmickMaker::isSelectable(QuroCell*) const
{
    return !isOnLockingFloor() && isCharging();
}

const std::string& QuroGimmickMaker::getAnimeName(EAnimeType type, int& loop)
{
    // Types 0, 1 and 16 force loop to 0, while 2 and 76 show the same animation but keep the
    // caller's loop. The types used for hits and pops, 62 and 63, go to the base class.
    switch (type) {
    case 0:
    case 1:
    case 16:
        loop = 0;
        return setAnimeName(formatName("wait/wait"));
    case 2:
    case 76:
        return setAnimeName(formatName("wait/wait"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

void QuroGimmickMaker::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // A hit while a charge or a pop still runs would replace its completion: it counts nothing.
    if (_countdownCallback || _isFull) {
        if (callback)
            callback();
        return;
    }
    _actionCount = 1;
    setCountdownCallback(std::move(callback), 1);
    afterFrames(delay, [this] {
        playAnimeWithEndCallback(62, [this](anim::Player*) {
            setBodyEndCallback(nullptr);
            // The id itself holds the charge, so a hit moves a maker from 2501 to 2502, for
            // example. Once the new id no longer counts as charging, _isFull is set and the maker
            // waits for playPop instead of returning to its idle animation.
            initGimmickBase(_gimmickId + 1);
            if (!isCharging()) {
                _isFull = true;
            } else {
                playQuroStop();
                playAnime(1, 1);
            }
            countDown();
        });
    });
}

void QuroGimmickMaker::playPop(Callback callback)
{
    // A maker that is not full, or still has a countdown running, calls back at once, so a caller
    // waiting on several makers is not held up.
    if (!_isFull || _countdownCallback) {
        if (callback)
            callback();
        return;
    }
    _isFull = false;
    // The full id is kept because the body may go back to its first id while products are still in
    // the air; their animation names and the drum's result are read from _popId.
    _popId = _gimmickId;
    _actionCount = config().steps;
    setCountdownCallback(std::move(callback), config().steps);
    playAnimeWithEndCallback(62, [this](anim::Player*) {
        playAnimeWithEndCallback(63, [this](anim::Player*) {
            setBodyEndCallback(nullptr);
            // The drum steps back two ids, such as 4103 to 4101; the other kinds return to the
            // fixed first id of their config.
            initGimmickBase(config().drum ? _gimmickId - 2 : firstId());
            playQuroStop();
            playAnime(1, 1);
            countDown();
        });
    });
    // The throw is timed from the start of the pop, alongside the body animations and not after
    // them. Either may finish first, since the callback waits for the whole step count.
    afterFrames(config().delay, [this] { throwProducts(); });
}

QuroCell* QuroGimmickMaker::takeTarget(bool changeable)
{
    // The source is tested before the call because calling an empty std::function throws. Callers
    // treat null as "no cell left for this product".
    QuroMatrix* board = _cell ? _cell->getMatrix() : nullptr;
    if (!board || !targetSource())
        return nullptr;
    return targetSource()(board, changeable);
}

void QuroGimmickMaker::throwProducts()
{
    const Config& c = config();
    if (c.drum) {
        QuroCell* target = takeTarget(true);
        if (!target) {
            // Both of the drum's product steps are counted here, as neither placeProduct nor a
            // flight will run to count them.
            countDown();
            countDown();
            return;
        }
        flyProduct(1, target, 0, true);
        return;
    }
    for (int i = 1; i <= c.products; ++i) {
        QuroCell* target = takeTarget(c.changeable);
        if (!target) {
            // A product without a target still uses up its step; otherwise the pop's callback
            // would not come.
            countDown();
            continue;
        }
        // Jelly has no flight: it is added to the cell one frame later and counts its step there.
        if (c.jelly) {
            const GimmickId product = c.product;
            CommonUtil::delayCallFrames(
                this,
                [this, target, product] {
                    target->addGimmickJelly(product, nullptr);
                    countDown();
                },
                1);
            continue;
        }
        // Drawn anew for each product, so one pop can throw different characters. It stays 0 for
        // kinds that draw none, and flyProduct then leaves the texture alone.
        int quroId = 0;
        if (c.drawsCharacter)
            if (StageInfo* stages = StageInfo::getInstance())
                quroId = stages->getRandomAppearQuroId();
        flyProduct(i, target, quroId, false);
    }
}

void QuroGimmickMaker::flyProduct(int number, QuroCell* target, int quroId, bool drumQuro)
{
    anim::Player* player = anim::Player::create();
    engine::Node* layer = getParent();
    if (!player || !layer) {
        // With no player or no parent layer the product is placed at once. The step is still
        // counted, so the total is the same as after a flight.
        placeProduct(target, quroId, drumQuro);
        countDown();
        return;
    }
    char key[32];
    std::snprintf(key, sizeof key, "gi_%05d", _popId);
    player->setData(key);
    player->setPosition(getBodyPosition());
    layer->addChild(player, 20000);
    if (quroId)
        if (PuzzleServices* services = PuzzleServices::getInstance())
            if (engine::Texture2D* texture = services->getQuroTexture(quroId, false))
                player->replaceCellMapTexture("ch_dummy", texture);

    // The step counts once the pop has ended and the product is placed, so a pop shorter than
    // the flight never drops the product, and a missing pop still ends.
    struct Flight {
        bool ended = false;
        bool placed = false;
    };
    auto flight = std::make_shared<Flight>();
    // Keeps the maker alive until this flight is over, as the callbacks below hold a bare this.
    // The matching release is the last call in finishOne, because it may free the maker.
    retain();
    auto finishOne = [this, player, flight] {
        if (!flight->ended || !flight->placed)
            return;
        // This may run inside the player's own update: it is freed after the frame.
        player->retain();
        player->removeFromParent();
        player->autorelease();
        countDown();
        release();
    };
    char name[48];
    std::snprintf(name, sizeof name, "gi_%05d_pop/pop_%d", _popId, number);
    player->setPlayEndCallback([flight, finishOne](anim::Player* p) {
        p->setPlayEndCallback(nullptr);
        flight->ended = true;
        finishOne();
    });
    if (player->hasAnime(name)) {
        player->play(name, 1, 0);
    } else {
        // Without the animation no end would be reported, so the end callback is fired by hand
        // after a fixed wait.
        player->runAction(
            engine::Sequence::create(engine::DelayTime::create(CommonUtil::framesToSeconds(kMissingAnimeFrames)),
                engine::CallFunc::create([player] { player->callPlayEndCallback(); }), nullptr));
    }
    player->runAction(engine::Sequence::create(engine::MoveTo::create(CommonUtil::framesToSeconds(kMakerFlightFrames),
                                                   getPositionFromIndex(target->getIndex())),
        engine::CallFunc::create([this, target, quroId, drumQuro, flight, finishOne] {
            placeProduct(target, quroId, drumQuro);
            flight->placed = true;
            finishOne();
        }),
        nullptr));
}

void QuroGimmickMaker::placeProduct(QuroCell* target, int quroId, bool drumQuro)
{
    if (drumQuro) {
        // The popped drum's id picks the piece: 4103 gives 10002, 4203 gives 10003, and any other
        // id 10001.
        const GimmickId quro = _popId == 4103 ? 10002 : _popId == 4203 ? 10003 : 10001;
        QuroMatrix* board = target->getMatrix();
        if (!board) {
            countDown();
            return;
        }
        board->removeQuro(target->getQuro());
        // The cell is cleared before the new piece goes in: its quro first, then a covering
        // gimmick, unless that is 101, which stays.
        if (QuroBase* cover = target->getGimmickLayer(); cover && cover->getGimmickId() != 101)
            board->removeQuro(cover);
        board->addQuro(target, quro, 0);
        // This is the drum's extra step, on top of the one flyProduct counts. The exit without a
        // board counts it too.
        countDown();
        return;
    }
    // 201 and 2001 have replace calls of their own, and only the second takes the character; the
    // other products share the general call.
    switch (config().product) {
    case 201:
        target->replaceGimmickMacaron(nullptr);
        break;
    case 2001:
        target->replaceGimmickMacaronPortrait(quroId, nullptr);
        break;
    default:
        target->replaceGimmick(config().product, nullptr, quroId, false);
        break;
    }
}

// --- waffle makers -------------------------------------------------------------------------------

const std::string& QuroGimmickWaffleMaker::getAnimeName(EAnimeType type, int& loop)
{
    switch (type) {
    case 0:
    case 1:
    case 16:
        loop = 0;
        return setAnimeName(formatName("wait/wait"));
    case 2:
    case 76:
        return setAnimeName(formatName("wait/wait"));
    case 4:
        return setAnimeName(formatName("del/del_1"));
    case 5:
        return setAnimeName(formatName("del/del_2"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

// The delay is ignored and the id does not change, so the waffle maker stays on its cell and can
// be harvested again.
void QuroGimmickWaffleMaker::deleteGimmick(Callback callback, int)
{
    if (!acceptHit(callback))
        return;
    // A second harvest while one plays would replace its completion; it completes at once.
    if (_countdownCallback) {
        if (callback)
            callback();
        return;
    }
    setCountdownCallback(std::move(callback), 1);
    // Read once, so that the mission dispatch and the remaining-count test below use the same id.
    const GimmickId counted = getCountGimmickId();
    setActionCallback(
        [this, counted] { dispatchDeleteMission(counted, getQuroId(), getBossId(), getBodyPosition(), true); },
        Deleting);
    reportDeleted();
    GameData* game = GameData::getInstance();
    const bool missionLeft = game && game->getMissionRemainCount(counted, -1) >= 1;
    // While the mission still needs at least one, type 5 (del_2) plays, otherwise type 4 (del_1).
    // Without GameData it is also type 4.
    playAnimeWithEndCallback(missionLeft ? 5 : 4, [this](anim::Player*) {
        // The Deleting action completes after the first animation, but the caller's countdown ends
        // only after animation 67, when the idle animation is running again.
        completeAction(Deleting);
        playAnimeWithEndCallback(67, [this](anim::Player*) {
            setBodyEndCallback(nullptr);
            playQuroAnime(1, 0, 0, -1);
            countDown();
        });
    });
}

// The sweets balloons and the big scone: hit, then thrown products in the post-processing.
#include "game/puzzle/gimmicks/QuroGimmickDroppers.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>
#include <utility>

namespace {

// A piece flies for 42 frames and the product is placed on frame 43, so the placing comes just
// after the landing.
constexpr int kDropperFlightFrames = 42;
constexpr int kPlaceFrames = 43;
constexpr int kLastPopPause = 15;

std::string dataKey(GimmickId id)
{
    // Pads the id to five digits: 801 becomes "gi_00801".
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "gi_%05d", id);
    return buffer;
}

// Frees a player that may be inside its own update.
void dropPlayer(anim::Player* player)
{
    // A player that already left its parent is skipped, so the end callback and the placing step
    // can both ask for the same piece to be dropped.
    if (!player->getParent())
        return;
    player->retain();
    player->removeFromParent();
    player->autorelease();
}

// A thrown piece from the gimmick's body to target, drawn above the board; the product player,
// when given, hangs on its "gi_dummy" part.
anim::Player* throwPiece(
    QuroBase* from, const std::string& key, const std::string& anime, QuroCell* target, anim::Player* product)
{
    // Returns null when there is no target, board or player; callers must go on without a piece,
    // since the product is placed all the same.
    QuroMatrix* board = target ? target->getMatrix() : nullptr;
    anim::Player* piece = anim::Player::create();
    if (!piece || !board)
        return nullptr;
    piece->setData(key);
    piece->setPosition(from->getBodyPosition());
    board->addChild(piece, 20000);
    // The piece removes itself when its animation ends, which may come before the placing step.
    // Whoever needs the pointer later has to retain it.
    piece->setPlayEndCallback([](anim::Player* p) {
        p->setPlayEndCallback(nullptr);
        dropPlayer(p);
    });
    if (piece->hasAnime(anime))
        piece->play(anime, 1, 0);
    if (product) {
        if (anim::CustomSprite* part = piece->hidePartImageAndGetPart("gi_dummy"))
            part->addChild(product);
    }
    piece->runAction(engine::MoveTo::create(
        CommonUtil::framesToSeconds(kDropperFlightFrames), getPositionFromIndex(target->getIndex())));
    return piece;
}

anim::Player* productPlayer(GimmickId product)
{
    anim::Player* player = anim::Player::create();
    if (!player)
        return nullptr;
    const std::string key = dataKey(product);
    player->setData(key);
    const std::string anime = key + "_wait/wait";
    if (player->hasAnime(anime))
        player->play(anime, 1, 0);
    return player;
}

} // namespace

// --- sweets balloon ------------------------------------------------------------------------------

const std::string& QuroGimmickSweetsBalloon::getAnimeName(EAnimeType type, int& loop)
{
    // Types 0 and 1 share one wait animation, with loop set to 0; other types keep the base
    // naming.
    if (type == 0 || type == 1) {
        loop = 0;
        return setAnimeName(formatName("wait/wait"));
    }
    return QuroGimmick::getAnimeName(type, loop);
}

bool QuroGimmickSweetsBalloon::isTutorialCell(const QuroCell* cell)
{
    static const QuroCellIndex kept[]
        = { { 1, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 2, 1 }, { 2, 2 }, { 2, 3 } };
    for (const QuroCellIndex& index : kept)
        if (cell->getLeftIndex() == index.leftIndex && cell->getRightIndex() == index.rightIndex)
            return true;
    return false;
}

// A 5202 steps down to 5201 and stays on the board; a 5201 is marked for its last pop. Both only
// set _popLevel here, and playPop does the throwing.
void QuroGimmickSweetsBalloon::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    if (_gimmickId == 5202) {
        if (_ssPlayer) {
            // With a delay of 5 the rise starts after 15 frames and lasts 19, so it ends at frame
            // 34. A negative delay counts as 0.
            const float wait = CommonUtil::framesToSeconds(std::max(delay, 0) + 10);
            // Drawn 49 points below its cell as a large object, it rises to its top cell.
            _ssPlayer->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                engine::MoveBy::create(CommonUtil::framesToSeconds(19), engine::Vec2(0.0f, 49.0f)), nullptr));
        }
        _popLevel = 1;
        // The step down to the small balloon is no deletion: no mission report.
        changeGimmick(5201, _quroId, delay, [this, callback = std::move(callback)] {
            // The rise is stopped before the position is reset, or a move still running would
            // carry the body on from its new place.
            if (_ssPlayer)
                _ssPlayer->stopAllActions();
            resetPosition();
            // The large balloon also sits in the three cells below its own. They are freed for the
            // small one, but only where the layer still holds this object, so a newer gimmick
            // there is kept.
            if (_cell)
                for (QuroCell* c : { _cell->getDownCell(), _cell->getLowerLeftCell(), _cell->getLowerRightCell() })
                    if (c && c->getGimmickLayer() == this)
                        c->setGimmick(nullptr);
            if (callback)
                callback();
        });
        return;
    }
    // The caller waits for one count, which comes delay + 1 frames from now. The deletion itself
    // stays open until playPop completes it, so the balloon is still there to throw.
    setCountdownCallback(std::move(callback), 1);
    startDeleting([this] {
        dispatchDeleteMission(_gimmickId, getQuroId(), getBossId(), getBodyPosition(), true);
        if (_ssPlayer)
            _ssPlayer->setVisible(false);
        detachFromCell();
        countDown();
    });
    afterFrames(delay + 1, [this] {
        // Marked before the count, so a callback that checks isPopPending already sees the pop.
        _popLevel = 2;
        countDown();
    });
}

void QuroGimmickSweetsBalloon::playPop(Callback callback)
{
    const int level = _popLevel;
    if (level < 1) {
        callNow(callback);
        return;
    }
    // The level is taken before anything starts, so a second call during the throw just answers
    // its callback.
    _popLevel = 0;
    QuroMatrix* board = _cell ? _cell->getMatrix() : dynamic_cast<QuroMatrix*>(getParent());
    retain();
    // Five counts finish the pop: one for the body and one for each of the four products. Each
    // path below must count exactly once; with two targets found, the body gives one, the missing
    // targets two and the placed products two.
    setCountdownCallback(
        [this, level, callback = std::move(callback)] {
            if (level == 2)
                completeAction(Deleting);
            callNow(callback);
            // Only the last pop removes the node. After level 1 the small balloon lives on in its
            // cell.
            if (level == 2)
                removeFromParent();
            autorelease();
        },
        5);
    if (level == 2)
        playAnimeWithEndCallback(4, [this](anim::Player*) {
            setBodyEndCallback(nullptr);
            countDown();
        });
    else
        countDown();
    // The product order is fixed, and product i flies with animation pop_i.
    static const GimmickId kProducts[] = { 5120, 801, 1322, 3402 };
    // After the step down the object is already 5201, yet this pop uses the art of 5202, so the
    // key comes from the level and not from _gimmickId.
    const std::string key = dataKey(level == 1 ? 5202 : 5201);
    const bool tutorial = PuzzleServices::tutorialPlaying();
    for (int i = 1; i <= 4; ++i) {
        QuroCell* target = board ? board->takeChangeableCell(nullptr) : nullptr;
        // Cells that the tutorial keeps free are passed over until another one turns up or the
        // board has none left.
        while (target && tutorial && isTutorialCell(target))
            target = board->takeChangeableCell(nullptr);
        if (!target) {
            countDown();
            continue;
        }
        const GimmickId product = kProducts[i - 1];
        char anime[48];
        std::snprintf(anime, sizeof anime, "%s_pop/pop_%d", key.c_str(), i);
        const std::string name = anime;
        // In the last pop the throw waits 15 frames, so the product is placed at frame 58; after
        // level 1 it is placed at frame 43.
        afterFrames(level == 2 ? kLastPopPause : 0, [this, key, name, target, product] {
            anim::Player* piece = throwPiece(this, key, name, target, productPlayer(product));
            // Keeps the pointer valid for the placing step, even if the end callback has removed
            // the piece by then. The release there balances it.
            if (piece)
                piece->retain();
            afterFrames(kPlaceFrames, [this, piece, target, product] {
                if (piece) {
                    dropPlayer(piece);
                    piece->release();
                }
                // The count waits until the new gimmick reports that it is in place, so the
                // callback of playPop comes after the last product.
                target->replaceGimmick(
                    product, [this] { countDown(); }, 0, true);
            });
        });
    }
}

// --- big scone -----------------------------------------------------------------------------------

bool QuroGimmickSconeBig::isSelectable(QuroCell*) const
{
    // On a locking floor the scone can be chosen only if that floor is 4401 or 5270.
    if (!isOnLockingFloor())
        return true;
    const GimmickId floor = _cell->getFloorGimmick()->getGimmickId();
    return floor == 4401 || floor == 5270;
}

void QuroGimmickSconeBig::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // The caller is answered after delay + 1 frames, while the mission report and the leaving of
    // the cell wait until playPop completes the deletion.
    setCountdownCallback(std::move(callback), 1);
    startDeleting([this] {
        dispatchDeleteMission(_gimmickId, getQuroId(), getBossId(), getBodyPosition(), true);
        if (_ssPlayer)
            _ssPlayer->setVisible(false);
        detachFromCell();
        countDown();
    });
    afterFrames(delay + 1, [this] {
        _isPopReady = true;
        countDown();
    });
}

void QuroGimmickSconeBig::playPop(Callback callback)
{
    if (!_isPopReady) {
        callNow(callback);
        return;
    }
    _isPopReady = false;
    QuroMatrix* board = _cell ? _cell->getMatrix() : dynamic_cast<QuroMatrix*>(getParent());
    retain();
    // Three counts: the body animation and two small scones. A throw without a target counts at
    // once, so a full board still ends the pop.
    setCountdownCallback(
        [this, callback = std::move(callback)] {
            completeAction(Deleting);
            // The callback runs before the node leaves its parent, and the retain above keeps the
            // object alive through both.
            callNow(callback);
            removeFromParent();
            autorelease();
        },
        3);
    playAnimeWithEndCallback(4, [this](anim::Player*) {
        setBodyEndCallback(nullptr);
        countDown();
    });
    const std::string key = dataKey(3902);
    for (int i = 1; i <= 2; ++i) {
        QuroCell* target = board ? board->takeChangeableCell(nullptr) : nullptr;
        if (!target) {
            countDown();
            continue;
        }
        char anime[48];
        std::snprintf(anime, sizeof anime, "gi_03902_pop/pop_%d", i);
        const std::string name = anime;
        afterFrames(kLastPopPause, [this, key, name, target] {
            anim::Player* piece = throwPiece(this, key, name, target, nullptr);
            if (piece)
                piece->retain();
            afterFrames(kPlaceFrames, [this, piece, target] {
                if (piece) {
                    dropPlayer(piece);
                    piece->release();
                }
                // This call gets no callback, so the count follows directly, unlike the balloon,
                // which counts when its product reports back.
                target->replaceGimmickSconeSmall(nullptr);
                countDown();
            });
        });
    }
}

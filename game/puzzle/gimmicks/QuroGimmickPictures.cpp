// Character portraits, cookie plates and bubble gum.
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/master/StageSetMast.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Results longer than 95 characters are cut off without notice, here and in formatNumber.
std::string format(const char* pattern, const char* text)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, text);
    return buffer;
}

std::string formatNumber(const char* pattern, int number)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

// Null when the services are not up; callers then leave the existing art in place.
engine::Texture2D* characterTexture(int quroId)
{
    PuzzleServices* services = PuzzleServices::getInstance();
    return services ? services->getQuroTexture(quroId, false) : nullptr;
}

} // namespace

// --- portraits -----------------------------------------------------------------------------------

bool QuroGimmickPortrait::initWithQuroId(GimmickId id, int quroId, int extra)
{
    // Cells and makers pass the character as the value.
    return QuroGimmick::initWithQuroId(id, quroId != 0 ? quroId : extra, extra);
}

const char* QuroGimmickPortrait::pictureSide(EAnimeType type)
{
    const bool left = PuzzleServices::turnDirection() != 0;
    // Type 12 shows the side opposite to the other types: with turn direction 0 it gives "l" and
    // the others "r", and with any other value the two swap.
    return (type == 12) != left ? "l" : "r";
}

void QuroGimmickPortrait::changePartCell(EAnimeType type)
{
    showCharacterPicture();
    if (!_ssPlayer)
        return;
    const std::string cell = format(pictureCell(), pictureSide(type));
    for (const char* part : pictureParts())
        if (_ssPlayer->indexOfPart(part) >= 0)
            _ssPlayer->setPartCell(part, "ch_dummy", cell);
}

void QuroGimmickPortraitChange::setStageSetData(const StageSetMast* row)
{
    if (row)
        _appearIndex = row->quroIndex;
}

// Changes the character in the middle of animation 65: the old picture stays until swapDelay
// frames have passed, then the new one is put on while the animation runs. The callback fires at
// the end of the animation, after the return to type 0.
void QuroGimmickPortraitChange::changeQuro(int quroId, Callback callback)
{
    _pendingQuroId = quroId;
    setBodyEndCallback([this, callback](anim::Player*) {
        setBodyEndCallback(nullptr);
        playQuroAnime(0, 1, 0, -1);
        if (callback)
            callback();
    });
    playQuroAnime(65, 1, 0, -1);
    afterFrames(swapDelay(), [this] {
        // -1 means nothing is pending. When two changes overlap, the first timer takes the newest
        // character and the second finds -1, so the character is not overwritten.
        if (_pendingQuroId != -1) {
            _quroId = _pendingQuroId;
            _pendingQuroId = -1;
        }
        changePartCell(65);
    });
}

bool QuroGimmickJellyPortrait::initWithQuroId(GimmickId id, int quroId, int extra)
{
    // As with the portraits, extra supplies the character only when quroId is 0: (0, 5) gives 5,
    // (3, 5) gives 3.
    return QuroGimmick::initWithQuroId(id, quroId != 0 ? quroId : extra, extra);
}

bool QuroGimmickJellyPortrait::isSelectable(QuroCell* deleteFrom) const
{
    const QuroBase* quro = _cell ? _cell->getQuro() : nullptr;
    // When the deletion starts from this very cell, special quros are judged by their own rule:
    // 40002 and 40003 must carry this character, 40001 is accepted with any. Other ids, and
    // deletions from elsewhere, need a normal quro of this character. An empty cell is never
    // selectable.
    if (deleteFrom && deleteFrom == _cell && quro) {
        const GimmickId id = quro->getGimmickId();
        if (id == 40002 || id == 40003)
            return quro->isQuroId(_quroId);
        if (id == 40001)
            return true;
    }
    return quro && quro->isNormalQuro(_quroId);
}

const std::string& QuroGimmickJellyPortrait::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 0 || type == 1 || type == 16 || type == 76) {
        const QuroBase* quro = _cell ? _cell->getQuro() : nullptr;
        // The waiting animation depends on the quro lying in the cell at the time of the call, so
        // it has to be requested again when that quro changes. Only the matching variant forces
        // the loop count to 0.
        if (quro && quro->isNormalQuro(_quroId)) {
            loop = 0;
            return setAnimeName(formatName("wait/wait_match"));
        }
        return setAnimeName(formatName("wait/wait"));
    }
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickJellyPortrait::changePartCell(EAnimeType type)
{
    const std::string cell = format("ch_item_rainbow_0000_%s", QuroGimmickPortrait::pictureSide(type));
    engine::Texture2D* texture = characterTexture(_quroId);
    auto dress = [&](anim::Player* player) {
        if (texture)
            player->replaceCellMapTexture("ch_dummy", texture);
        // The part name is fixed with its "_r" ending; the side shown comes from the cell name put
        // into it.
        if (player->indexOfPart("ch_item_rainbow_0000_r") >= 0)
            player->setPartCell("ch_item_rainbow_0000_r", "ch_dummy", cell);
    };
    if (_ssPlayer) {
        if (_ssPlayer->indexOfPart("ch_dummy") >= 0)
            _ssPlayer->hidePartImage("ch_dummy");
        dress(_ssPlayer);
    }
    // Without an upper player the body shows everything. With one, the body gives up its picture
    // parts, and the upper player hides the parts that stay with the body and is dressed the same
    // way.
    if (!_ssUpper)
        return;
    hideParts(_ssPlayer, { "ch_dummy", "gi_01201_1", "gi_01201_portrait", "ch_item_rainbow_0000_r", "gi_01201_glow" });
    hideParts(_ssUpper, { "gi_01201_2", "ch_dummy" });
    dress(_ssUpper);
}

// --- cookie plates -------------------------------------------------------------------------------

const QuroGimmickCookie::Names& QuroGimmickCookie::names() const
{
    // The table is filled by position, so a field added to Names needs its value at the same place
    // here and in the portrait table below. Each pair at the end is a part followed by the
    // animation played in it. It is built once and shared by all plates of the class.
    static const Names n = { 15, "gi_01101_del_null/all_null", "gi_01101_del_base_hit_1", "gi_01101_del_cover_hit_1",
        "gi_01101_cookie_%02d_hit_1", "gi_01101_cookie_%02d_stop_1", "cookie_num_15", "", "gi_01101_cookie/%02d_del",
        { "gi_01101_del_base_del_2", "gi_01101_del_base/del_2" },
        { "gi_01101_del_cover_del_2", "gi_01101_del_cover/del_2" },
        { "gi_01101_del_base_del_1", "gi_01101_del_base/del_1" },
        { "gi_01101_del_cover_del_1", "gi_01101_del_cover/del_1" } };
    return n;
}

const QuroGimmickCookie::Names& QuroGimmickCookiePortrait::names() const
{
    // The part names join with a colon where the table above uses an underscore, so one table
    // cannot be derived from the other by changing the number.
    static const Names n = { 10, "gi_02301_del_null/all_null", "gi_02301_del_base:hit_1", "gi_02301_del_cover:hit_1",
        "gi_02301_cookie:%02d_hit_1", "gi_02301_cookie:%02d_stop_1", "cookie_num", "gi_02301",
        "gi_02301_cookie/%02d_del", { "gi_02301_del_base:del_2", "gi_02301_del_base/del_2" },
        { "gi_02301_del_cover:del_2", "gi_02301_del_cover/del_2" },
        { "gi_02301_del_base:del_1", "gi_02301_del_base/del_1" },
        { "gi_02301_del_cover:del_1", "gi_02301_del_cover/del_1" } };
    return n;
}

std::string QuroGimmickCookie::eatingDataKey() const
{
    // The body's data set, as the plate's own animations choose it.
    return _ssPlayer ? _ssPlayer->getDataKey() : formatNumber("gi_%05d", _gimmickId);
}

const std::string& QuroGimmickCookie::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 4)
        return setAnimeName(names().deleteAnime);
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickCookie::playDamage(int damage, int delayFrames, QuroCell*)
{
    // Damage during a reaction or while the plate is still appearing is dropped, not saved for
    // later.
    if (isReacting() || hasActionCallback(Appear))
        return;
    // The last cookie is the deletion's: a damage never eats it.
    const int count = std::min(damage, getRemaining() - 1);
    // With 2 cookies left, damage 3 eats 1; with 1 left nothing is eaten here.
    if (count <= 0)
        return;
    playDeleteCookie(count, delayFrames, [this](anim::Player*) { playQuroStop(); });
}

void QuroGimmickCookie::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // Registered before any animation starts, because the end callbacks below finish through
    // deleteActionCallback.
    setActionCallback(
        [this, callback] {
            dispatchDeleteMission(_gimmickId, getQuroId(), getBossId(), getBodyPosition(), true);
            // Holds the plate alive through the detach, the caller's callback and the removal,
            // each of which may drop a reference.
            retain();
            detachFromCell();
            if (callback)
                callback();
            removeFromParent();
            // Freed after the frame: this may run inside the body player's own update.
            autorelease();
        },
        Deleting);
    reportDeleted();
    playDeleteSE(_gimmickId, delay, 3);
    const int remaining = getRemaining();
    if (remaining > 0) {
        // All cookies left are eaten in one run, and the last of them also breaks the plate.
        playDeleteCookie(remaining, delay, [this](anim::Player* player) {
            setBodyEndCallback(nullptr);
            deleteActionCallback(player);
        });
        return;
    }
    // Nothing left to eat: the delete animation still plays and completes.
    afterFrames(delay, [this] {
        playAnimeWithEndCallback(4, [this](anim::Player* player) {
            setBodyEndCallback(nullptr);
            deleteActionCallback(player);
        });
    });
}

// Queues one step for each cookie: the first starts animation 4 and attaches the end callback, the
// rest follow at intervals of 3 frames. The counters drop at once, ahead of what is seen.
void QuroGimmickCookie::playDeleteCookie(int count, int delay, const std::function<void(anim::Player*)>& endCallback)
{
    stopAllActions();
    setBodyEndCallback(nullptr);
    if (getCurrentAnimeType() != 4)
        playQuroAnime(0, 1, 0, -1);
    const int n = names().count;
    const int remaining = getRemaining();
    engine::Vector<engine::FiniteTimeAction*> steps;
    if (delay > 0)
        steps.pushBack(engine::DelayTime::create(CommonUtil::framesToSeconds(delay)));
    for (int i = 0; i < count; ++i) {
        // Cookies are eaten in rising number, so the next is the one after those already gone:
        // with 15 in all and 4 left, a count of 2 gives 12 and 13. When count equals the number
        // left, the last is always the highest.
        const int number = n + i - remaining + 1;
        if (i == 0) {
            steps.pushBack(engine::CallFunc::create([this, number, endCallback] {
                setBodyEndCallback(endCallback);
                // Must come before the cookie step, which does nothing unless the body is in
                // animation 4.
                playQuroAnime(4, 1, 0, -1);
                playDeleteCookie(number);
            }));
        } else {
            steps.pushBack(engine::DelayTime::create(CommonUtil::framesToSeconds(3)));
            steps.pushBack(engine::CallFunc::create([this, number] { playDeleteCookie(number); }));
        }
    }
    // Changed only after the numbers are worked out from the old value. The queued steps run later
    // and see the reduced count.
    setHitLimit(std::max(0, remaining - count));
    _hitCount = std::max(0, _hitCount - count);
    // With no delay and no cookies there is nothing to run, so no empty sequence is built.
    if (!steps.empty())
        runAction(engine::Sequence::create(steps));
}

void QuroGimmickCookie::playPair(anim::Player* body, const char* part, const char* anime)
{
    const int frames = body->getAnimeMaxFrame(anime);
    body->setPartVisible(part, 1);
    // The last frame is clamped to 0, so an animation without frames does not give a negative
    // section end.
    body->playPartSection(part, anime, 0, std::max(0, frames - 1), 1, false, false);
}

void QuroGimmickCookie::playDeleteCookie(int number)
{
    // A step still queued when the body has moved on to another animation is dropped, and its
    // cookie is not recorded as eaten.
    if (getCurrentAnimeType() != 4)
        return;
    const Names& n = names();
    _eaten.push_back(number);
    engine::Node* parent = getParent();
    const engine::Vec2 body = getBodyPosition();
    if (parent) {
        // The eaten cookie is a player of its own on the parent, so it goes on playing when the
        // plate is removed. It removes itself at the end.
        if (anim::Player* eater = anim::Player::create()) {
            eater->setData(eatingDataKey());
            engine::Vec2 offset;
            anim::PartStateInfo state;
            // The cookie starts at its place on the plate as the body has it in the current frame;
            // if the part is missing, it starts at the body's position.
            if (_ssPlayer && _ssPlayer->getPartState(state, formatNumber("cookie_set_%d", number)))
                offset = engine::Vec2(state.x, state.y);
            // Plates lower on the board draw in front: y 100 gives order 14900, y 200 gives 14800.
            parent->addChild(eater, static_cast<int>(15000 - body.y));
            eater->setPosition(body + offset);
            eater->setPlayEndCallback([](anim::Player* p) {
                p->setPlayEndCallback(nullptr);
                // Out of its own update first; freed after the frame.
                p->retain();
                p->removeFromParent();
                p->autorelease();
            });
            // Only the highest-numbered cookie carries the character picture.
            if (number == n.count)
                dressEatingPlayer(eater);
            const std::string anime = formatNumber(n.eatingAnime, number);
            if (eater->hasAnime(anime)) {
                eater->play(anime, 1, 0);
            } else {
                // A missing eating animation would stay on the board for good.
                eater->runAction(engine::Sequence::create(
                    engine::DelayTime::create(CommonUtil::framesToSeconds(30)), engine::RemoveSelf::create(), nullptr));
            }
        }
    }
    if (!_ssPlayer)
        return;
    // The last cookie breaks the plate: the hit parts of base and cover are hidden and their
    // deletion parts play instead, in one version while the mission still wants this gimmick and
    // in another when it does not or a tutorial runs.
    if (number == n.count) {
        changeLocalZOrder(15000);
        _ssPlayer->setPartVisible(n.baseHit, 0);
        _ssPlayer->setPartVisible(n.coverHit, 0);
        const bool unfinished = !PuzzleServices::tutorialPlaying() && isMissionTarget(_gimmickId, getQuroId());
        playPair(_ssPlayer, unfinished ? n.breakBase[0] : n.plainBase[0], unfinished ? n.breakBase[1] : n.plainBase[1]);
        playPair(
            _ssPlayer, unfinished ? n.breakCover[0] : n.plainCover[0], unfinished ? n.breakCover[1] : n.plainCover[1]);
        playDeleteSE(0, 3);
        return;
    }
    // The counter sits inside the cover's own player while animation 4 runs, and shows what is
    // left after this cookie: number 12 of 15 gives cookie_num_03.
    if (anim::Player* cover = _ssPlayer->getPartPlayer(n.coverHit))
        cover->setPartCell(n.countPart, n.countCellMap, formatNumber("cookie_num_%02d", n.count - number));
}

void QuroGimmickCookie::changePartCell(EAnimeType type)
{
    if (!_ssPlayer)
        return;
    const Names& n = names();
    const int remaining = getRemaining();
    if (type == 4) {
        _ssPlayer->setPartVisible(n.baseHit, 1);
        _ssPlayer->setPartVisible(n.coverHit, 1);
        _ssPlayer->replayPartPlayer(n.baseHit, 0);
        _ssPlayer->replayPartPlayer(n.coverHit, 0);
        // The cookies still on the plate are the highest numbers: with 10 in all and 3 left these
        // are 8, 9 and 10. The other branch hides the rest, here 1 to 7.
        for (int number = n.count - remaining + 1; number <= n.count; ++number) {
            const std::string part = formatNumber(n.cookieHit, number);
            _ssPlayer->setPartVisible(part, 1);
            _ssPlayer->replayPartPlayer(part, 1);
        }
    } else {
        for (int number = 1; number <= n.count - remaining; ++number)
            _ssPlayer->setPartVisible(formatNumber(n.cookieStop, number), 0);
        // A plate that is not in a cell shows no counter.
        if (_cell) {
            _ssPlayer->setPartCell(n.countPart, n.countCellMap, formatNumber("cookie_num_%02d", remaining));
        } else {
            _ssPlayer->setPartVisible("cookie_num_base", 0);
            _ssPlayer->setPartVisible(n.countPart, 0);
        }
    }
    dressPicture();
}

void QuroGimmickCookiePortrait::dressEatingPlayer(anim::Player* player)
{
    if (engine::Texture2D* texture = characterTexture(_quroId))
        player->replaceCellMapTexture("ch_dummy", texture);
}

void QuroGimmickCookiePortrait::dressPicture()
{
    engine::Texture2D* texture = characterTexture(_quroId);
    if (!texture || !_ssPlayer)
        return;
    // The last cookie of this plate is number 10, and its picture has to be replaced in each pose
    // because each is a separate part player. Poses absent from the current animation are skipped.
    for (const char* part : { "gi_02301_cookie:10_hit_1", "gi_02301_cookie:10_stop_1", "gi_02301_cookie:10_del_1" })
        if (anim::Player* child = _ssPlayer->getPartPlayer(part))
            child->replaceCellMapTexture("ch_dummy", texture);
}

// --- bubble gum ----------------------------------------------------------------------------------

const std::string& QuroGimmickBubbleGum::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 0 || type == 1) {
        loop = 0;
        return setAnimeName(formatName("wait/wait"));
    }
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickBubbleGum::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // Only 3002 shrinks to 3001 when hit; the other ids are deleted from the cell in the usual
    // way.
    if (_gimmickId != 3002) {
        deleteFromCell(std::move(callback), delay, false, 3);
        return;
    }
    // The three cells the large gum covered, before the change makes it a one-cell object.
    std::vector<QuroCell*> covered = getCellList(_cell);
    if (_ssPlayer) {
        engine::Vector<engine::FiniteTimeAction*> steps;
        if (delay > 0)
            steps.pushBack(engine::DelayTime::create(CommonUtil::framesToSeconds(delay)));
        steps.pushBack(engine::DelayTime::create(CommonUtil::framesToSeconds(10)));
        // The body rises 49 units over 19 frames, starting 10 frames after the delay.
        steps.pushBack(engine::MoveBy::create(CommonUtil::framesToSeconds(19), engine::Vec2(0.0f, 49.0f)));
        _ssPlayer->runAction(engine::Sequence::create(steps));
    }
    changeGimmick(3001, _quroId, delay, [this, covered, callback] {
        // Stopped before the reset, or a rise still running would push the new body away from its
        // place.
        if (_ssPlayer)
            _ssPlayer->stopAllActions();
        resetPosition();
        // Starts at 1 because the small gum keeps the first cell. The list was copied beforehand,
        // as the changed gimmick would no longer report the other cells, and clearing them frees
        // them for other pieces before the callback runs.
        for (std::size_t i = 1; i < covered.size(); ++i)
            if (covered[i])
                covered[i]->clearSlotOf(this);
        if (callback)
            callback();
    });
}

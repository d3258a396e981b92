/*
 * Runs a gimmick whose sweets are taken one at a time by neighbouring groups of the matching
 * character. The neighbour test notes which character matched, pickSlot turns that into a slot,
 * and playDeleteParfait removes the sweet in timed steps; deletion uses the same steps with a
 * negative slot. Slot states hold -1 for an empty slot and decide which parts are shown. The hit
 * counters drop as soon as a hit starts, the slot state only when its sweet disappears. Ids 3201
 * to 3204 differ in their number of sweets but share the names and art of 3201.
 */
#include "game/puzzle/gimmicks/QuroGimmickParfait.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/core/CCRandom.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

namespace {

const char* const kFrameHitParts[]
    = { "gi_03201_del_base_hit_1", "gi_03201_del_cover_hit_1", "gi_03201_del_cover2_hit_1" };
const char* const kPlainDeleteParts[]
    = { "gi_03201_del_base_del_1", "gi_03201_del_cover_del_1", "gi_03201_del_cover2_del_1" };
const char* const kMissionDeleteParts[]
    = { "gi_03201_del_base_del_2", "gi_03201_del_cover_del_2", "gi_03201_del_cover2_del_2" };

// Slots count from 0 but the part names from 1: slot 2 with "hit" gives
// gi_03201_sweets_sweets3_hit_1.
std::string sweetPart(int slot, const char* pose)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "gi_03201_sweets_sweets%d_%s_1", slot + 1, pose);
    return buffer;
}

void playGimmickSound(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playGimmickSe(id, 0, false);
}

// The first n of a Fisher-Yates shuffle with the draws written out, so that one seed gives one
// order everywhere.
template <class T> void shuffleWith(std::vector<T>& items, std::uint32_t seed)
{
    std::mt19937 engine(seed);
    // Draws stop at i = 2, so three items take two draws and a list of one or none takes no draw.
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::size_t j = engine() % i;
        std::swap(items[i - 1], items[j]);
    }
}

} // namespace

bool QuroGimmickParfaitPortrait::initWithQuroId(GimmickId id, int quroId, int extra)
{
    StageInfo* stages = StageInfo::getInstance();
    _targetQuroIds = stages ? stages->getAppearQuroList() : std::vector<int> {};
    const int kinds = stages ? std::max(1, static_cast<int>(stages->getAppearQuroKindCount())) : 1;
    // The list is cut or padded with 0 to the number of kinds, which is at least 1, so it is never
    // empty after this. A padded 0 cannot be hit, because the neighbour test turns quroId 0 away.
    _targetQuroIds.resize(static_cast<std::size_t>(kinds), 0);
    // With 999 the stage order is kept. A single target needs no shuffle, and then no seed is
    // drawn either.
    if (quroId != 999 && _targetQuroIds.size() >= 2)
        shuffleWith(_targetQuroIds, engine::makePlayRandomSeed());
    _sweetStates = { 0, 0, 0, 0 };
    // The id gives the number of sweets: for 3202 the loop starts at slot 2 and empties slots 2
    // and 3. Ids below 3200 would index before the list.
    for (int slot = id - 3200; slot < 4; ++slot)
        _sweetStates[static_cast<std::size_t>(slot)] = -1;
    // Comes last so that any override the base calls finds targets and slots already filled.
    return QuroGimmick::initWithQuroId(id, quroId, extra);
}

int QuroGimmickParfaitPortrait::getTargetQuroId(int slot) const
{
    if (_targetQuroIds.empty() || slot < 0)
        return 0;
    // With three targets, slot 3 wraps round to the target of slot 0.
    return _targetQuroIds[static_cast<std::size_t>(slot) % _targetQuroIds.size()];
}

bool QuroGimmickParfaitPortrait::isPresent(int slot) const
{
    // Out-of-range slots, -1 included, count as empty, so callers need no check of their own.
    return slot >= 0 && static_cast<std::size_t>(slot) < _sweetStates.size()
        && _sweetStates[static_cast<std::size_t>(slot)] != -1;
}

int QuroGimmickParfaitPortrait::countSweets() const
{
    return static_cast<int>(std::count_if(_sweetStates.begin(), _sweetStates.end(), [](int s) { return s != -1; }));
}

bool QuroGimmickParfaitPortrait::isDeletableOnNeighborQuroDeletedNormal(
    int quroId, const QuroCell* deleted, const QuroCell*) const
{
    if (!_cell || !deleted || quroId == 0)
        return false;
    // The deleted cell may touch any of the covered cells, so the neighbours of each are searched,
    // not just those of the cell that holds the parfait.
    for (QuroCell* cell : getCellList(_cell)) {
        if (!cell)
            continue;
        const std::vector<QuroCell*> around = cell->getAroundCellList([](QuroCell*) { return true; }, true);
        if (std::find(around.begin(), around.end(), deleted) == around.end())
            continue;
        for (int slot = 0; slot < 4; ++slot)
            if (isPresent(slot) && getTargetQuroId(slot) == quroId) {
                // Remembered for pickSlot, so that the sweet taken shows the character that made
                // the hit.
                _lastHitQuroId = quroId;
                return true;
            }
    }
    return false;
}

bool QuroGimmickParfaitPortrait::isHitFull() const
{
    return countSweets() < 2;
}

int QuroGimmickParfaitPortrait::pickSlot() const
{
    // The lowest matching slot wins, so two sweets with one target go in slot order. Without a
    // remembered character, or when no sweet left matches it, the choice is random among those
    // present.
    if (_lastHitQuroId != 0)
        for (int slot = 0; slot < 4; ++slot)
            if (isPresent(slot) && getTargetQuroId(slot) == _lastHitQuroId)
                return slot;
    std::vector<int> present;
    for (int slot = 0; slot < 4; ++slot)
        if (isPresent(slot))
            present.push_back(slot);
    if (present.empty())
        return -1;
    shuffleWith(present, engine::makePlayRandomSeed());
    return present.front();
}

void QuroGimmickParfaitPortrait::playDamage(int, int delayFrames, QuroCell*)
{
    // A hit during another action is dropped, not queued. The damage amount is ignored, since one
    // hit takes one sweet.
    if (isActing() || isReacting())
        return;
    playDeleteParfait(pickSlot(), delayFrames, [this](anim::Player*) { playQuroStop(); });
}

void QuroGimmickParfaitPortrait::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    startDeleting([this, callback = std::move(callback)] {
        dispatchDeleteMission(3201, getQuroId(), getBossId(), getBodyPosition(), true);
        // Detaching and leaving the parent may each drop a reference, so one is held until the end
        // of this block. The mission event goes first, while the cell and position still stand.
        retain();
        detachFromCell();
        callNow(callback);
        removeFromParent();
        // Freed after the frame: this runs inside the body player's own update.
        autorelease();
    });
    playDeleteParfait(-1, delay, [this](anim::Player* player) { deleteActionCallback(player); });
}

// A hit plays as delay + 3 frames of waiting, stepA with the hit poses, 4 more frames, then stepB
// with the removal; a delay of 10 puts them at frames 13 and 17. A negative slot means the whole
// parfait, with the lowest sweet present counted as the one taken.
void QuroGimmickParfaitPortrait::playDeleteParfait(
    int slot, int delay, const std::function<void(anim::Player*)>& endCallback)
{
    const bool whole = slot < 0;
    if (whole) {
        slot = -1;
        for (int s = 0; s < 4 && slot < 0; ++s)
            if (isPresent(s))
                slot = s;
    }
    stopAllActions();
    setBodyEndCallback(nullptr);
    if (getCurrentAnimeType() != 4)
        playQuroAnime(0, 1, 0, -1);
    const bool takes = slot >= 0 && isPresent(slot);
    if (takes) {
        // The counters change now, but the slot state changes in stepB, so for some frames
        // countSweets still includes this sweet.
        setHitLimit(std::max(0, getHitLimit() - 1));
        _hitCount = std::max(0, _hitCount - 1);
        _lastHitQuroId = 0;
    }
    auto stepB = [this, whole, slot, takes, endCallback] {
        if (whole) {
            playQuroAnime(4, 1, 0, -1);
            // Has to run before the slot is emptied below, because showDeleteParts skips slots
            // that hold no sweet.
            showDeleteParts(true);
            setBodyEndCallback(endCallback);
            playGimmickSound(1321);
        }
        int wait = 0;
        if (takes) {
            _sweetStates[static_cast<std::size_t>(slot)] = -1;
            if (_ssPlayer) {
                _ssPlayer->setPartVisible(sweetPart(slot, "hit"), false);
                _ssPlayer->setPartVisible(sweetPart(slot, "del"), true);
                char anime[64];
                std::snprintf(anime, sizeof anime, "gi_03201_sweets/sweets%d_del", slot + 1);
                const int frames = _ssPlayer->getAnimeMaxFrame(anime);
                // A missing animation has no frames: no section and no wait.
                if (frames > 0)
                    _ssPlayer->playPartSection(sweetPart(slot, "del"), anime, 0, frames - 1, 1, false, false);
                wait = std::max(0, frames - 1);
            }
        }
        // When one sweet goes, the finish follows that sweet's own animation and not the body's,
        // so the end callback gets a null player and must not use it.
        if (!whole)
            afterFrames(wait, [this, endCallback] {
                setBodyEndCallback(nullptr);
                if (endCallback)
                    endCallback(nullptr);
            });
    };
    auto stepA = [this, stepB] {
        playQuroAnime(4, 1, 0, -1);
        showDeleteParts(false);
        playGimmickSound(3201);
        afterFrames(4, stepB);
    };
    afterFrames(std::max(0, delay) + 3, stepA);
}

void QuroGimmickParfaitPortrait::showDeleteParts(bool deleting)
{
    if (!_ssPlayer)
        return;
    for (const char* part : kFrameHitParts)
        _ssPlayer->setPartVisible(part, !deleting);
    // Picks one of the two sets of breaking parts: the mission set when 3201 is still a target and
    // no tutorial is playing, otherwise the plain one. Outside the deletion both stay hidden.
    const bool openMission = !PuzzleServices::tutorialPlaying() && isMissionTarget(3201, _quroId);
    for (const char* part : kPlainDeleteParts)
        _ssPlayer->setPartVisible(part, deleting && !openMission);
    for (const char* part : kMissionDeleteParts)
        _ssPlayer->setPartVisible(part, deleting && openMission);
    for (int slot = 0; slot < 4; ++slot) {
        if (!isPresent(slot))
            continue;
        _ssPlayer->setPartVisible(sweetPart(slot, "hit"), !deleting);
        _ssPlayer->setPartVisible(sweetPart(slot, "del"), deleting);
    }
}

void QuroGimmickParfaitPortrait::setSweetQuroTexture(anim::Player* partPlayer, int slot)
{
    PuzzleServices* services = PuzzleServices::getInstance();
    engine::Texture2D* texture = services ? services->getQuroTexture(getTargetQuroId(slot), false) : nullptr;
    // Without a texture the part keeps the picture it has.
    if (partPlayer && texture)
        partPlayer->replaceCellMapTexture("ch_dummy", texture);
}

void QuroGimmickParfaitPortrait::changePartCell(EAnimeType)
{
    if (!_ssPlayer)
        return;
    for (int slot = 0; slot < 4; ++slot)
        for (const char* pose : { "stop", "hit", "del" }) {
            anim::Player* part = _ssPlayer->getPartPlayer(sweetPart(slot, pose));
            if (!part)
                continue;
            // Each pose is held at its first frame and dressed, even for empty slots; only the
            // "stop" pose is then shown or hidden by slot state.
            part->pauseAtFrame(0);
            setSweetQuroTexture(part, slot);
        }
    for (int slot = 0; slot < static_cast<int>(_sweetStates.size()) && slot < 4; ++slot)
        _ssPlayer->setPartVisible(sweetPart(slot, "stop"), isPresent(slot));
}

const std::string& QuroGimmickParfaitPortrait::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 4)
        return setAnimeName("gi_03201_del_null/all_null");
    // The other names are those of the base, fixed to 3201 whatever the kind.
    const GimmickId own = _gimmickId;
    // The base builds names from the member id, so it is swapped for the call and put back before
    // returning, since the rest of the object relies on the real kind.
    _gimmickId = 3201;
    const std::string& name = QuroGimmick::getAnimeName(type, loop);
    _gimmickId = own;
    return name;
}

void QuroGimmickParfaitPortrait::setAbpData(EAnimeType type)
{
    // One art project for the four kinds.
    const GimmickId own = _gimmickId;
    _gimmickId = 3201;
    QuroGimmick::setAbpData(type);
    _gimmickId = own;
}

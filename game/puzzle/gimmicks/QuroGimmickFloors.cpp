// Floor kinds and the kinds that meet them: sodas and the gulp cola, the dorayaki family,
// doughnuts and agar, jellies and the numbered kinds.
#include "anim/Player.h"
#include "game/api/StageInfo.h"
#include "game/master/StageSetMast.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"

#include <utility>

namespace {

// The lowest number from `from` up that a numbered kind on the board carries; `from` when none
// (or without a board). Numbers missing from the layout are passed over, so a layout with a gap
// or not starting at 1 can still be finished.
int lowestNumberOnBoard(const QuroCell* own, GimmickId first, int from)
{
    const QuroMatrix* board = own ? own->getMatrix() : nullptr;
    // With no cell or no board there is nothing to scan, so the caller's starting number stands.
    if (!board)
        return from;
    int lowest = 0;
    for (const QuroCell* cell : board->getCellList()) {
        for (const QuroBase* object : { cell->getGimmickLayer(), cell->getFloorGimmick() }) {
            if (!object)
                continue;
            // Turns the distance from the family's first id into a number counted from 1: with
            // first 5261, id 5263 gives 3.
            const int number = object->getGimmickId() - first + 1;
            // Numbers below `from` are already done, and numbers above 9 belong to unrelated
            // kinds. A `lowest` of 0 means nothing has been found yet. With `from` 2 and the
            // numbers 1, 3 and 5 on the board, the result is 3.
            if (number >= from && number <= 9 && (lowest == 0 || number < lowest))
                lowest = number;
        }
    }
    return lowest == 0 ? from : lowest;
}

// Shared by both cola tests, which refuse these ids whatever the swallow count. The pointer is not
// tested here, so callers must rule out null first.
bool isSuperOrBoss(const QuroBase* quro)
{
    const GimmickId id = quro->getGimmickId();
    return id == 11 || id == 21 || id == QuroBase::kBossGimmickId;
}

} // namespace

// --- sodas ---------------------------------------------------------------------------------------

bool QuroGimmickSoda::isWarpEntrance() const
{
    return _gimmickId == 111 || _gimmickId == 121 || _gimmickId == 131 || _gimmickId == 141;
}

bool QuroGimmickSoda::isWarpExit() const
{
    return _gimmickId == 112 || _gimmickId == 122 || _gimmickId == 132 || _gimmickId == 142;
}

// An exit refuses whatever the base rule says; a soda with another id follows the base rule.
bool QuroGimmickSoda::letsFillPass() const
{
    return !isWarpExit() && QuroGimmick::letsFillPass();
}

namespace {

// The appear animation of a soda is its wait.
const std::string& sodaAnimeName(QuroGimmick* soda, QuroBase::EAnimeType type, int& loop)
{
    // The qualified call bypasses virtual dispatch. A plain call through the pointer would land in
    // the override that called this helper and recurse without end.
    return soda->QuroGimmick::getAnimeName(type == 2 ? 0 : type, loop);
}

// Divides one picture between two players so that a listed part is drawn by one of them and not by
// both. The body pointer is not tested here; callers check it first.
void splitSodaLayers(QuroGimmick* soda, anim::Player* body, anim::Player* upper)
{
    // With a single player the body has to show the whole picture, so nothing is hidden.
    if (!upper)
        return;
    for (const char* part : { "gi_00111_ta_1", "gi_00111_ta_2", "gi_00111_ta_3", "effect_2", "effect_3", "effect_5" })
        body->setPartVisible(part, 0);
    for (const char* part : { "gi_00101", "effect_4", "gi_00111_ba_1", "gi_00111_ba_2", "gi_00111_ba_3" })
        upper->setPartVisible(part, 0);
    (void)soda;
}

} // namespace

const std::string& QuroGimmickSoda::getAnimeName(EAnimeType type, int& loop)
{
    return sodaAnimeName(this, type, loop);
}

void QuroGimmickSoda::changePartCell(EAnimeType)
{
    if (_ssPlayer)
        splitSodaLayers(this, _ssPlayer, _ssUpper);
}

const std::string& QuroGimmickSpringOutSoda::getAnimeName(EAnimeType type, int& loop)
{
    return sodaAnimeName(this, type, loop);
}

void QuroGimmickSpringOutSoda::changePartCell(EAnimeType)
{
    // The parts are split only when both players exist; hiding half of them with one player would
    // leave the picture incomplete.
    if (!_ssPlayer || !_ssUpper)
        return;
    hideParts(_ssUpper,
        { "gi_00161_ba_1", "gi_00161_ba_2", "gi_00161_ba_3", "gi_00161_effect_1", "gi_00161_effect_2", "gi_00161" });
    hideParts(_ssPlayer,
        { "gi_00161_ta_1", "gi_00161_ta_2", "gi_00161_ta_3", "gi_00161_effect_3", "gi_00161_effect_4",
            "gi_00161_effect_5", "gi_00161_eff:eff_1", "gi_00161_eff:eff_2" });
}

const std::string& QuroGimmickGulpColaIn::getAnimeName(EAnimeType type, int& loop)
{
    return sodaAnimeName(this, type, loop);
}

void QuroGimmickGulpColaIn::changePartCell(EAnimeType)
{
    if (_ssPlayer)
        splitSodaLayers(this, _ssPlayer, _ssUpper);
}

// Decides about landing, which allows one quro more than canSwallowMore takes in. At a count of 4
// a quro may still land here, but canSwallowMore answers false; at 5 both refuse.
bool QuroGimmickGulpColaIn::canSwallow(const QuroBase* quro) const
{
    // A null quro skips the kind tests, so the answer then depends on the count alone.
    if (quro && (isSuperOrBoss(quro) || !quro->isMovable()))
        return false;
    return _swallowCount < 5;
}

bool QuroGimmickGulpColaIn::canSwallowMore(const QuroBase* quro) const
{
    if (!quro || isSuperOrBoss(quro))
        return false;
    const GimmickId id = quro->getGimmickId();
    // These three ids are let through without the movable test below; the count limit still
    // applies to them.
    const bool taiyaki = id >= 5180 && id <= 5182;
    if (!taiyaki && !quro->isMovable())
        return false;
    return _swallowCount < 4;
}

// --- dorayaki ------------------------------------------------------------------------------------

void QuroGimmickDorayakiPortrait::changePartCell(EAnimeType)
{
    showCharacterPicture();
}

const std::string& QuroGimmickDorayaki::getAnimeName(EAnimeType type, int& loop)
{
    if (type == 62)
        return setAnimeName(formatName("del/del_2"));
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickDorayakiPortraitMaker::setStageSetData(const StageSetMast* row)
{
    StageInfo* stages = StageInfo::getInstance();
    // When the row or the stage info is absent, the character set earlier is kept.
    if (row && stages)
        _quroId = stages->getAppearQuroId(row->quroIndex);
}

void QuroGimmickDorayakiPortraitMaker::changePartCell(EAnimeType)
{
    showCharacterPicture();
}

void QuroGimmickDorayakiPortraitMaker::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // There are no levels to step down here: one accepted hit starts the deletion, and the
    // portrait follows from deleteActionCallback.
    deleteFromCell(std::move(callback), delay, false, 3);
}

// Runs a chain: type 0 plays through the delay, then type 62, then type 4, and the end of type 4
// calls deleteActionCallback. Each link installs the next end callback before it starts the next
// animation, so keep that order when adding a step.
void QuroGimmickDorayakiPortraitMaker::deleteProc(int delayFrames, bool)
{
    playQuroAnime(0, 1, 0, -1);
    afterFrames(delayFrames, [this] {
        changeLocalZOrder(9990);
        setBodyEndCallback([this](anim::Player*) {
            setBodyEndCallback([this](anim::Player* player) {
                // Cleared first, so that a later animation end on this body cannot run the
                // deletion's last step again.
                setBodyEndCallback(nullptr);
                deleteActionCallback(player);
            });
            playQuroAnime(4, 1, 0, -1);
        });
        playQuroAnime(62, 1, 0, -1);
    });
}

void QuroGimmickDorayakiPortraitMaker::deleteActionCallback(anim::Player*)
{
    // The board goes on only once the portrait stands in the cell.
    leaveInCell(4501, _quroId);
}

// --- doughnuts and agar --------------------------------------------------------------------------

bool QuroGimmickDount::isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell*, const QuroCell*) const
{
    // The quro standing in the doughnut's own cell decides, not the two cells passed in. An empty
    // cell gives false, so a doughnut without a quro is not hit this way.
    const QuroBase* quro = _cell ? _cell->getQuro() : nullptr;
    return quro && quro->isNormalQuro(quroId);
}

void QuroGimmickDount::changePartCell(EAnimeType)
{
    hideParts(_ssPlayer, { "ch_dummy", "gi_00501_shadow" });
    hideParts(_ssUpper,
        { "ch_dummy", "effect_1", "effect_2", "effect_3", "effect_4", "effect_5", "gi_00501_shadow", "gi_glow_2",
            "gi_img_2", "gi_00502_cream_back", "gi_00504_star_pu_l", "gi_00504_star_pu_r" });
}

void QuroGimmickFluffyDount::changePartCell(EAnimeType)
{
    hideParts(_ssPlayer, { "ch_dummy", "gi_00501_shadow" });
    // The dummy and the shadow are hidden in either case. The rest is divided only if there is an
    // upper player to draw the parts the body gives up.
    if (!_ssUpper)
        return;
    hideParts(
        _ssPlayer, { "gi_img_1", "gi_glow_1", "effect_2", "effect_3", "effect_4", "effect_5", "gi_img_3", "gi_img_4" });
    hideParts(_ssUpper, { "ch_dummy", "gi_00501_shadow", "gi_img_2", "gi_glow_2", "effect_1" });
}

void QuroGimmickAgar::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // Levels count down by id: 3603 becomes 3602, then 3601, and a hit on 3601 deletes the agar. A
    // kind for which reportsBaseKind() holds skips the steps and is deleted at once. The early
    // return matters, because the callback has been moved into the change.
    if (_gimmickId > 3601 && !reportsBaseKind()) {
        changeGimmick(_gimmickId - 1, _quroId, delay, std::move(callback));
        return;
    }
    deleteFromCell(std::move(callback), delay, false, 3);
}

void QuroGimmickAgar::changePartCell(EAnimeType)
{
    QuroGimmickJelly::splitJellyLayers(this, _ssPlayer, _ssUpper);
}

// --- jellies -------------------------------------------------------------------------------------

void QuroGimmickJelly::splitJellyLayers(QuroGimmick* gimmick, anim::Player* body, anim::Player* upper)
{
    (void)gimmick;
    if (!body)
        return;
    // The dummy picture is hidden even for a single player; the split further down needs both.
    body->hidePartImage("ch_dummy");
    if (!upper)
        return;
    for (const char* part : { "gi_img_1", "gi_img_4", "gi_glow_1", "gi_glow" })
        body->setPartVisible(part, 0);
    body->hidePartImage("gi_img_5");
    body->hidePartImage("gi_img_6");
    upper->hidePartImage("ch_dummy");
    for (const char* part : { "gi_img_2", "gi_img_3", "gi_glow_2" })
        upper->setPartVisible(part, 0);
}

void QuroGimmickJelly::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // 301, 361, 371 and 2901 are the last levels.
    if (_gimmickId % 10 != 1 && !reportsBaseKind()) {
        // One hit removes one level, keeping the character: 303 becomes 302, then 301, and the
        // next hit falls through to the deletion.
        changeGimmick(_gimmickId - 1, _quroId, delay, std::move(callback));
        return;
    }
    deleteFromCell(std::move(callback), delay, false, 3);
}

void QuroGimmickJelly::changePartCell(EAnimeType)
{
    splitJellyLayers(this, _ssPlayer, _ssUpper);
}

// --- numbered kinds ------------------------------------------------------------------------------

bool QuroGimmickNumberJelly::initWithQuroId(GimmickId id, int quroId, int extra)
{
    // Gives 1 for id 5261, which matches the numbering in lowestNumberOnBoard when it is called
    // with 5261. Change both together, or isExpected compares different scales.
    _number = id - 5260;
    return QuroGimmick::initWithQuroId(id, quroId, extra);
}

bool QuroGimmickNumberJelly::isExpected() const
{
    const GimmickInfo* info = GimmickInfo::getInstance();
    // Once the counter has advanced, no number jelly is expected until that flag is reset, so
    // clearing 2 does not open 3 at once.
    if (!info || info->isNumberJellyAdvanced())
        return false;
    // If the counter stands at 3 but the lowest remaining jelly is 4, then 4 is the expected one
    // and the gap does not block the stage.
    return _number == lowestNumberOnBoard(_cell, 5261, info->getNextNumberJelly());
}

// Worked out on every call rather than stored, so the same jelly stops being fixed when its number
// comes up.
bool QuroGimmickNumberJelly::isFixedKind() const
{
    return !isExpected();
}

bool QuroGimmickNumberJelly::isSelectable(QuroCell* deleteFrom) const
{
    return isExpected() && QuroGimmick::isSelectable(deleteFrom);
}

void QuroGimmickNumberJelly::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // The counter moves on once per turn, past numbers the layout left out.
    GimmickInfo* info = GimmickInfo::getInstance();
    // The test has to come before the advance, because isExpected reads both the counter and the
    // flag of the turn. A jelly hit out of order is still deleted, but leaves the counter alone.
    if (info && isExpected())
        info->advanceNumberJelly(info->getNextNumberJelly());
    QuroGimmick::deleteGimmick(std::move(callback), delay);
}

void QuroGimmickNumberJelly::changePartCell(EAnimeType)
{
    QuroGimmickJelly::splitJellyLayers(this, _ssPlayer, _ssUpper);
}

bool QuroGimmickNumberMacaron::initWithQuroId(GimmickId id, int quroId, int extra)
{
    // Gives 1 for id 2801, in step with the 2801 passed to lowestNumberOnBoard.
    _number = id - 2800;
    return QuroGimmick::initWithQuroId(id, quroId, extra);
}

bool QuroGimmickNumberMacaron::isExpected() const
{
    const GimmickInfo* info = GimmickInfo::getInstance();
    // Unlike the jelly there is no once-per-turn flag, so the next macaron is expected as soon as
    // the counter has moved. A macaron below the counter that still stands on the board is ignored
    // by the scan.
    return info && _number == lowestNumberOnBoard(_cell, 2801, info->getNextNumberMacaron());
}

bool QuroGimmickNumberMacaron::isFixedKind() const
{
    return !isExpected();
}

bool QuroGimmickNumberMacaron::isSelectable(QuroCell*) const
{
    // A locking floor refuses the selection even when the number is due. The base rule is not
    // consulted here.
    if (isOnLockingFloor())
        return false;
    return isExpected();
}

// A neighbouring deletion reaches a macaron only when its number is due; the others stay
// untouched.
bool QuroGimmickNumberMacaron::isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const
{
    return isExpected();
}

void QuroGimmickNumberMacaron::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    GimmickInfo* info = GimmickInfo::getInstance();
    // Asked once, before the loop moves the counter that the answer depends on.
    if (info && isExpected()) {
        // Walks the counter over numbers missing from the layout. With the counter at 2 and this
        // macaron 4, it advances 2 and 3 here and 4 after the loop. The loop ends only if each
        // call raises the counter.
        while (info->getNextNumberMacaron() < _number)
            info->advanceNumberMacaron(info->getNextNumberMacaron());
        info->advanceNumberMacaron(_number);
    }
    QuroGimmick::deleteGimmick(std::move(callback), delay);
}

// The board's taps: a press previews what a tap would delete, a tap is accepted or ignored by
// the board state and the tutorial step, and an accepted tap spends a move and hands the piece
// to the deletion pipeline. Also the matching-group list that taps look groups up in.
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameData.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCountMap.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

namespace {

// Seconds a press must last before its preview appears. A release or an accepted tap within that
// time cancels the waiting actions, so a quick tap shows no preview.
constexpr float kPreviewDelay = 0.3f;

using quroboard::isFree;
using quroboard::isSuperKind;

// Ids 11 and 21 are missing here, and so is 30004: taps on them are refused while the board waits
// for a tap, even if the piece belongs to a group.
bool isTappableKind(int id)
{
    return id == 1 || (id >= 10001 && id <= 10003) || id == 20000 || (id >= 30001 && id <= 30003)
        || (id >= 30005 && id <= 30008);
}

using quroboard::postEvent;

} // namespace

bool QuroMatrix::hasCellIf(const std::function<bool(const QuroCell*)>& pred) const
{
    return findMatrixIf([&pred](QuroCell* c) { return pred(c); }) != nullptr;
}

// Rebuilds the list from the current pieces. Taps and presses look their group up in it, so it has
// to be rebuilt after pieces have changed place and before the next tap is accepted.
void QuroMatrix::scanQuroGroupList()
{
    // Groups the hint or a tutorial step point at are released below.
    if (_hintGroup)
        stopIdleHint();
    // The pointer owns no reference, so it has to be dropped before the groups are released.
    _tutorialSelectedGroup = nullptr;
    for (QuroGroup* group : _groupList)
        group->release();
    _groupList.clear();
    for (QuroCell* cell : getCellList()) {
        QuroBase* piece = cell->getQuro();
        if (!piece)
            continue;
        // Keeps a group from being listed once per member: a group of three found from its first
        // cell makes the scan pass over the other two.
        if (std::any_of(_groupList.begin(), _groupList.end(), [cell](QuroGroup* g) { return g->containsCell(cell); }))
            continue;
        if (!isFree(piece))
            continue;
        QuroGroup* group = nullptr;
        // A super piece gets a group even when it stands alone, while a normal piece needs a
        // grouped cell. A lone normal piece therefore has no group, and a tap on it is dropped.
        if (isSuperKind(piece->getGimmickId())) {
            group = QuroGroup::create();
            if (group)
                group->scanGroupedSuperQuro(cell);
        } else if (cell->isGrouped()) {
            group = QuroGroup::create();
            if (group)
                group->scanGroupedNormalQuro(cell);
        }
        if (group) {
            // The list holds its own reference, given back at the start of the next scan. Code
            // that needs a group beyond that point has to retain it.
            group->retain();
            _groupList.push_back(group);
        }
    }
}

QuroGroup* QuroMatrix::findQuroGroup(QuroCell* cell) const
{
    for (QuroGroup* group : _groupList)
        if (group->containsCell(cell))
            return group;
    return nullptr;
}

bool QuroMatrix::isTapAllowedInTutorial(int tutorialId, QuroBase* piece) const
{
    (void)tutorialId;
    const QuroCell* cell = piece ? piece->getCell() : nullptr;
    if (!cell)
        return false;
    // An entry is left index, right index and permission. The first entry for the cell decides:
    // with {3, 4, 0} before {3, 4, 1}, the tap is refused. A cell that is not listed is refused
    // too.
    for (const auto& entry : _tutorialTapList)
        if (entry[0] == cell->getLeftIndex() && entry[1] == cell->getRightIndex())
            return entry[2] == 1;
    return false;
}

void QuroMatrix::resetProtectFlag()
{
    for (QuroCell* cell : getCellList()) {
        cell->setProtectFlag(0);
        cell->resetTargetedCount();
    }
}

// Renews the turn's allowance of one shuffle and one new layout, so it has to run at the start of
// a turn and not in the middle of one.
void QuroMatrix::resetTapState()
{
    _shuffledThisTurn = false;
    _relaidThisTurn = false;
    _deleteTargetCellList.clear();
    PuzzleBoardHost::get().removeAllPopups();
}

void QuroMatrix::resetGulpColaCounts()
{
    // Each cola takes at most four pieces between two accepted taps.
    for (QuroCell* cell : findFloorGimmickIdCells(4901))
        cell->getFloorGimmick()->resetTakeInCount();
}

// The release matches the retain made when the action was queued. That reference keeps the pointer
// valid even for an action that has already finished.
void QuroMatrix::stopSelectionActions()
{
    for (engine::Action* action : _selectionActions) {
        stopAction(action);
        action->release();
    }
    _selectionActions.clear();
}

void QuroMatrix::deleteTappedQuro(QuroBase* piece)
{
    deleteQuroGroup(std::vector<QuroBase*> { piece }, nullptr, true);
}

// Everything up to the group lookup may still refuse the tap and spends nothing. From the retain
// on, the tap is accepted: the state becomes Turn, a move is spent and the deletion starts.
void QuroMatrix::quroOnTapped(QuroBase* piece)
{
    if (!piece || !piece->getCell())
        return;
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    const bool kindOk = isFree(piece) && isTappableKind(piece->getGimmickId());
    switch (_matrixState) {
    case WaitTap:
        // The lock is set once a preview is on show, so lifting the finger after a long press does
        // not also delete the group.
        if (!kindOk || _tapLocked)
            return;
        break;
    case ItemTarget:
        // No callback: nothing to hand the piece to, the tap is dropped.
        if (_itemTargetCallback)
            _itemTargetCallback(piece);
        return;
    case SkillTarget:
        if (_skillTargetCallback)
            _skillTargetCallback(piece);
        return;
    case TutorialWaitTap: {
        int type = 0;
        int tutorialId = 0;
        if (!host.getTutorialStep(type, tutorialId))
            return;
        // Steps 1 and 2 accept a permitted piece and remember it; step 3 accepts just that
        // remembered piece. Other step types ignore taps.
        if (type == 1 || type == 2) {
            if (piece->isActing() || !isTapAllowedInTutorial(tutorialId, piece))
                return;
            _tutorialTargetPiece = piece;
        } else if (type == 3) {
            if (piece != _tutorialTargetPiece)
                return;
        } else {
            return;
        }
        if (!kindOk)
            return;
        break;
    }
    default:
        return;
    }
    QuroCell* cell = piece->getCell();
    QuroGroup* group = findQuroGroup(cell);
    if (!group)
        return;
    // The deletion can lead to a new group scan, which releases the list's reference. This one
    // keeps the group valid down to the release at the end of the method.
    group->retain();
    postEvent("event_MatrixTapBegin");
    resetTapState();
    resetGulpColaCounts();
    stopIdleHint();
    // Leaving the waiting state before the deletion begins makes further taps fall through the
    // switch above.
    _matrixState = Turn;
    stopSelectionActions();
    GameData* game = GameData::getInstance();
    const int limit = game ? game->getMoveLimit() : 0;
    const int remainingBefore = game ? limit - game->getMovesUsed() : 0;
    // During a tutorial no move is spent, so the remaining count is the same before and after.
    if (!PuzzleServices::tutorialPlaying() && game) {
        game->useMove();
        _goalCount = 0;
        host.setMoves(limit - game->getMovesUsed());
    }
    if (StageInfo* stages = StageInfo::getInstance())
        stages->updateAppearQuroList(0);
    const int remaining = game ? limit - game->getMovesUsed() : 0;
    // With a limit of 20 and 14 moves used, 6 remain before the tap and 5 after it: the warning
    // starts and sound 23 plays. On the next tap 5 remained before, so the warning goes on without
    // that sound.
    if (remaining > 5) {
        host.stopMovesWarning();
    } else {
        host.playMoveAlarm();
        host.playMovesWarning();
        if (remainingBefore >= 6)
            host.playSe(23);
    }
    if ((game && game->hasBossMission()) || host.hasBossMission()) {
        if (QuroBoss* boss = getBoss()) {
            boss->decrementMoveCountdown();
            host.setBossMoveCount(boss->getMoveCountdown());
        } else {
            postEvent("event_DebugBossMasterError");
        }
    }
    const ConfigInfo* config = ConfigInfo::getInstance();
    const int dropMove = game ? game->getGardeningDropMove() : 0;
    // Taken from the cell and not from the piece, which may be gone by the time the event below
    // uses it.
    const engine::Vec2 tappedAt = getPositionFromIndex(cell->getIndex());
    if (group->hasSuperQuroCombi()) {
        _superCombiBonus = group->getSuperQuroCombiBonus();
        QuroCountMap map;
        // The counts are taken before the combination changes the members, since afterwards their
        // original kinds can no longer be read from the board.
        group->aggregateToMapForSuperQuroCombi(&map, cell);
        _tapCountMap = map.makeScoreRecord(piece->getGimmickId(), piece->getQuroId());
        std::weak_ptr<bool> alive = _alive;
        group->changeSuperQuroCombi(
            [this, alive, cell](int n) {
                if (alive.expired())
                    return;
                // The piece is fetched from the cell again because the combination may have
                // changed or replaced it since the tap. An empty cell ends the callback without a
                // deletion.
                QuroBase* merged = cell->getQuro();
                if (!merged)
                    return;
                const int kind = merged->getGimmickId();
                auto detonate = [this, alive, cell] {
                    if (alive.expired())
                        return;
                    // A copy is handed over, so the deletion does not work on the member list that
                    // is cleared right after it.
                    const std::vector<QuroCell*> cells = _rainbowCellList;
                    deleteRainbowSuperQuro(cells, cell->getQuro());
                    _rainbowCellList.clear();
                };
                // The three rainbow kinds first change other pieces and detonate when that is
                // done; the remaining kinds go directly into the deletion.
                if (kind == 30007 || kind == 30008) {
                    changeLineByRainbow(detonate, n);
                } else if (kind == 30005) {
                    changeCircleByRainbow(detonate, n);
                } else {
                    if (kind == 30006)
                        postEvent("event_UseBigwave");
                    deleteQuroGroup(std::vector<QuroBase*> { merged }, nullptr, false);
                }
            },
            cell);
    } else {
        deleteTappedQuro(piece);
    }
    // Compared after the move was spent: a drop move of 7 fires on the tap that raises the used
    // moves from 6 to 7. Setting it to zero keeps it from firing again.
    if (config && config->isOn("GARDEN") && game && dropMove > 0 && dropMove == game->getMovesUsed()) {
        game->setGardeningDropMove(0);
        EventManager::dispatchGetGardeningMaterialDropEvent(static_cast<int>(tappedAt.x), static_cast<int>(tappedAt.y));
    }
    group->release();
}

// Works out what a tap would delete and stores it as waves of groups in _previewGroupInfo. It
// returns the kind the preview was made for, which for a combination is the combined kind, or 0 if
// the piece, its cell or the group is missing.
int QuroMatrix::scanGuideQuroGroup(QuroBase* piece, QuroGroup* group)
{
    _previewGroupInfo.clear();
    if (!piece || !piece->getCell() || !group)
        return 0;
    int kind = piece->getGimmickId();
    const bool combi = group->hasSuperQuroCombi();
    if (combi) {
        kind = group->getSuperQuroCombiType();
        group->forEachCell([](QuroCell* c) { c->setProtectFlag(1); });
    }
    if (kind == 30005 || kind == 30007 || kind == 30008) {
        QuroCell* origin = piece->getCell();
        // A 20000 piece among the members becomes the centre of the scan. Once the centre has left
        // the tapped cell, later ones are ignored, so the first one found is kept.
        group->forEachCell([&origin, piece](QuroCell* c) {
            if (origin == piece->getCell() && c->getQuro() && c->getQuro()->getGimmickId() == 20000)
                origin = c;
        });
        QuroGroup* preview = QuroGroup::create();
        if (preview) {
            preview->scanRainbow(origin, getCellList(), false);
            _previewGroupInfo.add(origin, preview, 0);
        }
    } else {
        addDeleteGroupWithChain(&_previewGroupInfo, piece->getCell(), kind, true);
    }
    // The members of a combination are used up by it, so they join the first group of the first
    // wave and are shown with it.
    if (combi)
        if (DeleteQuroGroupInfo::Wave* first = _previewGroupInfo.getWave(0); first && !first->empty())
            group->forEachCell([first](QuroCell* c) { first->front().second->addCell(c); });
    // The protect flags were raised for this scan alone; left standing, they would still mark the
    // cells when a real deletion follows.
    resetProtectFlag();
    return kind;
}

// Plans the preview at once but shows it after the delay. Outside WaitTap, and for ids 11 and 21,
// a press counts just in tutorial step 11 and on a permitted cell.
void QuroMatrix::quroOnSelected(QuroBase* piece)
{
    if (!piece || !piece->getCell())
        return;
    PuzzleBoardHost& host = PuzzleBoardHost::get();
    const int id = piece->getGimmickId();
    if (!(_matrixState == WaitTap && id != 11 && id != 21)) {
        int type = 0;
        int tutorialId = 0;
        if (!(PuzzleServices::tutorialPlaying() && host.getTutorialStep(type, tutorialId) && type == 11
                && isTapAllowedInTutorial(tutorialId, piece)))
            return;
        _previewGroupInfo.clear();
    }
    QuroGroup* group = findQuroGroup(piece->getCell());
    if (!group)
        return;
    stopIdleHint();
    const int kind = scanGuideQuroGroup(piece, group);
    std::weak_ptr<bool> alive = _alive;
    // Each waiting action is retained and listed, which lets stopSelectionActions cancel the whole
    // preview when the press ends early.
    auto keep = [this](engine::FiniteTimeAction* call) {
        auto* sequence = engine::Sequence::createWithTwoActions(engine::DelayTime::create(kPreviewDelay), call);
        sequence->retain();
        _selectionActions.push_back(sequence);
        runAction(sequence);
    };
    // The boss is passed on if at least one previewed group hits it; otherwise null tells all
    // groups to leave it out.
    QuroBoss* boss = getBoss();
    bool hit = false;
    _previewGroupInfo.forEachGroup([&hit, boss](QuroGroup* g) { hit = hit || (boss && g->checkHitBoss(boss)); });
    if (!hit)
        boss = nullptr;
    _previewGroupInfo.forEachPair([&](QuroGroup* shown, QuroCell* cell) {
        // The inner closure captures by value because it runs after this method has returned.
        keep(engine::CallFunc::create([this, alive, piece, shown, cell, boss] {
            if (alive.expired())
                return;
            if (PuzzleServices::tutorialPlaying()) {
                _tutorialSelectedGroup = shown;
                postEvent("event_TutorialOnSelectQuro");
                // The tutorial lets go of the piece by itself a moment later.
                CommonUtil::delayCall(
                    this,
                    [this, alive, piece] {
                        if (alive.expired())
                            return;
                        quroOnUnSelected(piece, true);
                        postEvent("event_TutorialOnSelectedQuro");
                    },
                    CommonUtil::framesToSeconds(20) + 1.0f);
            }
            shown->select(cell, boss);
            _tapLocked = true;
        }));
    });
    if (kind != 30005 && kind != 30007 && kind != 30008)
        keep(engine::CallFunc::create([this, alive] {
            if (!alive.expired())
                playFillGuide();
        }));
}

// Waiting previews are cancelled in any state, before the checks that may return early. The groups
// already shown are unselected before the list that holds them is cleared.
void QuroMatrix::quroOnUnSelected(QuroBase* piece, bool force)
{
    stopSelectionActions();
    if (_matrixState != WaitTap && !force)
        return;
    // A forced release may come after the piece has gone: the piece is looked at only otherwise.
    if (!force && _matrixState == WaitTap && piece && (piece->getGimmickId() == 11 || piece->getGimmickId() == 21))
        return;
    _previewGroupInfo.forEachGroup([](QuroGroup* g) { g->unSelect(); });
    _previewGroupInfo.clear();
    clearFillGuide();
    std::weak_ptr<bool> alive = _alive;
    // The lock falls one frame later, so a tap handled in the same frame as the release still
    // finds it set and is ignored.
    piecemotion::afterFrames(this, 1, [this, alive] {
        if (!alive.expired())
            _tapLocked = false;
    });
}

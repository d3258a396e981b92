// The board's deletion pipeline: every handed piece's group is planned into waves (chained
// super pieces go into later waves), scored once, and played pair by pair 0.2 s apart; the
// completion chain then runs the boss check, the refill and the game-end check.
//
//   deleteQuroGroup(pieces) -> plan waves -> aggregateDeleteScore -> deleteQuroGroup(info)
//     -> pair k at k x 0.2 s -> QuroGroup::deleteQuro -> ... -> info complete
//     -> completeDeleteQuroGroup -> checkBossAfterDelete -> onCompleteDeleteQuroGroup
//     -> quroFillAfterDelete -> checkGameEnd(caller's continuation)
#include "engine/core/CCLog.h"
#include "game/api/GameData.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/master/SuperquroBossFactorMast.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCountMap.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kMaxWaves = 100;
constexpr float kPairInterval = 0.2f;

using quroboard::isFree;
using quroboard::saturate;

// Either source is enough; without GameData the host alone decides. With a mission, a score is
// shown only for a deletion that hits the boss.
bool hasBossMission()
{
    const GameData* game = GameData::getInstance();
    return (game && game->hasBossMission()) || PuzzleBoardHost::get().hasBossMission();
}

} // namespace

QuroBoss* QuroMatrix::getBoss() const
{
    return _bossCell ? _bossCell->getBoss() : nullptr;
}

// Plans and scores the whole deletion before anything is played. If no group is planned, the info
// overload calls its completion at once, so the refill and the game-end check still run.
void QuroMatrix::deleteQuroGroup(const std::vector<QuroBase*>& pieces, Callback onDone, bool wholeGroup)
{
    _deleteGroupInfoManager.reset();
    // Raised together with the reset: pop deletions prepared earlier carry the old number and can
    // tell that their sub info is gone.
    ++_deleteSerial;
    _deleteGroupCallback = std::move(onDone);
    _popTargetCells.clear();
    std::vector<QuroCell*> noted;
    for (QuroBase* piece : pieces)
        if (piece && piece->getCell() && !isFree(piece)) {
            // Pieces that are not free are protected up front, then released one by one as their
            // own turn comes. With pieces A and B, a chain planned from A skips B's cell, since B
            // gets a group of its own.
            piece->getCell()->setProtectFlag(1);
            noted.push_back(piece->getCell());
        }
    for (QuroBase* piece : pieces) {
        QuroCell* cell = piece ? piece->getCell() : nullptr;
        if (!cell)
            continue;
        if (std::find(noted.begin(), noted.end(), cell) != noted.end())
            cell->setProtectFlag(0);
        if (cell->getProtectFlag() == 0)
            addDeleteGroup(&_deleteGroupInfoManager.mainInfo, cell, piece, wholeGroup);
    }
    // Has to follow the scans, whose full hits it looks for, and precede the scoring, so that the
    // added groups are counted.
    addColorfulChocolatePairs();
    aggregateDeleteScore(_deleteGroupInfoManager);
    deleteQuroGroup(&_deleteGroupInfoManager.mainInfo, [this] { completeDeleteQuroGroup(); });
}

// A plain piece gets a single group without chains; chains are followed for a free piece, or for
// whatever is handed in once the game has ended. The wave number is the current count, one past
// the last, so successive pieces play after one another.
void QuroMatrix::addDeleteGroup(DeleteQuroGroupInfo* info, QuroCell* cell, QuroBase* piece, bool wholeGroup)
{
    if (!info || !cell || !piece)
        return;
    if (isFree(piece) || _matrixState == GameEnd) {
        addDeleteGroupWithChain(info, cell, piece->getGimmickId(), wholeGroup);
        return;
    }
    QuroGroup* group = QuroGroup::create();
    if (!group)
        return;
    group->setDeleteTargetCells(&_deleteTargetCellList);
    group->targetScan(cell);
    group->scan(cell);
    info->add(cell, group, info->getWaveCount());
}

// Works breadth first: groups of wave w put their chained pieces in wave w + 1, until a wave
// brings no new one. With two waves planned already, the start goes to wave 2, a super piece it
// reaches to wave 3, and one reached by that to wave 4.
void QuroMatrix::addDeleteGroupWithChain(DeleteQuroGroupInfo* info, QuroCell* cell, int kind, bool wholeGroup)
{
    int w = info->getWaveCount();
    addDeleteGroupByKind(info, cell, kind, w, wholeGroup);
    // Bounded: a plan past the wave limit is not played anyway.
    while (w < info->getWaveCount() && w <= kMaxWaves) {
        // A copy, as adding groups for the next wave can move the storage being walked.
        const DeleteQuroGroupInfo::Wave pairs = *info->getWave(w);
        for (const auto& [origin, group] : pairs)
            for (QuroCell* chained : std::vector<QuroCell*>(group->getChainCells()))
                if (chained->getProtectFlag() == 0 && chained->getQuro())
                    addDeleteGroupByKind(info, chained, chained->getQuro()->getGimmickId(), w + 1, false);
        ++w;
    }
}

// Picks the scans by gimmick id; where there is a target scan, it runs before the scan itself. Ids
// not listed are scanned like id 1 without wholeGroup.
void QuroMatrix::addDeleteGroupByKind(DeleteQuroGroupInfo* info, QuroCell* cell, int kind, int wave, bool wholeGroup)
{
    QuroGroup* group = QuroGroup::create();
    if (!group || !cell)
        return;
    group->setDeleteTargetCells(&_deleteTargetCellList);
    const std::vector<QuroCell*>& cells = getCellList();
    switch (kind) {
    case 1:
        if (wholeGroup) {
            group->scanDeleteNormalQuro(cell);
        } else {
            group->targetScan(cell);
            group->scan(cell);
        }
        break;
    case 2701:
    case 2702:
    case 2703:
    case 2704:
    case 2705:
    case 2706:
        group->targetScanRocket(cell, kind);
        group->scanRocket(cell, kind);
        break;
    case 10001:
    case 30005:
        group->targetScanCircle(cell);
        group->scanCircle(cell);
        break;
    case 10002:
    case 30007:
        group->targetScanLineFirst(cell);
        group->scanLineFirst(cell);
        break;
    case 10003:
    case 30008:
        group->targetScanLineSecond(cell);
        group->scanLineSecond(cell);
        break;
    case 20000:
    case 40003:
        group->scanRainbow(cell, cells, true);
        break;
    case 30001:
        group->targetScanCrossLine(cell);
        group->scanCrossLine(cell);
        break;
    case 30002:
        group->targetScanBigCircle(cell, cells);
        group->scanBigCircle(cell, cells);
        break;
    case 30003:
    case 40002:
        group->targetScanBigCross(cell);
        group->scanBigCross(cell);
        break;
    case 30006:
        group->targetScanRainbowDouble(cell, cells);
        group->scanRainbowDouble(cell, cells);
        break;
    default:
        group->targetScan(cell);
        group->scan(cell);
        break;
    }
    info->add(cell, group, wave);
}

// Ids come in pairs, an odd one and the next even one. When a deletion fills the hits of one half
// alone, the other half is looked up on the board and gets a group too, so the two go together.
void QuroMatrix::addColorfulChocolatePairs()
{
    auto pass = [this](DeleteQuroGroupInfo* info) {
        const int waves = info->getWaveCount();
        if (waves < 1 || waves > kMaxWaves)
            return;
        struct Found {
            bool first = false;
            bool second = false;
            int wave = 0;
        };
        std::map<int, Found> pairs; // keyed by the pair's first id
        for (int w = 0; w < waves; ++w)
            for (const auto& [origin, group] : *info->getWave(w))
                group->forEachCell([&](QuroCell* m) {
                    QuroBase* g = m->getGimmickLayer();
                    if (!g || !g->isColorfulChocolate() || g->getGimmickId() == 5160 || !g->isHitFull())
                        return;
                    const int id = g->getGimmickId();
                    // Both halves map to the odd id: 11 and 12 would share the key 11.
                    const int first = (id % 2 == 1) ? id : id - 1;
                    Found& found = pairs[first];
                    (id == first ? found.first : found.second) = true;
                    // Waves are walked upwards, so the last wave that holds a half wins and the
                    // partner joins that one.
                    found.wave = w;
                });
        // Groups are added only after the walk, so the waves don't change while they are read.
        for (const auto& [first, found] : pairs) {
            if (found.first == found.second)
                continue;
            const int other = found.first ? first + 1 : first;
            QuroCell* cell = findMatrixIf([other](QuroCell* c) {
                const QuroBase* g = c->getGimmickLayer();
                return g && g->getGimmickId() == other;
            });
            if (!cell)
                continue;
            QuroGroup* group = QuroGroup::create();
            if (!group)
                continue;
            group->setDeleteTargetCells(&_deleteTargetCellList);
            group->scan(cell);
            info->add(cell, group, found.wave);
        }
    };
    pass(&_deleteGroupInfoManager.mainInfo);
    for (std::size_t i = 0; i < _deleteGroupInfoManager.getSubInfos().size(); ++i)
        pass(_deleteGroupInfoManager.getSubInfos()[i].get());
}

// Collects the hit pieces that shoot and prepares the deletion of their targets in advance; the
// shooter starts it later through its callback. deleteQuroGroup runs this for sub infos too, so a
// shooter among the targets can get targets of its own.
void QuroMatrix::preparePopTargets(DeleteQuroGroupInfo* info)
{
    std::vector<QuroBase*> shooters;
    info->forEachCell([&shooters](QuroCell* m) {
        QuroBase* g = m->getGimmickLayer();
        // A piece that covers several cells, or is hit by several groups, is met more than once.
        if (!g || std::find(shooters.begin(), shooters.end(), g) != shooters.end())
            return;
        const int id = g->getGimmickId();
        const bool rocket = id >= 2701 && id <= 2706;
        if (rocket ? g->getLaunchCount() == 1 && !g->isLaunchReady() : (id == 1001 || id == 3101 || id == 1011))
            shooters.push_back(g);
    });
    std::weak_ptr<bool> alive = _alive;
    const unsigned serial = _deleteSerial;
    auto prepare = [this, alive, serial](QuroBase* shooter, QuroCell* cell, QuroBase* piece) {
        DeleteQuroGroupInfo* sub = _deleteGroupInfoManager.createSubInfo(
            [this, cell, piece](DeleteQuroGroupInfo* fresh) { prepareCellDeletion(fresh, cell, piece, false); });
        if (!sub)
            return;
        // The order matters: first the board, then the serial, then sub, which dangles once the
        // manager has been reset. With the board gone, done isn't called.
        shooter->addPopTarget(cell, piece, [this, alive, serial, sub](Callback done) {
            if (alive.expired())
                return;
            if (serial != _deleteSerial) {
                // Its deletion has ended and freed the prepared info: nothing left to delete.
                if (done)
                    done();
                return;
            }
            deleteQuroGroup(sub, std::move(done));
        });
    };
    for (QuroBase* g : shooters) {
        QuroCell* own = g->getCell();
        if (!own)
            continue;
        if (g->getGimmickId() >= 2701 && g->getGimmickId() <= 2706) {
            // Keeps a later pass, such as one over its own sub info, from collecting the rocket a
            // second time.
            g->setLaunchReady(true);
            prepare(g, own, g);
            continue;
        }
        if (!g->canMove(nullptr))
            continue;
        int picks = 3;
        if (g->isBigPopcorn()) {
            g->setPopCount(12);
            picks = 12;
        }
        const std::vector<QuroCell*> ownCells = g->getCellList();
        std::vector<QuroCell*> picked;
        for (int i = 0; i < picks; ++i) {
            QuroCell* cell = pickRandomCell([this, &ownCells](QuroCell* c) {
                // _popTargetCells is shared by the shooters of the whole deletion, so two of them
                // can't aim at the same cell. If two suitable cells are left, a shooter wanting
                // three gets two.
                if (c->getProtectFlag() != 0 || std::find(ownCells.begin(), ownCells.end(), c) != ownCells.end()
                    || std::find(_popTargetCells.begin(), _popTargetCells.end(), c) != _popTargetCells.end())
                    return false;
                const QuroBase* top = c->getTopObject();
                if (!top || top->isFixed())
                    return false;
                return !(top->getGimmickId() == 1491 || top->getGimmickId() == 1492) || top->canMove(nullptr);
            });
            if (!cell)
                break;
            _popTargetCells.push_back(cell);
            picked.push_back(cell);
        }
        // Prepared after the picking is over, so what preparing does to the board can't influence
        // this shooter's picks.
        for (QuroCell* cell : picked)
            prepare(g, cell, cell->getTopObject());
    }
}

// A missing or empty plan finishes within this call. Otherwise the pairs are only scheduled here,
// and onDone is kept in the info until the groups have reported back.
void QuroMatrix::deleteQuroGroup(DeleteQuroGroupInfo* info, Callback onDone)
{
    if (!info || info->getWaveCount() == 0) {
        if (onDone)
            onDone();
        return;
    }
    info->onComplete = onDone;
    preparePopTargets(info);
    if (info->getWaveCount() > kMaxWaves) {
        engine::log("QuroMatrix: a deletion of %d waves is not played", info->getWaveCount());
        // Cleared because onDone is called directly here; the turn goes on although this plan was
        // not played.
        info->onComplete = nullptr;
        if (onDone)
            onDone();
        return;
    }
    // Counts on across waves: two pairs in wave 0 and one in wave 1 start at 0, 0.2 and 0.4 s,
    // with no extra gap between the waves.
    int n = 0;
    std::weak_ptr<bool> alive = _alive;
    for (int w = 0; w < info->getWaveCount(); ++w)
        for (const auto& [cell, group] : *info->getWave(w)) {
            group->setOnCompleteCallback([info] { info->onCompletePair(); });
            // Plain copies, because C++17 doesn't let a lambda capture structured bindings.
            QuroCell* origin = cell;
            QuroGroup* target = group;
            auto play = [this, alive, origin, target] {
                if (alive.expired())
                    return;
                // The boss's hit animation is the boss piece's own; nothing to count here.
                target->deleteQuro(origin, _deleteGroupInfoManager.isShowScore(),
                    _deleteGroupInfoManager.getPieceValue(), _deleteGroupInfoManager.isGameEndDeletion());
            };
            CommonUtil::delayCall(this, play, static_cast<float>(n) * kPairInterval);
            ++n;
        }
}

// Settles the hit boss, the score and its display before the playback, which reads the piece value
// and the show flag from the manager.
void QuroMatrix::aggregateDeleteScore(DeleteQuroGroupInfoManager& manager)
{
    QuroCountMap map;
    const bool gameEnd = _matrixState == GameEnd;
    manager.aggregate(&map, gameEnd);
    manager.setGameEndDeletion(gameEnd);
    QuroBoss* boss = getBoss();
    QuroBoss* hit = boss && manager.checkHitBoss(boss) ? boss : nullptr;
    if (map.getTotalCount() >= 1) {
        manager.setHitBoss(hit);
        // The combo grows before calcDeleteScore reads it, so this hit is already part of the
        // bonus.
        if (hit)
            hit->addHitCombo();
        manager.setPieceValue(map.getMaxQuroScore());
        manager.setShowScore(hit != nullptr || !hasBossMission());
    }
    DeleteQuroGroupInfo::Wave* first = manager.mainInfo.getWave(0);
    if (!first || first->empty())
        return;
    QuroBase* p = first->front().first ? first->front().first->getQuro() : nullptr;
    std::unique_ptr<TurnScoreData> record
        = calcDeleteScore(map, manager, p ? p->getGimmickId() : 0, p ? p->getQuroId() : 0);
    // Copied out now, because the record moves into the log below and can't be read afterwards.
    const int pieces = record->pieceCount;
    const int shown = saturate(static_cast<double>(record->sizeBonus) + record->bossGoalScore);
    const int comboPercent = record->comboPercent;
    const int bossHits = record->bossHitCount;
    const int bossBonus = record->bossHitBonus;
    _lastDeleteScore = record->total;
    if (TurnResultLog* log = TurnResultLog::getInstance())
        log->addTurnScore(std::move(record));
    if (manager.isShowScore()) {
        PuzzleBoardHost& host = PuzzleBoardHost::get();
        const engine::Vec2 at = p ? p->getBodyPosition() : engine::Vec2::ZERO;
        const engine::Vec2 above(0.0f, 60.0f);
        host.makePopup(boss ? boss->getBodyPosition() + above : at);
        host.playDeleteScore(pieces, shown, at);
        host.playComboBonus(comboPercent, at);
        // The hit count is filled in for a hit boss, so with more than one hit boss isn't null
        // here.
        if (bossHits > 1)
            host.playBossBonus(bossHits, bossBonus, boss->getBodyPosition() + above);
    }
    // The hit points drop before the animation; checkBossAfterDelete looks at them once the
    // playback is over and removes the boss at 0 or below.
    if (hit)
        hit->setHitPoint(saturate(static_cast<double>(hit->getHitPoint()) - _lastDeleteScore));
}

// Also uses up board state: the clear bonus and the combo percentage go back to 0 and the tap and
// rainbow entries are taken over, even when the score isn't shown. A second call for the same
// deletion would miss them.
std::unique_ptr<TurnScoreData> QuroMatrix::calcDeleteScore(
    QuroCountMap& map, DeleteQuroGroupInfoManager& manager, int gimmickId, int quroId)
{
    std::unique_ptr<TurnScoreData> record = map.makeScoreRecord(gimmickId, quroId, manager.getPieceValue(), true);
    record->showScore = manager.isShowScore();
    record->gameEndDeletion = manager.isGameEndDeletion();
    if (manager.isShowScore()) {
        if (hasBossMission()) {
            const GimmickInfo* gimmicks = GimmickInfo::getInstance();
            const PlayerData* player = PlayerInfo::getPlayerData();
            if (const SuperquroBossFactorMast* row = gimmicks ? gimmicks->getGimmickValue(gimmickId) : nullptr;
                row && player) {
                // The factor counts in tenths: 15 with an average of 33 and 3 pieces is 1485 / 10,
                // giving 148, as integer division drops the rest. The product is formed in long
                // long to leave room beyond int.
                const long long score
                    = static_cast<long long>(row->factor) * player->getDeckAverageScore() * record->pieceCount / 10;
                record->bossGoalScore = saturate(static_cast<double>(score));
            }
        }
        _superCombiBonus = std::min(_superCombiBonus, 999);
        record->comboPercent = _superCombiBonus;
        // Needs bossGoalScore, so it comes after the mission block. At 150 percent, a base of
        // 1000, a goal score of 400 and a size bonus of 100 give 2250.
        record->comboBonus = saturate(std::trunc(_superCombiBonus / 100.0
            * (static_cast<double>(record->baseScore) + record->bossGoalScore + record->sizeBonus)));
        if (QuroBoss* boss = manager.getHitBoss()) {
            record->bossHitCount = boss->getHitCombo();
            // The first hit earns nothing extra: an average of 120 gives 0 at one hit and 240 at
            // three.
            record->bossHitBonus
                = saturate(std::trunc(static_cast<double>(record->averageScore) * (record->bossHitCount - 1)));
        }
        record->total = saturate(static_cast<double>(record->baseScore) + record->comboBonus + _clearBonusScore
            + record->bossGoalScore + record->sizeBonus + record->bossHitBonus);
    }
    for (std::unique_ptr<TurnScoreData>* merged : { &_tapCountMap, &_rainbowCountMap })
        if (*merged) {
            for (auto& entry : (*merged)->entries)
                record->entries.push_back(std::move(entry));
            merged->reset();
        }
    _clearBonusScore = 0;
    _superCombiBonus = 0;
    return record;
}

void QuroMatrix::completeDeleteQuroGroup()
{
    postProcessingGimmick([this] { checkBossAfterDelete(); });
}

void QuroMatrix::checkBossAfterDelete()
{
    QuroBoss* boss = _deleteGroupInfoManager.getHitBoss();
    // The pointer was stored at scoring time; comparing it with the current boss first avoids
    // reading hit points through it when that boss is no longer on the board.
    if (boss && boss == getBoss() && boss->getHitPoint() <= 0) {
        piecemotion::deleteFromCell(
            boss, [this] { onCompleteDeleteQuroGroup(); }, 0, false, 3);
        return;
    }
    onCompleteDeleteQuroGroup();
}

void QuroMatrix::onCompleteDeleteQuroGroup()
{
    resetProtectFlag();
    gimmickRemove([this] {
        quroFillAfterDelete([this] {
            // Moved out and cleared before it runs, since the continuation may begin another
            // deletion, which stores its own callback in this member.
            Callback next = std::move(_deleteGroupCallback);
            _deleteGroupCallback = nullptr;
            checkGameEnd(next);
        });
    });
}

// Removes one piece without planning waves, but shares the reset, the serial and the closing chain
// with deleteQuroGroup, so pop deletions prepared before are void here too.
void QuroMatrix::deleteGimmickWithScore(QuroBase* piece, Callback onDone)
{
    _deleteGroupInfoManager.reset();
    ++_deleteSerial;
    _deleteGroupCallback = std::move(onDone);
    // With nothing to delete, the closing chain still runs, so the board is refilled and the
    // caller's callback isn't lost.
    if (!piece) {
        onCompleteDeleteQuroGroup();
        return;
    }
    QuroCountMap map;
    QuroCountMap::addNestedCount(map.gimmickCounts, piece->getGimmickId(), piece->getQuroId());
    _deleteGroupInfoManager.setShowScore(!hasBossMission());
    std::unique_ptr<TurnScoreData> record
        = calcDeleteScore(map, _deleteGroupInfoManager, piece->getGimmickId(), piece->getQuroId());
    _lastDeleteScore = record->total;
    if (TurnResultLog* log = TurnResultLog::getInstance())
        log->addTurnScore(std::move(record));
    if (_deleteGroupInfoManager.isShowScore()) {
        PuzzleBoardHost& host = PuzzleBoardHost::get();
        QuroBoss* boss = getBoss();
        host.makePopup(boss ? boss->getBodyPosition() + engine::Vec2(0.0f, 60.0f) : piece->getBodyPosition());
        host.playNormalScore(_deleteGroupInfoManager.getPieceValue(), piece->getBodyPosition(), 0);
    }
    // Comes last because the scoring above still reads the piece's ids and position.
    piece->deleteGimmick([this] { onCompleteDeleteQuroGroup(); }, 0);
}

// QuroGroup: a set of board cells the board acts on together: a tappable group of touching like
// pieces, the cells a deletion hits, or a skill's cells. A cell covered by a large object is
// stored as the object's own (anchor) cell, so a large object is one member.
#pragma once

#include "engine/core/CCRef.h"

#include <functional>
#include <map>
#include <vector>

class QuroBase;
class QuroBoss;
class QuroCell;
class QuroCountMap;
class QuroNotice;

class QuroGroup : public engine::Ref {
public:
    using CellTest = std::function<bool(QuroCell*)>;

    static QuroGroup* create();
    ~QuroGroup() override = default;
    QuroGroup(const QuroGroup&) = delete;
    QuroGroup& operator=(const QuroGroup&) = delete;

    void clear();
    void addCell(QuroCell* cell);
    bool containsCell(QuroCell* cell) const;
    void forEachCell(const std::function<void(QuroCell*)>& fn) const;
    void forEachQuro(const std::function<void(QuroBase*)>& fn) const;
    void forEachHitCount(const std::function<void(QuroCell*, int)>& fn) const;
    void setOnCompleteCallback(std::function<void()> fn) { _onComplete = std::move(fn); }
    const std::vector<QuroCell*>& getMemberCells() const { return _memberCells; }
    std::map<QuroCell*, int>& getHitCounts() { return _hitCounts; }

    // Adds, depth first, every cell reachable from cell through cells accept admits; the start
    // cell itself is not added.
    void scanNeighbors(QuroCell* cell, const CellTest& accept, bool checkWall);
    void scanGroupedNormalQuro(QuroCell* cell);
    void scanGroupedSuperQuro(QuroCell* cell);
    void constructNeighborVect(
        std::vector<QuroCell*>* out, const CellTest& memberTest, const CellTest& neighbourTest) const;

    // The super piece deleting this group of ordinary pieces makes; 1 for none.
    int getSuperGimmickId() const;
    bool hasSuperQuroCombi() const;
    int getSuperQuroCombiType();
    int getRainbowQuroId() const { return _rainbowQuroId; }
    bool checkHitBoss(QuroBoss* boss) const;

    // The highlight of the pressed cell's group, and the guide blink with its super-piece notice.
    void select(QuroCell* cell, QuroBoss* boss);
    void unSelect();
    void playQuroGuide();
    void stopQuroGuide();
    bool isSelected() const { return _selected; }
    QuroNotice* getNotice() const { return _notice; }

    // --- hit scans: members are cleared cells, hitCounts the cells only damaged, chainCells the
    // super pieces a pattern met (they go off in the next wave) ---------------------------------
    using NextCell = std::function<QuroCell*(QuroCell*)>;
    void setDeleteTargetCells(std::vector<QuroCell*>* list) { _deleteTargetCells = list; }
    const std::vector<QuroCell*>& getChainCells() const { return _chainCells; }
    // hitCounts' cells in cell-list order (right index, then left index), not by address.
    std::vector<QuroCell*> getHitCellsInOrder() const;
    void scan(QuroCell* cell);
    void scan(QuroCell* cell, int kind);
    void scanLine(QuroCell* cell, int kind);
    void scanDirection(QuroCell* cell, const NextCell& next, int kind);
    void scanLineFirst(QuroCell* cell);
    void scanLineSecond(QuroCell* cell);
    void scanRocket(QuroCell* cell, int kind);
    void scanCircle(QuroCell* cell);
    void scanCrossLine(QuroCell* cell);
    void scanBigCross(QuroCell* cell);
    void scanBigCircle(QuroCell* cell, const std::vector<QuroCell*>& cellList);
    void scanRainbow(QuroCell* cell, const std::vector<QuroCell*>& cellList, bool withNeighbors);
    void scanRainbowDouble(QuroCell* cell, const std::vector<QuroCell*>& cellList);
    void scanDeleteNormalQuro(QuroCell* cell);
    void scanNeighborGimmick(int quroId);
    void targetScan(QuroCell* cell);
    void targetScan(QuroCell* cell, int kind);
    void pushDeleteTarget(QuroCell* cell);
    void targetScanLine(QuroCell* cell, int kind);
    void targetScanDirection(QuroCell* cell, const NextCell& next, int kind);
    void targetScanLineFirst(QuroCell* cell);
    void targetScanLineSecond(QuroCell* cell);
    void targetScanRocket(QuroCell* cell, int kind);
    void targetScanCircle(QuroCell* cell);
    void targetScanCrossLine(QuroCell* cell);
    void targetScanBigCross(QuroCell* cell);
    void targetScanBigCircle(QuroCell* cell, const std::vector<QuroCell*>& cellList);
    void targetScanRainbowDouble(QuroCell* cell, const std::vector<QuroCell*>& cellList);
    void targetScanNeighborGimmick();

    // --- counting ---------------------------------------------------------------------------
    void aggregate(QuroCountMap* map, const std::function<bool(QuroBase*)>& accept) const;
    void aggregateToMap(QuroCountMap* map, QuroCell* tapped, bool gameEnd) const;
    void aggregateToMapForSuperQuroCombi(QuroCountMap* map, QuroCell* tapped) const;
    void aggregateToMapForRainbowChange(QuroCountMap* map) const;

    // --- deletion: every member cell yields one net completion; the last one ends the group --
    void deleteQuro(QuroCell* tapped, bool showScore, int pieceValue, bool gameEnd);
    void onCompleteDeleteQuro(bool makesSuper, QuroCell* tapped);
    void countCompletion(const std::function<void()>& fn);
    void moveAndDeleteForChangeDrum(QuroCell* tapped);
    void finishSuperQuroChange(QuroCell* tapped);
    static bool isDeletedBy(QuroBase* object, QuroCell* tapped, bool gameEnd);
    // The delete order (cell -> step) of a deletion from tapped by a piece of kind.
    std::map<QuroCell*, int> makeDeleteOrder(QuroCell* tapped, int kind) const;
    int getCompletedCount() const { return _completedCount; }

    // --- super-piece combinations ------------------------------------------------------------
    // Merges the group's super pieces into the piece on tapped; onDone gets the rainbow's
    // character. Every member completes once per phase, a member without a piece at once.
    void changeSuperQuroCombi(std::function<void(int)> onDone, QuroCell* tapped);
    int getSuperQuroCombiBonus();
    int getSuperGimmickIdMade() const { return _superGimmickId; }

private:
    QuroGroup() = default;
    static QuroCell* anchorOf(QuroCell* cell);

    std::vector<QuroCell*> _memberCells;
    std::vector<QuroCell*> _chainCells;
    std::map<QuroCell*, int> _hitCounts;
    QuroBoss* _selectedBoss = nullptr;
    QuroNotice* _notice = nullptr;
    std::function<void()> _onComplete;
    std::function<void(int)> _onCombiChanged;
    int _rainbowQuroId = 0;
    int _completedCount = 0;
    bool _selected = false;
    bool _showScore = false;
    int _pieceValue = 0;
    int _superGimmickId = -1;
    int _pendingAnimCount = 0;
    int _pendingMoveCount = 0;
    std::vector<QuroCell*>* _deleteTargetCells = nullptr;
};

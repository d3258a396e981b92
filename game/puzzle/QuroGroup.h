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

// QuroMatrix: the puzzle board node. It owns the cells of the hexagonal grid, reaches every
// piece through its cells, and offers the cell lookups the rest of the board uses. The turn
// cycle, stage layout and refill build on this.
#pragma once

#include "engine/scene/CCNode.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QuroBase;
class QuroCell;

class QuroMatrix : public engine::Node {
public:
    // One entry of the refill queue.
    struct FillEntry {
        int gimmickId = 1;
        int quroId = 0;
        int value = 0;
    };

    using CellPredicate = std::function<bool(QuroCell*)>;
    using ResultCallback = std::function<void(int)>;
    using PieceCallback = std::function<void(QuroBase*)>;
    // Makes the board object of a gimmick id (gimmickId, quroId, value), or null.
    using GimmickFactory = std::function<QuroBase*(int, int, int)>;

    // Null when the set-up fails.
    static QuroMatrix* create(ResultCallback onGameEnd);

    ~QuroMatrix() override;

    // --- virtual slots, in slot order --------------------------------------------------------
    virtual bool initWithOnGameEndCallback(ResultCallback onGameEnd);
    virtual PieceCallback getItemTargetCallback() const { return _itemTargetCallback; }
    virtual void setItemTargetCallback(PieceCallback callback) { _itemTargetCallback = std::move(callback); }
    virtual PieceCallback getSkillTargetCallback() const { return _skillTargetCallback; }
    virtual void setSkillTargetCallback(PieceCallback callback) { _skillTargetCallback = std::move(callback); }

    // Builds the grid of a board size kind and links its cells. A kind outside 1-5 has no
    // geometry: no grid is built (logged) and false is returned.
    bool buildGrid(int boardId);
    int getBoardId() const { return _boardId; }
    void constructCellLink();
    void deleteAllCells();

    int getMatrixState() const { return _matrixState; }
    void setMatrixState(int state) { _matrixState = state; }

    void setMainReady();
    void setMatrixReady();
    void checkReady();
    bool isAllReady() const;

    // --- lookups, in cell order (rightIndex, then leftIndex) --------------------------------
    const std::vector<QuroCell*>& getCellList() const { return _cellList; }
    QuroCell* findMatrix(int leftIndex, int rightIndex) const;
    QuroCell* findMatrixIf(const CellPredicate& pred) const;
    std::vector<QuroCell*> findMatrixList(const CellPredicate& pred) const;
    // The accepted cells' character pieces; null entries for cells without one.
    std::vector<QuroBase*> findMatrixQuroList(const CellPredicate& pred) const;
    // One accepted cell chosen uniformly by the shared random engine; null when none.
    QuroCell* findMatrixRandom(const CellPredicate& pred) const;
    void everyCell(const std::function<void(QuroCell*)>& visit) const;
    void every(const std::function<void(QuroBase*)>& visit) const;

    // The change-chain skill's target test: a free ordinary piece of quroId with a reachable
    // neighbour holding a free ordinary piece of another character.
    bool checkSkillTargetChangeChain(const QuroCell* cell, int quroId) const;
    // Whether gathering gatherQuroId around cell (a free ordinary piece of quroId) can move anything.
    bool checkSkillTargetGather(const QuroCell* cell, int quroId, int gatherQuroId) const;

    // --- placement and removal (no pop-ups) -------------------------------------------------
    // The gimmick factory; until one is installed nothing is made.
    static void setGimmickFactory(GimmickFactory factory);
    static QuroBase* createGimmick(int gimmickId, int quroId, int value);

    QuroBase* addQuro(QuroCell* cell, int gimmickId, int quroId);
    QuroBase* addRandomQuro(QuroCell* cell);
    // Character kinds through addQuro; 0, 11, 21, the combinations and the boss give null;
    // any other kind through the gimmick factory.
    QuroBase* addPiece(QuroCell* cell, int gimmickId, int quroId, int value);
    QuroBase* addGimmickPiece(QuroCell* cell, int gimmickId, int quroId, int value);
    void setGimmickToCell(QuroCell* cell, QuroBase* object);
    QuroBase* addGimmickToCell(QuroCell* cell, int gimmickId, int value = 0);
    void replaceCellContents(QuroCell* cell, int gimmickId, int value, const std::function<void()>& done);
    void removeQuro(QuroBase* piece);
    void countDeletedGimmick(const QuroBase* piece);
    bool isTappableNormalQuro(const QuroCell* cell, int quroId) const;

    int getCottonCandyCount() const { return _cottonCandyCount; }
    int getCottonCandyDeletedCount() const { return _cottonCandyDeletedCount; }
    int getDangoCount() const { return _dangoCount; }
    int getFluffyDountCount() const { return _fluffyDountCount; }
    int getExtendNeriameCount() const { return _extendNeriameCount; }
    int getExtendNeriameDeletedCount() const { return _extendNeriameDeletedCount; }

    // The next refill entry, or null when the queue is empty; advance consumes it.
    const FillEntry* getNextFillEntry(bool advance);

    // --- placement with pop-ups, shoot-outs (QuroMatrixPopUp.cpp) ------------------------------
    using Completion = std::function<void()>;
    // Shoots out what stands on the cell, then places the piece and pops it up.
    QuroBase* addQuroWithPopUp(QuroCell* cell, int gimmickId, int quroId, Completion done);
    QuroBase* addPieceWithPopUp(QuroCell* cell, int gimmickId, int quroId, int value, Completion done);
    QuroBase* addGimmickWithPopUp(QuroCell* cell, int gimmickId, int quroId, int value, Completion done);
    // The object leaves its cell at once and flies off after delay seconds; a placeholder
    // (kind 101) stays.
    void shootOut(QuroBase* piece, float delay);
    // Clears the board for a new layout; walls, spanning pieces and category-0 gimmicks stay.
    void shootOutAll();

    QuroCell* getBossCell() const { return _bossCell; }
    void setBossCell(QuroCell* cell) { _bossCell = cell; }
    bool hasBoss() const;

protected:
    QuroMatrix();

private:
    int _matrixState = 0;
    int _cottonCandyCount = 0;
    int _cottonCandyDeletedCount = 0;
    int _dangoCount = 0;
    int _dangoDeletedCount = 0;
    int _fluffyDountCount = 0;
    int _fluffyDountDeletedCount = 0;
    int _extendNeriameCount = 0;
    int _extendNeriameDeletedCount = 0;
    int _boardId = 0;
    std::vector<QuroCell*> _cellList;
    QuroCell* _bossCell = nullptr;
    std::map<std::string, bool> _readyFlags { { "main", false }, { "matrix", false } };
    ResultCallback _onGameEndCallback;
    PieceCallback _itemTargetCallback;
    PieceCallback _skillTargetCallback;
    int _fillFixQuroId = -1;
    int _skillStep = 3;
    std::vector<FillEntry> _fillQueue;
    std::size_t _fillQueueIndex = 0;
};

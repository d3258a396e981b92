// QuroCell: one hexagonal cell of the puzzle board. The board creates and links the cells once
// per stage; a cell only points at the objects in its slots (the node tree owns them).
#pragma once

#include "game/puzzle/QuroCellIndex.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QuroBase;
class QuroBoss;
class QuroGimmickWallBase;
class QuroMatrix;

namespace anim {
class Player;
}

namespace engine {
class Node;
}

class QuroCell {
public:
    using ObjectVisitor = std::function<void(QuroBase*)>;

    // Side numbers, clockwise from the top; walls stand only on 2, 3, 5 and 6.
    enum Side { None = 0, Top = 1, UpperRight = 2, LowerRight = 3, Bottom = 4, LowerLeft = 5, UpperLeft = 6 };

    QuroCell() = default;
    virtual ~QuroCell() = default;
    QuroCell(const QuroCell&) = delete;
    QuroCell& operator=(const QuroCell&) = delete;

    // --- virtual slots, in slot order --------------------------------------------------------
    virtual bool isClosed() const { return _isClosed; }
    virtual void setClosed(bool closed) { _isClosed = closed; }
    virtual QuroCell* getDownCell() const { return _downCell; }
    virtual void setDownCell(QuroCell* cell) { _downCell = cell; }
    virtual QuroCell* getUpCell() const { return _upCell; }
    virtual void setUpCell(QuroCell* cell) { _upCell = cell; }
    virtual QuroCell* getLowerLeftCell() const { return _lowerLeftCell; }
    virtual void setLowerLeftCell(QuroCell* cell) { _lowerLeftCell = cell; }
    virtual QuroCell* getUpperLeftCell() const { return _upperLeftCell; }
    virtual void setUpperLeftCell(QuroCell* cell) { _upperLeftCell = cell; }
    virtual QuroCell* getLowerRightCell() const { return _lowerRightCell; }
    virtual void setLowerRightCell(QuroCell* cell) { _lowerRightCell = cell; }
    virtual QuroCell* getUpperRightCell() const { return _upperRightCell; }
    virtual void setUpperRightCell(QuroCell* cell) { _upperRightCell = cell; }
    virtual QuroCell* getRightCell() const { return _rightCell; }
    virtual void setRightCell(QuroCell* cell) { _rightCell = cell; }
    virtual QuroCell* getLeftCell() const { return _leftCell; }
    virtual void setLeftCell(QuroCell* cell) { _leftCell = cell; }
    virtual QuroCell* getSodaPartner() const { return _sodaPartner; }
    virtual void setSodaPartner(QuroCell* cell) { _sodaPartner = cell; }
    virtual QuroBase* getIncomingPiece() const { return _incomingPiece; }
    virtual void setIncomingPiece(QuroBase* piece) { _incomingPiece = piece; }
    virtual int getProtectFlag() const { return _protectFlag; }
    virtual void setProtectFlag(int flag) { _protectFlag = flag; }

    // --- set-up and identity -----------------------------------------------------------------
    bool init(int left, int right, QuroMatrix* matrix);
    QuroCellIndex getIndex() const { return { _leftIndex, _rightIndex }; }
    int getLeftIndex() const { return _leftIndex; }
    int getRightIndex() const { return _rightIndex; }
    QuroMatrix* getMatrix() const { return _matrix; }

    bool isDownNeighbour(const QuroCell* other) const { return isAt(other, 1, 1); }
    bool isLowerLeftNeighbour(const QuroCell* other) const { return isAt(other, 1, 0); }
    bool isLowerRightNeighbour(const QuroCell* other) const { return isAt(other, 0, 1); }
    bool isRightNeighbour(const QuroCell* other) const { return isAt(other, -1, 1); }

    // Where this cell's refill comes from (turn direction 0: lower right, 1: lower left), and the
    // opposite way, along which pieces travel during a refill.
    QuroCell* getCellInFallDirection() const;
    QuroCell* getCellInRiseDirection() const;
    static int getFallSide();
    static int getRiseSide();
    // Side toward a hex neighbour; 0 for any other cell or null.
    int getDirectionTo(const QuroCell* cell) const;
    int getHexDistance(const QuroCell* cell) const;
    // Drawing depth of nodes shown on this cell.
    int getLocalZOrder() const;

    // --- slots -------------------------------------------------------------------------------
    QuroBase* getQuro() const { return _quro; }
    bool hasQuro() const { return _quro != nullptr; }
    void setQuro(QuroBase* piece);
    bool hasSuperQuro() const;
    void setGimmick(QuroBase* gimmick);
    QuroBase* getGimmickLayer() const { return _gimmick; }
    // The gimmick layer, else the floor layer.
    QuroBase* getGimmick() const { return _gimmick ? _gimmick : _floorGimmick; }
    bool hasGimmick() const { return _gimmick || _floorGimmick; }
    void setFloorGimmick(QuroBase* floor);
    // Stores the object in the gimmick layer (the floor layer for a floor kind) of every cell it
    // covers, this one first; covered cells off the board are skipped.
    void putGimmick(QuroBase* object);
    QuroBase* getFloorGimmick() const { return _floorGimmick; }
    QuroBase* getSpareGimmick() const { return _spareGimmick; }
    void setBoss(QuroBoss* boss) { _boss = boss; }
    QuroBoss* getBoss() const { return _boss; }
    // The piece, else the gimmick layer, else the boss.
    QuroBase* getTopObject() const;
    bool hasObject() const { return getTopObject() != nullptr; }
    bool isEmpty() const;
    QuroBase* getLargeGimmick() const;
    bool hasLargeGimmick() const { return getLargeGimmick() != nullptr; }
    QuroBase* getCreamEclair() const;
    bool hasCreamEclair() const { return getCreamEclair() != nullptr; }
    // Empties whichever slot holds object (nothing when none does).
    void clearSlotOf(const QuroBase* object);

    void moveQuroTo(QuroCell* cell);
    void moveGimmickTo(QuroCell* cell);
    void swapGimmickAndFloor();
    void swapFloorAndSpare();
    void removeAllObjects();

    // --- walks -------------------------------------------------------------------------------
    void forEachObject(const ObjectVisitor& visit) const;
    void forEachObjectExceptGimmickLayer(const ObjectVisitor& visit) const;
    void forEachObjectExceptWalls(const ObjectVisitor& visit) const;

    // --- walls --------------------------------------------------------------------------------
    // The side toward (otherLeft, otherRight): 5, 6, 3, else 2.
    void addWall(QuroGimmickWallBase* wall, int otherLeft, int otherRight);
    // An existing wall on the side stays. A wall between two cells belongs to the upper one.
    void setWall(QuroGimmickWallBase* wall, int side);
    QuroGimmickWallBase* getWall(int side) const;
    int getWallSide(const QuroGimmickWallBase* wall) const;
    // With check, only a wall that currently blocks counts.
    bool hasWall(int side, bool check) const;
    bool hasWallInFallDirection(bool check) const { return hasWall(getFallSide(), check); }
    bool hasWallInRiseDirection(bool check) const { return hasWall(getRiseSide(), check); }
    // Whether a piece can pass from this cell to a hex neighbour.
    bool isReachable(const QuroCell* neighbour) const;

    // --- neighbour searches ------------------------------------------------------------------
    using CellPredicate = std::function<bool(QuroCell*)>;
    // Around order: down, up, lower left, upper left, upper right, lower right.
    std::vector<QuroCell*> getAroundCellList(const CellPredicate& pred, bool reachableOnly) const;
    // Side order: lower left, upper left, upper right, lower right.
    std::vector<QuroCell*> getSideCellList(const CellPredicate& pred, bool reachableOnly) const;
    QuroCell* getRandomNormalCellFromAround() const;
    // The six around places (missing ones included) in a time-seeded shuffle; the first that
    // holds a reachable ordinary piece on no floor.
    QuroCell* getRandomNeighborQuroCell() const;
    // Where a cotton candy on this cell spreads to; never from a doughnut floor.
    QuroCell* getRandomCellForCottonCandy(const CellPredicate& pred) const;
    // Where a fluffy doughnut or an extending neriame grows into.
    QuroCell* getRandomCellForGrowth(const CellPredicate& pred) const;
    // Where the dango line headed on this cell grows next: one step beyond its last ball.
    QuroCell* getDangoTargetCell(const CellPredicate& pred) const;
    // The cell holds a gimmick that produces other gimmicks.
    bool isMakerCell() const;
    bool isChangeableCell(const CellPredicate& pred);
    // The cells nearest to this one that satisfy pred, found around the region that does not.
    std::vector<QuroCell*> getNearestNeighborCell(const CellPredicate& pred);
    // This cell, then up to count - 1 cells picked at random ring by ring.
    std::vector<QuroCell*> getNearCellList(const CellPredicate& pred, int count);
    // The longest random path of adjacent cells from this one, up to maxLength cells. The search
    // stops after kChainVisitBudget visits and answers the best path found by then.
    std::vector<QuroCell*> getChainCellList(const CellPredicate& pred, int maxLength);
    static constexpr int kChainVisitBudget = 20000;

    // --- per-turn marks ----------------------------------------------------------------------
    void setDeleteTarget();
    bool isTargeted() const { return _targetedCount > 0; }
    void resetTargetedCount();
    // A reachable neighbour holds a selectable ordinary piece of this piece's character.
    bool isGrouped() const;

    bool hasPlaceholder() const;
    // A boss stands here and is not lifted.
    bool isBlockedByBoss() const;
    // A boss stands here, neither lifted nor coming down: it hides the cell's piece.
    bool isCoveredByBoss() const;
    // Soda entrance (floor 111, 121, 131, 141), soda exit (112, 122, 132, 142) or the spring-out
    // soda 161.
    bool isFirstGroupSodaCell() const;
    bool isSecondGroupSodaCell() const;
    bool isSpringOutSodaCell() const;
    bool hasSodaFloor() const { return isFirstGroupSodaCell() || isSecondGroupSodaCell(); }

    // The next cell along the fall or rise link that the refill looks at, stepping over
    // placeholder cells; null when blocked or at the edge.
    QuroCell* getNextCellInFallDirection() const;
    QuroCell* getNextCellInRiseDirection() const;
    // A cell along the fall (forward) or rise (backward) link whose occupant can swap with this
    // cell's piece, skipping a run of like ordinary pieces unless takeFirst; null when none.
    QuroCell* findOtherQuroCellForward(bool takeFirst) const;
    QuroCell* findOtherQuroCellBackward(bool takeFirst) const;
    // Floors that hold a piece fast: agar, neriame, extending neriame.
    bool isStickyFloor() const;

    // Where this cell's next occupant comes from in a refill pass: source (an object sliding in),
    // spawnSoda (a spring-out soda) or edgeCell (a new piece entering there); path gathers the
    // soda partners passed. Returns whether the cell gets something.
    bool findFillSource(QuroCell*& source, std::vector<QuroCell*>& path, QuroCell*& spawnSoda, QuroCell*& edgeCell);
    QuroCell* findSpringOutSodaOnFall() const;

    // The last soda entrance of the rise chain, or null.
    QuroCell* findFirstGroupSodaOnRise() const;
    bool letsFillPass() const;
    bool isReceiverCell() const;

    // --- boss area: this cell (the anchor) with its lower-left, down and lower-right cells -----
    bool canPlaceBossArea() const;
    // Every area cell (anchor, lower right, lower left, down) is empty of gimmicks, floor and
    // boss and satisfies pred (an empty pred counts as satisfied).
    bool isAddableBoss(const CellPredicate& pred) const;
    // Null (logged) when the area does not fit the board here.
    QuroBoss* addBoss(int bossId);
    // Moves the boss and its area slots to target; missing neighbours are skipped.
    void moveBossTo(QuroCell* target);
    std::vector<QuroBase*> getQuroListUnderBoss() const;

    // --- kind queries: false when the asked slot is empty (table in QuroCellKinds.cpp) -------
    bool isAgarFloor() const;
    bool isDountFloor() const;
    bool isJellyFloor() const;
    bool isJuicerFloor() const;
    bool isJuicer4602Floor() const;
    bool isSweetTeaFloor() const;
    bool isHotCakePlateFloor() const;
    bool isDorayakiMakerFloor() const;
    bool isGulpColaInFloor() const;
    bool isNeriameFloor() const;
    bool isExtendNeriameFloor() const;
    bool isNumberJellyFloor() const;
    bool isFruit4604() const;
    bool isFruit4605() const;
    bool isIchigoDaifuku5112() const;
    bool isIchigoDaifuku5113To5115() const;
    bool isSakuraMochi5253() const;
    bool isSakuraMochi5254To5256() const;
    bool isSakuraMochi5251() const;
    bool isSakuraMochi5252() const;
    bool isMarshmallowCup() const;
    bool isMarshmallowCupPortrait() const;
    bool isCottonCandyMaker() const;
    bool isGimmick1491Or1492() const;
    bool isMacaronMaker() const;
    bool isMacaronPortraitMaker() const;
    bool isJellyMaker() const;
    bool isCoffeeJellyMaker() const;
    bool isJellyBeansCup() const;
    bool isDrumMaker() const;
    bool isIceMaker() const;
    bool isChocolatePortraitMaker() const;
    bool isCaramelMaker() const;
    bool isJellyMaterial() const;
    bool isGimmick1512() const;
    bool isNumberMacaron2701() const;
    bool isNumberMacaron2801() const;
    bool isParfaitPortrait() const;
    bool isSugarCube() const;
    bool isHotCakeMaterial() const;
    bool isNeriameBottle() const;
    bool isExtendNeriameBottle() const;
    bool isGimmick4502() const;
    bool isGimmick4603() const;
    bool isDango() const;
    bool isDango4806To4808() const;
    bool isDango4802To4805() const;
    bool isTurnSwitch() const;
    bool isBigPopcorn() const;
    bool isColorfulChocolate() const;
    bool isTaiyaki() const;
    // Floor 1511, 3301, 3803, 4503, 4602 or 4901, or an ingredient in the gimmick layer (else
    // the floor): fruits, ichigo daifuku, sakura mochi.
    bool isReceiverOrIngredientCell() const;
    // A cell into which a spreading gimmick may be put.
    bool isNormalQuroCell() const;
    bool canPlaceChocolateChip() const;
    bool hasSpecialKindQuro() const;
    bool isFloorPropertyFlag4() const;
    bool isGimmickNotUncovered() const;
    QuroBase* getGulpColaInFloor() const;
    // The table's queries by name (false for an unknown name), and their names in table order.
    bool answersKindQuery(const char* name) const;
    static std::vector<std::string> getKindQueryNames();

    // --- operations on the contents ----------------------------------------------------------
    // Each animated one calls its completion exactly once; an object the board could not make
    // (or a goal operation without goal) completes at once, logged.
    using Completion = std::function<void()>;
    using PieceCallback = std::function<void(QuroBase*)>;
    using ObjectPredicate = std::function<bool(QuroBase*)>;
    QuroBase* addQuro(PieceCallback onTap, PieceCallback onPress, PieceCallback onRelease, int gimmickId, int quroId);
    // The floor layer (floor kinds) or the gimmick layer of every covered cell takes the object.
    void placeGimmick(QuroBase* object);
    QuroBase* replaceGimmick(int gimmickId, Completion done, int value, bool countGrown);
    QuroBase* changeGimmick(int gimmickId, Completion done, int value, bool countGrown);
    void replaceGimmickMacaron(Completion done);
    void replaceGimmickMacaronPortrait(int value, Completion done);
    void replaceGimmickSconeSmall(Completion done);
    void addGimmickJelly(int gimmickId, Completion done);
    void addGimmickNeriame(Completion done);
    void addGimmickExtendNeriame(Completion done);
    void replaceWithBoardObject(int gimmickId, Completion done);
    void replaceWithBoardObjectValue(int gimmickId, int value, Completion done);
    void setGimmickFromBox(int gimmickId, Completion done);
    void changeQuroCotton(Completion done);
    void changeQuroFluffyDount(Completion done);
    void changeQuroExtendNeriame(Completion done);
    // The dango line managed from managerCell grows by one here.
    void changeQuroDango(QuroCell* managerCell, Completion done);
    void addGimmickChocolateChip(Completion done);
    void playBossDeleteAll();
    void createFloorTiles();
    void playFloorTiles(bool lit);
    void removeFloorTiles();
    const std::vector<anim::Player*>& getFloorTiles() const { return _floorTiles; }
    void createGoal();
    void refreshGoal(int mode);
    void goalQuroppoQuro(int quroId, Completion done);
    void ascendQuroppoQuro(Completion done);
    void refreshGoalOnTurn();
    engine::Node* getGoalRootPart() const;
    const std::vector<QuroBase*>& getGoalQuroNodes() const { return _goalQuroNodes; }
    void playSelectableGuide(const ObjectPredicate& pred);
    void stopSelectableGuide(const ObjectPredicate& pred);

    // The goal player's animation for a mode (0 wait, 1 dark, 2 goal, 3 goal out) holding
    // count characters; empty for an unknown mode.
    static std::string getGoalAnimeName(int mode, int count);
    const std::vector<int>& getGoalQuroIds() const { return _goalQuroIds; }

    anim::Player* getGoalPlayer() const { return _goalPlayer; }
    void setGoalPlayer(anim::Player* player) { _goalPlayer = player; }
    int getTargetedCount() const { return _targetedCount; }

private:
    bool isAt(const QuroCell* other, int dl, int dr) const
    {
        return other && other->_leftIndex == _leftIndex + dl && other->_rightIndex == _rightIndex + dr;
    }

    int _leftIndex = 0;
    int _rightIndex = 0;
    QuroMatrix* _matrix = nullptr;
    bool _isClosed = false;
    QuroCell* _downCell = nullptr;
    QuroCell* _upCell = nullptr;
    QuroCell* _lowerLeftCell = nullptr;
    QuroCell* _upperLeftCell = nullptr;
    QuroCell* _lowerRightCell = nullptr;
    QuroCell* _upperRightCell = nullptr;
    QuroCell* _rightCell = nullptr;
    QuroCell* _leftCell = nullptr;
    QuroCell* _sodaPartner = nullptr;
    QuroBase* _incomingPiece = nullptr;
    int _protectFlag = 0;
    QuroBase* _quro = nullptr;
    QuroBase* _gimmick = nullptr;
    QuroBase* _floorGimmick = nullptr;
    QuroBase* _spareGimmick = nullptr;
    std::map<int, QuroGimmickWallBase*> _walls;
    QuroBoss* _boss = nullptr;
    int _targetedCount = 0;
    std::function<void()> _pendingCallback;
    std::vector<anim::Player*> _floorTiles;
    anim::Player* _goalPlayer = nullptr;
    std::vector<int> _goalQuroIds;
    std::vector<QuroBase*> _goalQuroNodes;
};

// QuroMatrix: the puzzle board node. It owns the cells of the hexagonal grid, reaches every
// piece through its cells, and offers the cell lookups the rest of the board uses. The turn
// cycle, stage layout and refill build on this.
#pragma once

#include "engine/scene/CCNode.h"
#include "game/master/EventRewardMast.h"
#include "game/puzzle/DeleteQuroGroupInfo.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QuroBase;
class QuroBoss;
class QuroCell;
class EventManager;
class QuroCountMap;
class QuroGroup;
class StageAddGimmickMast;
class BossAddGimmickMast;
class StageSetMast;
class StageSetWallMast;
class StageMast;
struct TurnScoreData;
namespace anim {
class Player;
}
namespace engine {
class Action;
class EventListenerCustom;
} // namespace engine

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
    // A long gimmick (stick or eclair) laid from its head on cell: the head takes cell as its
    // anchor and the parts are made on the other cells of its line, which are cleared first
    // (shot out, or taken off at once). The parts in line order, the head not included.
    std::vector<QuroBase*> placeLongGimmickParts(QuroCell* cell, QuroBase* head, int quroId, bool shootOutCovered);
    static bool isLongGimmick(int gimmickId);
    // The object leaves its cell at once and flies off after delay seconds; a placeholder
    // (kind 101) stays.
    void shootOut(QuroBase* piece, float delay);
    // Clears the board for a new layout; walls, spanning pieces and category-0 gimmicks stay.
    // The pieces leave their cells 15 frames on; then, once they have, `then` runs (a layout
    // laid sooner would be shot out with them).
    void shootOutAll(std::function<void()> then = nullptr);

    QuroCell* getBossCell() const { return _bossCell; }
    void setBossCell(QuroCell* cell) { _bossCell = cell; }
    bool hasBoss() const;

    // ==== play: states, taps, deletion, refill, turn cycle, layout ============================
    enum EMatrixState {
        Prepare = 0,
        WaitTap = 1,
        Turn = 2,
        Leave = 4,
        ItemTarget = 5,
        SkillTarget = 6,
        SkillTurn = 7,
        TutorialWaitTap = 8,
        Dialog = 9,
        GameEnd = 10,
    };
    // Game-end codes handed to the game-end callback.
    enum EResultCode { kResultClear = 110, kResultClearBonus = 111, kResultNoMoves = 112, kResultNoBoard = 113 };
    using Callback = std::function<void()>;

    bool isWaitTap() const { return _matrixState == WaitTap; }
    // The names the play window and the skills use.
    void setState(int state) { setMatrixState(state); }
    void start() { setMainReady(); }
    void startPlay() { setMainReady(); }
    // Leaving ItemTarget: back to the tutorial's wait while a tutorial plays, else WaitTap.
    void restoreReadyState();
    void resetSelection() { resetTapState(); }
    QuroCell* pickRandomCell(const CellPredicate& pred) const { return findMatrixRandom(pred); }
    void prepareCellDeletion(DeleteQuroGroupInfo* info, QuroCell* cell, QuroBase* piece, bool wholeGroup)
    {
        addDeleteGroup(info, cell, piece, wholeGroup);
    }

    // --- stage layout and start --------------------------------------------------------------
    // Lays the current stage's structure out (grid, initial rows, walls, soda pairs, add-gimmick
    // rows); false when the stage has no board geometry (the start then ends the play with 113).
    bool setUpStage();
    // The row of the stage in play, from the play mode's own table (a dinner or event stage has
    // none among the normal rows); the normal row when no mode answers.
    static const StageMast* findPlayedStageMast(int stageId);
    void initStageSet(Callback onReady);
    void initStageSet(const std::vector<const StageSetMast*>& allRows, const std::vector<const StageSetMast*>& quroRows,
        const std::vector<const StageSetMast*>& startRows, bool isStart, Callback callback, bool keepGimmickCounters);
    void stageSet(const std::vector<const StageSetMast*>& rows, Callback callback);
    void stageSetWall(const std::vector<const StageSetWallMast*>& rows);
    bool setSodaGimmickPair();
    std::vector<QuroCell*> findFreeCellList(
        const std::vector<const StageSetMast*>& rows, const std::function<bool(int)>& blocks) const;
    const std::vector<QuroCell*>& getEventPieceCells() const { return _eventPieceCells; }
    // The cells a stage's start leaves free for the pieces items bring, counted from its rows before
    // any board is made: the stage dialog sells no more such pieces than the board can place.
    static int countStartPieceRoom(int stageId);
    // The pieces an item brings onto the board at the start: 1 for the rainbow, 2 for the drum set.
    static int startPieceCount(int commodityId);
    // The serial-clear campaign held for the stage in normal, non-trial play: its reward rows of
    // step min(clear count, 5), and that step (0 without a campaign).
    std::vector<EventRewardMast> getClearCampaignRows() const;
    int getClearCampaignCount() const;
    // The campaign's start bonus: the screen's effect, then its pieces on reserved cells and its
    // extra moves; callback once, after the last of them (at once without a bonus).
    void playClearCpEvent(const Callback& callback);
    // The cells whose gimmick layer holds a dango head (4802-4805).
    std::vector<QuroCell*> findDangoCells() const;
    std::vector<QuroCell*> getDangoHeadCellList() const { return findDangoCells(); }

    // --- groups ------------------------------------------------------------------------------
    // Rebuilds the matching groups (two or more touching like pieces, or touching super pieces).
    void scanQuroGroupList();
    const std::vector<QuroGroup*>& getGroupList() const { return _groupList; }
    QuroGroup* findQuroGroup(QuroCell* cell) const;

    // --- tutorial board and idle hint -------------------------------------------------------
    // Lays a tutorial's fixed rows out (no reservations, items or ready flag); callback after.
    void setTutorialStage(int tutorialId, Callback callback);
    void update(float dt) override;
    void stopIdleHint();
    QuroGroup* getHintGroup() const { return _hintGroup; }

    // --- taps --------------------------------------------------------------------------------
    void quroOnTapped(QuroBase* piece);
    void quroOnSelected(QuroBase* piece);
    void quroOnUnSelected(QuroBase* piece, bool force);
    int scanGuideQuroGroup(QuroBase* piece, QuroGroup* group);
    void resetProtectFlag();
    void resetTapState();
    void resetGulpColaCounts();
    void stopSelectionActions();
    void deleteTappedQuro(QuroBase* piece);
    bool isTapAllowedInTutorial(int tutorialId, QuroBase* piece) const;
    void setTutorialTapList(std::vector<std::array<int, 3>> entries) { _tutorialTapList = std::move(entries); }
    DeleteQuroGroupInfo& getPreviewGroupInfo() { return _previewGroupInfo; }
    bool isTapLocked() const { return _tapLocked; }
    void playFillGuide();
    void clearFillGuide();
    void setFillGuideDisabled(bool disabled) { _fillGuideDisabled = disabled; }
    const std::vector<anim::Player*>& getFillGuideArrows() const { return _fillGuideArrows; }
    const std::vector<QuroBase*>& getFillGuidePieces() const { return _fillGuidePieces; }
    // Tutorial steps dim what they do not let the player tap; the play window releases it when
    // the step ends.
    void restrictTap(int tutorialId);
    void releaseRestrictTap();
    void unSelectTutorialGroup();
    // The piece a tap guide's step accepted; a boss step takes only it.
    QuroBase* getTutorialTargetPiece() const { return _tutorialTargetPiece; }
    void setTutorialTargetPiece(QuroBase* piece) { _tutorialTargetPiece = piece; }
    // The selectable guide on every cell (a null predicate stops it on every object).
    void playSelectableGuide(const std::function<bool(QuroBase*)>& pred);
    void stopSelectableGuide() { releaseRestrictTap(); }
    void clearSelectableGuide() { releaseRestrictTap(); }

    // --- deletion pipeline -------------------------------------------------------------------
    // wholeGroup: an ordinary piece takes its whole touching group (a tap) or only itself.
    void deleteQuroGroup(const std::vector<QuroBase*>& pieces, Callback onDone, bool wholeGroup);
    void deleteQuroGroup(const std::vector<QuroBase*>& pieces, Callback onDone)
    {
        deleteQuroGroup(pieces, std::move(onDone), false);
    }
    void deleteQuroGroup(DeleteQuroGroupInfo* info, Callback onDone);
    void completeDeleteQuroGroup();
    void checkBossAfterDelete();
    void onCompleteDeleteQuroGroup();
    void addDeleteGroup(DeleteQuroGroupInfo* info, QuroCell* cell, QuroBase* piece, bool wholeGroup);
    void addDeleteGroupWithChain(DeleteQuroGroupInfo* info, QuroCell* cell, int kind, bool wholeGroup);
    void addDeleteGroupByKind(DeleteQuroGroupInfo* info, QuroCell* cell, int kind, int wave, bool wholeGroup);
    void addColorfulChocolatePairs();
    // Hands the popcorn kinds and firing rockets among the info's cells their shots: each shot a
    // deletion prepared as a sub info of the running deletion.
    void preparePopTargets(DeleteQuroGroupInfo* info);
    const std::vector<QuroCell*>& getPopTargetCells() const { return _popTargetCells; }
    void aggregateDeleteScore(DeleteQuroGroupInfoManager& manager);
    std::unique_ptr<TurnScoreData> calcDeleteScore(
        QuroCountMap& map, DeleteQuroGroupInfoManager& manager, int gimmickId, int quroId);
    void deleteGimmickWithScore(QuroBase* piece, Callback onDone);
    DeleteQuroGroupInfoManager& getDeleteGroupInfoManager() { return _deleteGroupInfoManager; }
    std::vector<QuroCell*>& getDeleteTargetCellList() { return _deleteTargetCellList; }
    void setSuperCombiBonus(int percent) { _superCombiBonus = percent; }
    void setClearBonusScore(int score) { _clearBonusScore = score; }
    // The total of the newest deletion's record (kept also while a tutorial drops it from the log).
    int getLastDeleteScore() const { return _lastDeleteScore; }

    // --- rainbow changes ---------------------------------------------------------------------
    void changeByRainbow(Callback callback, int quroId, const std::function<void(QuroBase*, Callback, int)>& change);
    void changeCircleByRainbow(Callback callback, int quroId);
    void changeLineByRainbow(Callback callback, int quroId);
    void changeCellByRainbow(
        const std::function<void(QuroBase*, Callback, int)>& change, QuroCell* cell, Callback next, int delay);
    void deleteRainbowSuperQuro(const std::vector<QuroCell*>& cells, QuroBase* tapped);
    const std::vector<QuroCell*>& getRainbowCellList() const { return _rainbowCellList; }

    // --- refill ------------------------------------------------------------------------------
    void quroFill(Callback onDone);
    void quroFillAfterDelete(Callback onDone);
    void quroFillProc(Callback onDone);
    void buildFillQueue();
    void quroFillNormal(QuroCell* source, QuroCell* target, QuroCell* spring, Callback next, int delayFrames);
    // The move the refill makes into d from source (null: a new piece enters).
    enum class FillMove { Plain, Goal, Juicer, SweetTea, HotCakePlate, DorayakiPortraitMaker, MutualDest, GulpColaIn };
    FillMove chooseFillMove(QuroCell* source, QuroCell* d) const;
    void setAddGimmickRows(std::vector<const StageAddGimmickMast*> rows) { _addGimmickRows = std::move(rows); }
    void setFillFix(int quroId, int count)
    {
        _fillFixQuroId = quroId;
        _fillFixCount = count;
    }
    int getFillFixCount() const { return _fillFixCount; }
    void setEventPiecePending(bool pending) { _eventPiecePending = pending; }
    bool isEventPiecePending() const { return _eventPiecePending; }
    const std::vector<FillEntry>& getFillQueue() const { return _fillQueue; }
    int getGoalCount() const { return _goalCount; }

    // --- turn cycle and game end -------------------------------------------------------------
    void checkGameEnd(const Callback& callback);
    void callGameEndCheckCallback();
    void refreshMatrix();
    void checkPhaseClear();
    // Every mission met: the play ends in the clear (the continuations run first); false otherwise.
    bool clearIfAllMissionsMet();
    void playNextPhaseCallback();
    void notifyGameEnd(int code);
    void shuffleIfNoGroup(Callback next);
    void quroTurnAround(Callback callback);
    void onTurnAroundCellDone();
    void quroTurnAroundOnManual();
    bool hasCellIf(const std::function<bool(const QuroCell*)>& pred) const;
    std::vector<QuroCell*> getTurnSwitchCellList() const;
    // count, when given, receives the number of turn switches on the board.
    bool isTurnSwitchOn(int* count = nullptr) const;
    bool hasArmedTurnSwitch() const { return isTurnSwitchOn(); }
    bool isTurnAroundDue() const;
    void playStageClear();
    void playNextPhase();
    void resetTurnFlags();
    void setPhaseMissionCleared(bool cleared) { _phaseMissionCleared = cleared; }
    // Whether the game-end callback has been called (it is called once per play).
    bool isGameEndNotified() const { return _gameEndNotified; }
    // A bought continue takes the ended play up again: it waits for taps and can end, and be
    // reported, once more.
    void resumeAfterContinue();

    void onGameClearProc(bool bonusShown);
    void afterGameClearProc(int code);
    void changeResidualTapCountToSuperQuro(std::vector<QuroCell*> cells, const Callback& callback, int step);
    void deleteResidualSuperQuro(const Callback& callback);

    // --- shuffle -----------------------------------------------------------------------------
    void shuffleQuro(Callback onDone);
    void shuffleQuroProc(Callback onDone);
    QuroGroup* makeChangedPair();

    // --- boss moves (QuroMatrixBoss.cpp) -------------------------------------------------------
    void moveBossWithCheck(Callback callback);
    void moveBoss(Callback callback);
    // The drops of one move, in board order: (cell, row).
    std::vector<std::pair<QuroCell*, const BossAddGimmickMast*>> chooseBossDrops(const QuroBoss* boss) const;
    void dropBossGimmicks(QuroBoss* boss, Callback next);
    void relocateBoss();

    // --- per-turn refreshes (QuroMatrixRefresh.cpp) --------------------------------------------
    // Taiyaki, gimmick refresh, protruding walls, propeller pieces, then next.
    void runTurnRefreshes(Callback next);
    void gimmickRefresh(const Callback& callback);
    void resetGimmickCounts();
    std::vector<QuroCell*> findGimmickIdCells(int gimmickId) const;
    std::vector<QuroCell*> findFloorGimmickIdCells(int gimmickId) const;
    std::vector<QuroCell*> findArrowChocolateSpinCells() const;
    std::vector<QuroCell*> findCandyBoxCells() const;
    std::vector<QuroCell*> findSweetsBoxCells() const;
    int countDangoOnBoard() const;
    int getRefreshPendingCount() const { return _refreshPendingCount; }
    void changePortraits(const std::vector<QuroCell*>& cells, const Callback& done);
    void gimmickRefreshWall(const Callback& callback);
    void gimmickRefreshWallWhite(const Callback& callback);
    void gimmickRefreshTaiyaki(const Callback& callback);
    void gimmickRefreshTaiyakiInhale(const Callback& callback);
    std::vector<QuroCell*> findTaiyakiCells() const;
    std::vector<QuroCell*> findTaiyakiCellsIf(const CellPredicate& pred) const;
    void gimmickRefreshPropellerQuroppoQuro(const Callback& callback);
    std::vector<QuroCell*> findPropellerQuroCells() const;

    // --- gimmick post-processing after a deletion (QuroMatrixPostProcess.cpp) ------------------
    void postProcessingGimmick(Callback onDone);
    void gimmickRemove(Callback onDone);
    void setGimmickChangeableCellList();
    void setNormalQuroCellList();
    void setNormalCellList() { setNormalQuroCellList(); }
    // The makers' targets, taken from the back (or the given cell); null when none is left.
    QuroCell* takeChangeableCell(QuroCell* wanted = nullptr);
    QuroCell* takeNormalCell(QuroCell* wanted = nullptr);
    const std::vector<QuroCell*>& getGimmickChangeableCells() const { return _gimmickChangeableCells; }
    const std::vector<QuroCell*>& getNormalQuroCells() const { return _normalQuroCells; }
    std::vector<QuroCell*> getRocketCandyCellList() const;
    // Cells whose gimmick layer holds an id of one of the inclusive ranges, in board order.
    std::vector<QuroCell*> getGimmickCellList(const std::vector<std::pair<int, int>>& ranges) const;

    // --- the skill run and the skills (QuroMatrixSkills.cpp) -----------------------------------
    using SkillStepListener = std::function<void(int type, int subType, int step)>;
    void setSkillEndCallback(Callback cb);
    void setSkillSubCallback(Callback cb);
    void listenPlaySkillEffect(SkillStepListener listener, int state);
    void setSkillStep(int step) { _skillStep = step; }
    int getSkillStep() const { return _skillStep; }
    bool isSkillStepSet() const { return _skillStep != 0; }
    void finishSkillAnime();
    static void sortQuroLeftToRight(std::vector<QuroBase*>& pieces);
    void playSkillAnimeCommon(int type, const std::vector<QuroBase*>& pieces);
    void playSkillAnimeCommon(int type);
    // What an operation hands back for the screen's effects: coins, one cell or a list of cells.
    struct SkillResult {
        int value = 0;
        QuroCell* cell = nullptr;
        std::vector<QuroCell*> cells;
    };
    // Runs the skill operation of the kind (target cell, value and roll as the kind needs them);
    // false, and nothing runs, for a kind without an operation. What the operation returns goes
    // to result when one is given.
    bool applySkillOfKind(int kind, int quroId, QuroCell* cell, const Callback& done, int count, bool success,
        SkillResult* result = nullptr);
    void applySkillBaseScoreUp(int quroId, Callback cb);
    void applySkillBaseScoreUpAll(int quroId, Callback cb);
    void applySkillBaseScoreUpSpecialQuro(int quroId, int kind, Callback cb);
    void applySkillBaseScoreUpNeighbor(QuroCell* cell, Callback cb);
    void applySkillBaseScoreUpOne(QuroCell* cell, Callback cb);
    void applySkillFailureScoreUp(int quroId, Callback cb, int score);
    // Coins won.
    int applySkillGetCoin(int quroId, Callback cb, int count);
    void applySkillChangeDrumOrCoin(QuroCell* cell, Callback cb, bool success);
    void applySkillMoveUp(int quroId, Callback cb, int moves);
    void applySkillSpaceDropQuro(int quroId, Callback cb, int count);
    void applySkillDeleteRandom(int quroId, QuroCell* cell, Callback cb, int count);
    // The play window's skill-effect layer (the host's), or null without a screen.
    engine::Node* getScreenLayout() const;
    // The cell of the chosen target; null (nothing changes) without a candidate.
    QuroCell* applySkillDeleteNeighborOne(QuroCell* cell, Callback cb);
    QuroCell* applySkillDeleteNeighborGimmickChocolate(QuroCell* cell, Callback cb);
    void applySkillChangeMostQuro(int quroId, Callback cb, int count);
    // The cells of the changed pieces, in target order.
    std::vector<QuroCell*> applySkillIncrease(int quroId, Callback cb, int count);
    void applySkillFillQuroFix(int quroId, const Callback& cb, int count);
    // The chain's cells, start first; only the start (nothing changes) without a path, none
    // without a start piece.
    std::vector<QuroCell*> applySkillChangeChain(QuroCell* cell, Callback cb, int count);
    std::vector<QuroCell*> applySkillChangeChainRandom(int quroId, Callback cb, int count);
    void applySkillGatherSameQuro(QuroCell* cell, Callback cb, int count);
    void applySkillGatherOtherQuro(QuroCell* cell, Callback cb, int count);
    void applySkillGatherQuroOther(QuroCell* cell, Callback cb, int count) { applySkillGatherOtherQuro(cell, std::move(cb), count); }
    // The centre chosen; null (nothing moves) when no cell qualifies.
    QuroCell* applySkillGatherQuroRandom(int quroId, Callback cb, int count);
    void applySkillGatherRandomQuro(QuroCell* cell, Callback cb, int count);
    void applySkillGatherQuro(QuroCell* cell, Callback cb, int count, int quroId);
    void applySkillGatherQuro(QuroCell* cell, Callback cb, int count, const std::vector<QuroCell*>& candidates, int quroId);
    void applySkillMoveFront(QuroCell* cell, Callback cb, int count);
    void applySkillMoveAway(QuroCell* cell, const Callback& cb, int count);
    void applySkillMoveAwayNeighbor(QuroCell* cell, const Callback& cb, int count);
    // The cells of the chosen pieces, in leaving order.
    std::vector<QuroCell*> applySkillMoveAwayExcept(int quroId, const Callback& cb, int count);
    // The chain's cells without the tapped one.
    std::vector<QuroCell*> applySkillMoveAwayChain(QuroCell* cell, const Callback& cb, int count);
    void applySkillMoveAwayCallback(const Callback& cb);
    void onCompleteSkillMoveAway(QuroBase* piece, bool isLast);
    void applySkillMoveBack(QuroCell* cell, Callback cb, int count);

    // --- refill into special cells (QuroMatrixFillSpecial.cpp) --------------------------------
    // The score of the goalCount-th quroppo piece of a turn: 2^(goalCount-1) x m x base x 10,
    // m the moves left (1 below 2), held at the int limit.
    static int goalScore(int goalCount, int movesLeft, int baseScore);
    void quroFillGoal(QuroCell* source, QuroCell* goal, Callback next);
    void quroFillJuicer(QuroCell* source, QuroCell* dest, Callback next);
    void quroFillSweetTea(QuroCell* source, QuroCell* dest, Callback next);
    void quroFillHotCakePlate(QuroCell* source, QuroCell* dest, Callback next);
    void quroFillDorayakiPortraitMaker(QuroCell* source, QuroCell* dest, Callback next);
    void quroFillMutualDest(QuroCell* source, QuroCell* dest, Callback next);
    // source may be null: a new piece from the queue enters the cola's cell.
    void quroFillGulpColaIn(QuroCell* source, QuroCell* dest, Callback next);
    // The four takers share one move; kind is the taker's move.
    void quroFillTaker(QuroCell* source, QuroCell* dest, Callback next, FillMove kind);
    // A delivery's points: the boss's damage when it stands over dest, else the score shown.
    void showDeliveryPoints(QuroCell* dest, int points, int scoreMissionId);
    QuroCell* getOriginCell() const { return _originCell; }
    void setOriginCell(QuroCell* cell) { _originCell = cell; }

    // --- items (QuroMatrixItems.cpp) -----------------------------------------------------------
    void applyItemHandbell(QuroBase* target, Callback callback);
    void applyItemSnowtamb(QuroBase* target, Callback callback);
    void applyItemSnowTambourine(QuroBase* target, Callback callback) { applyItemSnowtamb(target, std::move(callback)); }
    void applyItemDeleteOne(QuroBase* target, Callback callback) { applyItemSnowtamb(target, std::move(callback)); }
    void applyItemRainbowDrum(QuroBase* target, Callback callback);
    void applyHandbellToGimmick(QuroBase* gimmick);
    void onHandbellStepDone();
    void playItemDrumEffect(QuroBase* piece, int index, Callback next);
    // The newest score record becomes the item's (kind 40001).
    void markItemTurn();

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

    // ---- play state ------------------------------------------------------------------------
    void startRefillAndEnd();
    void onFillMoveDone();
    void endFillStep();
    void deleteResidualSuperQuro(const Callback& callback, int wave);
    void listenOnce(const char* eventName, Callback handler);
    void listenPhaseOk();
    void removeListeners();
    QuroBoss* getBoss() const;

    std::vector<QuroGroup*> _groupList;
    DeleteQuroGroupInfoManager _deleteGroupInfoManager;
    DeleteQuroGroupInfo _previewGroupInfo;
    Callback _deleteGroupCallback;
    // Continuations of checkGameEnd calls, run in call order when the cycle ends.
    std::vector<Callback> _gameEndCheckCallbacks;
    bool _turnCycleRunning = false;
    bool _relaidThisTurn = false;
    int _clearReported = 0;
    int _lastPhasePlayed = 1;
    struct OnceListener;
    std::vector<std::shared_ptr<OnceListener>> _onceListeners;
    engine::EventListenerCustom* _phaseOkListener = nullptr;
    std::unique_ptr<EventManager> _eventManager;
    std::vector<QuroCell*> _deleteTargetCellList;
    std::vector<QuroCell*> _popTargetCells;
    // Counts the manager's resets: a shot kept past its deletion finds its info gone.
    unsigned _deleteSerial = 0;
    std::vector<engine::Action*> _selectionActions;
    std::vector<std::array<int, 3>> _tutorialTapList;
    QuroGroup* _hintGroup = nullptr;
    QuroGroup* _tutorialSelectedGroup = nullptr;
    QuroBase* _tutorialTargetPiece = nullptr;
    float _idleTime = 0.0f;
    float _lastHintTime = 0.0f;
    bool _tapLocked = false;
    bool _fillGuideDisabled = false;
    bool _shuffledThisTurn = false;
    bool _markFallen = false;
    bool _phaseMissionCleared = false;
    bool _eventPiecePending = false;
    bool _gameEndNotified = false;
    bool _phaseListening = false;
    int _goalCount = 0;
    int _superCombiBonus = 0;
    int _clearBonusScore = 0;
    int _lastDeleteScore = 0;
    std::unique_ptr<TurnScoreData> _tapCountMap;
    std::unique_ptr<TurnScoreData> _rainbowCountMap;
    int _fillFixCount = 0;
    int _fillMovesStarted = 0;
    int _fillMovesDone = 0;
    bool _fillMovedThisRound = false;
    bool _fillPassesRunning = false;
    Callback _fillStepDone;
    std::vector<const StageAddGimmickMast*> _addGimmickRows;
    std::vector<QuroCell*> _eventPieceCells;
    std::vector<EventRewardMast> _clearCampaignRows;
    std::vector<QuroCell*> _rainbowCellList;
    std::vector<QuroBase*> _fillGuidePieces;
    std::vector<anim::Player*> _fillGuideArrows;
    std::vector<std::unique_ptr<StageSetMast>> _tutorialRows;
    Callback _turnAroundCallback;
    int _turnAroundCount = 0;
    QuroCell* _originCell = nullptr;
    // Shared with delayed calls: they do nothing once the board is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // ---- turns: refreshes, post-processing, skills, items -------------------------------------
    bool spreadOnce(std::vector<QuroCell*> sources, const std::function<QuroCell*(QuroCell*)>& targetOf,
        const std::function<void(QuroCell*, QuroCell*)>& act);
    void switchWalls(int wallId, const Callback& callback);
    int _refreshPendingCount = 0;
    Callback _taiyakiRefreshCallback;
    Callback _propellerRefreshCallback;
    int _postProcessPendingCount = 0;
    int _gimmickRemovePendingCount = 0;
    std::vector<QuroCell*> _gimmickChangeableCells;
    std::vector<QuroCell*> _normalQuroCells;
    // A running skill ends first; then cb is the new skill's completion.
    void beginSkill(Callback cb);
    void playStaggeredSkill(const std::vector<QuroBase*>& targets, int kind, int subType, int step);
    void applyBaseScoreSkill(std::vector<QuroBase*> targets, int booster, int kind, Callback cb);
    std::vector<QuroBase*> findFreeNormalQuro(int quroId) const;
    // finishSkillAnime, while the board lives.
    Callback finisher();
    void beginMoveAway(const Callback& cb);
    void listenMoveAway(const std::vector<QuroBase*>& pieces, int kind, QuroBase* tapped);
    void applySkillMoveAlong(QuroCell* cell, Callback cb, int count, bool front);
    // Step 1 plays the change animation of kind on every target; the end step applies the rest.
    void listenChangeSkill(const std::vector<QuroBase*>& targets, int kind);
    // Delete random's step 1: one effect per target flies over the screen's layer from the
    // tapped piece; when the last ends the targets go as one group (at once without a layer).
    void flyDeleteRandomEffects(int quroId, QuroCell* cell, const std::vector<QuroBase*>& targets);
    // Post-processing, cup and cola removal, refill, then the turn cycle with the item's callback.
    void runItemFollowUp();
    Callback _itemCallback;
    int _handbellPendingCount = 0;
    // Counts skill runs; completions bound to an older run do nothing.
    int _skillRun = 0;
    Callback _skillSubCallback;
    Callback _skillEndCallback;
    engine::EventListenerCustom* _skillEffectListener = nullptr;
    std::unique_ptr<EventManager> _skillEvents;
};

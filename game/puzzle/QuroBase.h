// QuroBase: the base node of every object standing on the puzzle board (character piece,
// gimmicks, boss). It carries the object's identity, its cell link, the per-turn marks, the
// hit counter and the completion callbacks keyed by action tag. Never instantiated itself.
#pragma once

#include "engine/scene/CCNode.h"
#include "game/api/GimmickInfo.h"
#include "game/puzzle/QuroCellIndex.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QuroCell;
class QuroMatrix;
class StageSetMast;

namespace anim {
class Player;
class CustomSprite;
} // namespace anim

namespace engine {
class Event;
class FiniteTimeAction;
class Touch;
} // namespace engine

class QuroBase : public engine::Node {
public:
    using Callback = std::function<void()>;
    using PieceCallback = std::function<void(QuroBase*)>;
    using EAnimeType = int;

    // Action tags; the map compares them by identity, so every user passes these constants.
    static const char* const PopUp;
    static const char* const Move;
    static const char* const ChangeQuro;
    static const char* const TurnAround;
    static const char* const Deleting;
    static const char* const ShootOut;
    static const char* const Appear;
    static const char* const MoveForDelete;
    static const char* const Action;

    static constexpr GimmickId kBossGimmickId = 99999;

    ~QuroBase() override;

    // --- virtual slots, in slot order --------------------------------------------------------
    virtual void changeLocalZOrder(int baseZ);
    virtual void setStageSetData(const StageSetMast* row);
    virtual int getCountGimmickId() const { return _gimmickId; }
    virtual QuroCell* getCell() const { return _cell; }
    virtual void setCell(QuroCell* cell) { _cell = cell; }
    virtual bool isShadowVisible() const { return _isShadowVisible; }
    virtual void setShadowVisible(bool visible) { _isShadowVisible = visible; }
    virtual bool isNewlyFilled() const { return _isNewlyFilled; }
    virtual void setNewlyFilled(bool filled) { _isNewlyFilled = filled; }
    // Set when a level or kind change made through the gimmick's change ends; the turn's
    // refresh leaves such a gimmick at its stage, and the end of the turn clears it.
    virtual bool isChangedThisTurn() const { return _changedThisTurn; }
    virtual void setChangedThisTurn(bool changed) { _changedThisTurn = changed; }
    virtual bool reportsBaseKind() const { return _reportsBaseKind; }
    virtual void setReportsBaseKind(bool base) { _reportsBaseKind = base; }
    // The cell alone; for a large kind the cell and its down, lower-left and lower-right
    // neighbours (null entries for missing ones).
    virtual std::vector<QuroCell*> getCellList(QuroCell* cell) const;
    // Clears the cell slot that holds this object.
    virtual void detachFromCell() = 0;
    virtual bool isHitFull() const { return _hitCount >= _hitLimit; }
    virtual void addHit();
    virtual void resetHit() { _hitCount = 0; }
    // Property flag 6 of the own id (false for an unlisted id).
    virtual bool isFixedKind() const;
    // deleteFrom is the cell a deletion started from; null elsewhere.
    virtual bool isSelectable(QuroCell* deleteFrom) const = 0;
    virtual bool isUncovered() const = 0;
    virtual bool letsFillPass() const { return false; }
    virtual bool isPrimaryPart() const { return true; }
    // Board position of the own cell, 49 points lower for a large kind.
    virtual engine::Vec2 getCellPosition() const;
    virtual bool isLastLevel() const { return true; }
    virtual bool needsShadow() const { return false; }
    // Reports the removal of the own kind to the stage's play counters.
    virtual void reportDeleted() = 0;

    // Animated operations and the animation core; each subclass names its own animations.
    virtual void popUp(Callback done);
    virtual void popUp(Callback done, int delayFrames);
    virtual void deleteWithAnime(Callback, int) { }
    virtual void playDeleteNormalQuroAnime(int, Callback) { }
    virtual void playQuroPushed() { }
    virtual void playDamage(int, int) { }
    virtual void playDark();
    virtual void resetPosition();
    virtual int getScore() const;
    virtual void playActiveSkillAnime(int, int, Callback, int, int) { }
    [[nodiscard]] virtual bool initWithIds(GimmickId gimmickId, int quroId);
    virtual void deleteProc(int delayFrames, bool flag);
    virtual void deleteActionCallback(anim::Player* player);
    virtual void dispatchDeleteMission(
        GimmickId gimmickId, int quroId, int bossId, const engine::Vec2& pos, bool isMissionDec);
    virtual void playQuroAnime(EAnimeType type, int loop, int startFrame, int endFrame);
    // Builds the name in the name buffer and may change the loop count; an empty name means
    // the type has no animation. Kinds without animations of their own answer empty.
    virtual const std::string& getAnimeName(EAnimeType type, int& loop);
    virtual int playQuroAnimeCore(
        EAnimeType type, anim::Player* player, const std::string& name, int loop, int startFrame, int endFrame);
    virtual void setAbpData(EAnimeType) { }
    virtual void changePartCell(EAnimeType) { }
    virtual void playAnimeOnce(EAnimeType type);
    virtual float getButtonOffsetY(EAnimeType) const { return 0.0f; }
    // What the cells ask of a gimmick they place; the gimmick classes answer with their own
    // animations. The base plays the growth (55) or gimmick wait (16) and completes at its end.
    virtual void playGrowth(Callback done);
    virtual void playWait(Callback done);
    virtual void playGrowth2(Callback done) { playGrowth(std::move(done)); }
    // A dango line's last cell and its manager cell; none without a dango line.
    virtual QuroCell* getLastDangoCell() const { return nullptr; }
    virtual void setDangoManagerCell(QuroCell*) { }
    // A long gimmick (a stick or an eclair, one object per cell): the head's cell it belongs to,
    // and the cells of the whole line; the own cell alone for other kinds.
    virtual void setAnchorCell(QuroCell*) { }
    virtual std::vector<QuroCell*> getCoveredCellList() const { return { _cell }; }
    // --- gimmick operations the board calls; the gimmick kinds override them. The base acts as
    // on a board without such gimmicks: no neighbour reaction, no damage shown, and a deletion
    // that leaves the board and completes after its delay. ---------------------------------------
    // Turns with the board when it turns around (the portrait gimmicks).
    virtual bool isTurnAroundTarget() const { return false; }
    virtual bool isDeletableOnNeighborQuroDeleted(int quroId, const QuroCell* member, const QuroCell* neighbour) const
    {
        (void)quroId;
        (void)member;
        (void)neighbour;
        return false;
    }
    virtual void deleteGimmick(Callback callback, int delay);
    virtual void playDamage(int damage, int delayFrames, QuroCell* cell)
    {
        (void)damage;
        (void)delayFrames;
        (void)cell;
    }

    // --- per-turn and post-processing gimmick operations the board calls; the gimmick kinds
    // override them. The base has nothing to show: it changes nothing and calls back at once. ---
    virtual void playCountDown(Callback done) { callNow(done); }
    virtual void playAction(Callback done) { callNow(done); }
    virtual void returnOriginalGimmick(GimmickId id, Callback done, int delay)
    {
        (void)id;
        (void)delay;
        callNow(done);
    }
    virtual void switchGimmick(GimmickId id, Callback done, int delay)
    {
        (void)id;
        (void)delay;
        callNow(done);
    }
    virtual void rotateArrow(Callback done) { callNow(done); }
    virtual void toggleLid(Callback done) { callNow(done); }
    virtual void advanceStep(Callback done) { callNow(done); }
    // Portrait gimmicks: the index into the appearing characters (999: a random pick each turn)
    // and the change to another character.
    virtual int getPortraitIndex() const { return 999; }
    virtual void setPortraitIndex(int index) { (void)index; }
    virtual void changePortraitQuro(int quroId, Callback done)
    {
        (void)quroId;
        callNow(done);
    }
    // A dango head's number of cells.
    virtual int getDangoCount() const { return 0; }
    virtual void changeWallType(Callback done) { callNow(done); }
    virtual void playMoveAnime(Callback done, int a, int b)
    {
        (void)a;
        (void)b;
        callNow(done);
    }
    // Post-processing after a deletion: a maker's pending pop, a rocket's re-arming, a cup's
    // removal, a cola's intake.
    virtual bool isPopPending() const { return false; }
    virtual void playPop(Callback done) { callNow(done); }
    virtual bool isRearmPending() const { return false; }
    virtual void initRocket(Callback done) { callNow(done); }
    // Shooting gimmicks (popcorn kinds, rocket candy): a deletion the board prepared for a pop
    // or a launch at cell (piece: what stood there), run by hit, which calls its completion when
    // that deletion is done. Kinds that do not shoot drop it.
    using PopHit = std::function<void(Callback)>;
    virtual void addPopTarget(QuroCell* cell, QuroBase* piece, PopHit hit)
    {
        (void)cell;
        (void)piece;
        (void)hit;
    }
    virtual void clearPopTargets() { }
    // The board's marks: the pieces a big popcorn's pop fires, its destruction once its hit count
    // is full, and a rocket that this hit fires.
    virtual void setPopCount(int count) { (void)count; }
    virtual void setDestroyed() { }
    // A rocket candy's hits left before it fires (-1: not a rocket), and the mark that makes the
    // board's scan delete its line (the board's firing hit, or an item or skill that fires it).
    virtual int getLaunchCount() const { return -1; }
    virtual bool isLaunchReady() const { return false; }
    virtual void setLaunchReady(bool ready) { (void)ready; }
    virtual void removeGimmick(Callback done, int order)
    {
        (void)order;
        callNow(done);
    }
    virtual bool canTakeIn() const { return false; }
    virtual void takeIn() { }
    virtual void resetTakeInCount() { }
    // Refill deliveries: a carried object's act at its taker or partner (a sugar cube dissolves),
    // and the kind a mutual partner learns has arrived.
    virtual void actionAnimation(Callback done) { callNow(done); }
    virtual void dissolveAnimation(Callback done) { actionAnimation(std::move(done)); }
    virtual void setMutualPartnerId(int gimmickId) { (void)gimmickId; }
    // A cola's test whether an object may land on it (null: only its count is asked).
    virtual bool canSwallow(const QuroBase* object) const
    {
        (void)object;
        return false;
    }
    // A stepped gimmick marked so goes whole instead of dropping a level; the same flag makes
    // it report its base kind to the missions.
    virtual void setDeleteWhole(bool whole) { setReportsBaseKind(whole); }
    // A dango part's manager cell (its head's cell); null when not linked or not a dango.
    virtual QuroCell* getDangoManagerCell() const { return nullptr; }
    // The turn switch's on flag, and its reset at the board's turn-around.
    virtual bool isArmed() const { return false; }
    virtual void playInit(Callback done) { callNow(done); }
    // Restarts the presentation draws (a play or a test that needs the same poses every run).
    static void seedPresentationDraws(unsigned seed);
    // A presentation draw below n (a delay, a flight, a pose, an effect's drift): nothing the
    // play keeps, and never from the play's stream.
    static int drawMod(int n);
    static void callNow(const Callback& done)
    {
        if (done)
            done();
    }

    // The slot names other parts of the game use for the same questions.
    bool isMovable() const { return isUncovered(); }
    bool isFixed() const { return isFixedKind(); }
    bool canMove(QuroCell* deleteFrom = nullptr) const { return isSelectable(deleteFrom); }
    bool isPassable() const { return letsFillPass(); }

    // --- identity ----------------------------------------------------------------------------
    GimmickId getGimmickId() const { return _gimmickId; }
    int getQuroId() const { return _gimmickId == kBossGimmickId ? 0 : _quroId; }
    int getBossId() const { return _gimmickId == kBossGimmickId ? _quroId : 0; }
    void setQuroAndGimmickId(int quroId, GimmickId gimmickId);
    void setBossId(int bossId);
    void setGimmickId(GimmickId gimmickId);
    void replaceGimmickId(GimmickId gimmickId) { _gimmickId = gimmickId; }
    bool isQuroId(int quroId) const { return _quroId == quroId; }
    bool isNormalQuro(int quroId) const { return _gimmickId == 1 && _quroId == quroId; }
    bool isGimmickId(GimmickId gimmickId) const { return _gimmickId == gimmickId; }
    bool isLargeGimmick() const { return GimmickInfo::isLargeGimmick(_gimmickId); }
    bool isSpecialKind() const { return GimmickInfo::isItemId(_gimmickId); }
    bool isBoss() const { return _gimmickId == kBossGimmickId; }

    // Kind tests by id.
    bool isWall() const { return inIds(151, 153); }
    bool isJuicer1511() const { return _gimmickId == 1511; }
    bool isSweetTea() const { return _gimmickId == 3301; }
    bool isHotCakePlate() const { return _gimmickId == 3803; }
    bool isDorayakiPortraitMaker4503() const { return _gimmickId == 4503; }
    bool isJuicer4602() const { return _gimmickId == 4602; }
    bool isSpecialQuro() const;
    bool isQuro40001To40003() const { return inIds(40001, 40003); }
    bool isDountKind() const { return inIds(501, 504) || _gimmickId == 5001; }
    bool isSodaEntranceOrColaIn() const;
    bool isJellyMaterial311() const { return _gimmickId == 311; }
    bool isDount502To504() const { return inIds(502, 504); }
    bool isJuicer1512() const { return _gimmickId == 1512; }
    bool isMarshmallowCup1991() const { return _gimmickId == 1991; }
    bool isMarshmallowCupPortrait() const { return _gimmickId == 5152; }
    bool isArrowChocolateGroup() const;
    bool isMacaronMaker() const { return inIds(2201, 2204); }
    bool isMacaronPortraitMaker() const { return inIds(5190, 5193); }
    bool isJellyMaker() const { return inIds(2501, 2504); }
    bool isCoffeeJellyMaker() const { return inIds(2511, 2514); }
    bool isNumberMacaron27xx() const { return inIds(2701, 2706); }
    bool isNumberMacaron28xx() const { return inIds(2801, 2809); }
    bool isJelly2901() const { return _gimmickId == 2901; }
    bool isParfaitPortrait() const { return inIds(3201, 3204); }
    bool isSugarCube() const { return inIds(3311, 3313); }
    bool isCandyBox() const { return inIds(3401, 3403); }
    bool isAgar() const { return inIds(3601, 3603); }
    bool isJellyBeansCup() const { return _gimmickId == 3791; }
    bool isHotCakeMaterial() const { return _gimmickId == 3802; }
    bool isSconeBig() const { return _gimmickId == 3902; }
    bool isDrumMaker() const { return inIds(4101, 4103) || inIds(4201, 4203) || inIds(4301, 4303); }
    bool isNeriame4401() const { return _gimmickId == 4401; }
    bool isNeriameBottle() const { return _gimmickId == 4402; }
    bool isExtendNeriame() const { return _gimmickId == 5270; }
    bool isExtendNeriameBottle() const { return _gimmickId == 5271; }
    bool isDorayakiPortraitMaker4502() const { return _gimmickId == 4502; }
    bool isKind4603() const { return _gimmickId == 4603; }
    bool isFruit4604() const { return _gimmickId == 4604; }
    bool isFruit4605() const { return _gimmickId == 4605; }
    bool isIceMaker() const { return inIds(4701, 4704); }
    bool isDango() const { return inIds(4801, 4808); }
    bool isDango4806To4808() const { return inIds(4806, 4808); }
    bool isDango4802To4805() const { return inIds(4802, 4805); }
    bool isGulpColaIn() const { return _gimmickId == 4901; }
    bool isSweetsBox() const { return inIds(5101, 5105); }
    bool isIchigoDaifuku5112() const { return _gimmickId == 5112; }
    bool isIchigoDaifuku5113To5115() const { return inIds(5113, 5115); }
    bool isChocolateChipCookie() const { return _gimmickId == 5120; }
    bool isTurnSwitch() const { return inIds(5131, 5134); }
    bool isBigPopcorn() const { return _gimmickId == 1011; }
    bool isColorfulChocolate() const { return inIds(5160, 5170); }
    bool isTaiyaki() const { return inIds(5180, 5182); }
    bool isKaminariOkoshi5201To5202() const { return inIds(5201, 5202); }
    bool isKaminariOkoshiPiece() const { return inIds(5210, 5218) || inIds(5221, 5228); }
    bool isChocolatePortraitMaker() const { return inIds(5230, 5233); }
    bool isSakuraMochi5253() const { return _gimmickId == 5253; }
    bool isSakuraMochi5254To5256() const { return inIds(5254, 5256); }
    bool isSakuraMochi5251() const { return _gimmickId == 5251; }
    bool isSakuraMochi5252() const { return _gimmickId == 5252; }
    bool isNumberJelly() const { return inIds(5261, 5269); }
    bool isCaramelMaker() const { return inIds(5280, 5283); }

    // --- cells, positions, depth -------------------------------------------------------------
    // Where the body stands on the board (the node's own position for an object without body).
    engine::Vec2 getBodyPosition() const;
    std::vector<QuroCell*> getCellList() const { return getCellList(_cell); }
    // 10000 minus the y of the index's board position, truncated.
    static int getLocalZOrderFromIndex(int left, int right);
    int getLocalZOrderOfCell() const;
    void addToBoard(QuroMatrix* board);
    // Leaves the cell and the board; any cell reservation is released first.
    void removeFromBoard();
    // Every live piece that stands on or heads for one of cells (a grid about to be freed) leaves
    // its board at once, its actions stopped, and keeps no pointer into the grid. The cells are not
    // touched.
    static void leaveCells(const std::vector<QuroCell*>& cells);

    QuroCell* getReservedCell() const { return _reservedCell; }
    // Reserves cell as the next waypoint (the cell names this piece as its incoming piece);
    // null releases the current reservation.
    void reserveCell(QuroCell* cell);

    // --- completion callbacks ----------------------------------------------------------------
    void setActionCallback(Callback callback, const char* tag);
    // Runs the tag's callback once (taken out before it runs) and clears the acting flag.
    void completeAction(const char* tag);
    bool hasActionCallback(const char* tag) const;
    void setCountdownCallback(Callback callback, int count);
    void countDown();
    bool isActing() const { return _isActing; }

    int getHitCount() const { return _hitCount; }
    int getHitLimit() const { return _hitLimit; }
    void setHitLimit(int limit) { _hitLimit = limit; }
    int getNextGimmickId() const { return _nextGimmickId; }
    void setNextGimmickId(int id) { _nextGimmickId = id; }
    int getQuroSubState() const { return _quroSubState; }
    void setQuroSubState(int state) { _quroSubState = state; }
    int getScoreUpQuroId() const { return _scoreUpQuroId; }
    void setScoreUpQuroId(int quroId) { _scoreUpQuroId = quroId; }
    bool isFacingRight() const { return _isFacingRight; }
    void setFacingRight(bool right) { _isFacingRight = right; }

    PieceCallback onTap;
    PieceCallback onPress;
    PieceCallback onRelease;
    std::function<void(engine::Touch*, engine::Event*)> onTouchBegan;
    std::function<void(engine::Touch*, engine::Event*)> onTouchMoved;
    std::function<void(engine::Touch*, engine::Event*)> onTouchEnded;

    // --- animation core and its shortcuts ----------------------------------------------------
    anim::Player* getBodyPlayer() const { return _ssPlayer; }
    anim::Player* getEffectPlayer() const { return _ssEffect; }
    anim::Player* getButtonPlayer() const { return _ssButton; }
    anim::Player* getShadowPlayer() const { return _ssShadow; }
    int getCurrentAnimeType() const { return _currentAnimeType; }
    void playQuroStop();
    void resetToStop();
    void playAnimeLoop(EAnimeType type) { playQuroAnime(type, 0, 0, -1); }
    // The name other parts of the game use for a plain play.
    void playAnime(EAnimeType type, int loop) { playQuroAnime(type, loop, 0, -1); }
    void playAnimeWithEndCallback(EAnimeType type, const std::function<void(anim::Player*)>& callback);
    void playGimmickWait() { playQuroAnime(16, 1, 0, -1); }
    void showDeleted();
    bool hasAnimeFor(EAnimeType type);
    std::string getAnimeNameCopy(EAnimeType type);
    int getLocalZOrderFor(int baseZ) const;
    void resetLocalZOrder() { changeLocalZOrder(10000); }
    void placeBodyAt(const QuroCellIndex& index);
    void placeBodyAt(int left, int right) { placeBodyAt(QuroCellIndex { left, right }); }
    void placeBody(const engine::Vec2& position);
    void clearShaders();
    void makeButton();
    void refreshButton();
    anim::CustomSprite* getButton() const;
    void clearButtonTapSound();
    void hideButton();
    bool containsNode(const engine::Node* node) const;
    bool isPressed() const { return _isPressed; }
    // Nodes shown for the current animation only.
    void attachNode(engine::Node* node) { _attachedNodes.push_back(node); }
    void setSkillEffectPlayer(anim::Player* player) { _skillEffectPlayer = player; }
    anim::Player* getSkillEffectPlayer() const { return _skillEffectPlayer; }
    bool isMissionTarget() const;
    static bool isMissionTarget(GimmickId gimmickId, int quroId);
    void update(float dt) override;

    // --- appear, refill and moves ------------------------------------------------------------
    void fillIn(QuroBase* ref, Callback done, int delayFrames);
    void move(QuroBase* ref, Callback done);
    // A push move to the own cell lasting that many frames, without completion.
    void move(int frames);
    // The same move for any object on the board: the default depth, then over frames to its own
    // cell; an object without a body only takes the depth. The first argument is not read.
    void moveToCellInFrames(QuroBase*, int frames)
    {
        resetLocalZOrder();
        if (getBodyPlayer() && getCell())
            runMoveAction(getCell(), nullptr, static_cast<float>(frames) / 60.0f);
    }
    void runMoveAction(QuroCell* target, engine::FiniteTimeAction* followUp, float duration);
    void runMoveActionWithoutPush(const QuroCellIndex& target, engine::FiniteTimeAction* followUp, float duration);
    void setReservedCell(QuroCell* cell) { reserveCell(cell); }
    void springOut(QuroBase* ref, Callback done);
    void playWarpInOut(QuroBase* ref, QuroCell* soda, Callback done);
    void playWarpOut(QuroBase* ref, Callback done);
    void onWarpOutEnd(QuroBase* ref, Callback done);
    void playSodaInOut(QuroCell* soda, Callback done);
    void playGulpColaIn(Callback done);
    void shootOut(Callback done);
    void playBossDelete();
    bool isFlying() const { return _isFlying; }

    // --- deletion and change ----------------------------------------------------------------
    void deleteFromCell(Callback done, int delayFrames, bool flag, int interval);
    void startDeleting(Callback done);
    // The sound of a deleted kind; plays on the parent so that it outlives the piece.
    void playDeleteSE(GimmickId kind, int delayFrames, int interval);
    void playDeleteSE(int delayFrames, int interval) { playDeleteSE(_gimmickId, delayFrames, interval); }
    // The delete sound of a kind at a place in its group: effect id and replace flag, with
    // playSe for the kinds that do not use a channel; 0 for none.
    struct DeleteSound {
        int seId = 0;
        bool replace = false;
        bool plain = false;
    };
    static DeleteSound getDeleteSound(GimmickId kind, int delayFrames, int interval);
    void moveForDelete(const QuroCellIndex& index, Callback done);
    void changeQuro(Callback done, GimmickId kind);
    void changeQuroByRainbow(Callback done, GimmickId kind, int delayFrames);
    void changeQuroBefore(Callback done, int delayFrames, EAnimeType effectType);
    void changeQuroBefore(Callback done, EAnimeType effectType);
    void changeQuroAfter(Callback done, GimmickId kind);
    void onChangeBeforeEnd();
    void onChangeEnd();
    void playEffectAnime(EAnimeType type, int loop, int startFrame);
    void clearScoreUp();
    void removeSkillEffect();

    // --- turn-around, hints, reactions ------------------------------------------------------
    void turnAround(Callback done);
    void onCompleteTurnAround();
    void onTurnAroundEnd();
    void playGuide();
    void playGuide2();
    void stopGuide() { playQuroStop(); }
    void playTap() { playAnimeOnce(11); }
    void showNotice(int kind);
    void startWobble();
    void stopWobble();
    void refreshAnime();

protected:
    QuroBase();
    bool inIds(GimmickId first, GimmickId last) const { return _gimmickId >= first && _gimmickId <= last; }

    int _quroId = 0;
    GimmickId _gimmickId = -1;
    QuroCell* _cell = nullptr;
    bool _isShadowVisible = true;
    bool _isNewlyFilled = false;
    bool _changedThisTurn = false;
    bool _reportsBaseKind = false;
    Callback _sodaOutHandler;
    QuroCell* _reservedCell = nullptr;
    int _nextGimmickId = 1;
    int _quroSubState = -1;
    float _lastBodyY = -1000.0f;
    // Hidden by a standing boss, to be shown again when it lifts or leaves.
    bool _hiddenByBoss = false;
    std::map<const char*, Callback> _actionCallbacks;
    Callback _countdownCallback;
    int _countdown = 0;
    bool _isPressed = false;
    int _currentAnimeType = 0;
    int _hitLimit = 1;
    int _hitCount = 0;
    std::string _animeName;
    int _scoreUpQuroId = -1;
    bool _quroFlag = false;
    bool _isActing = false;
    bool _isFacingRight = true;

    anim::Player* _ssButton = nullptr;
    anim::Player* _ssPlayer = nullptr;
    anim::Player* _ssShadow = nullptr;
    anim::Player* _ssEffect = nullptr;
    anim::Player* _skillEffectPlayer = nullptr;
    std::vector<engine::Node*> _attachedNodes;
    float _flyVelocityX = 0;
    float _flyVelocityY = 0;
    float _flySpin = 0;
    bool _isFlying = false;
    float _flyStartX = 0;
    float _flyStartY = 0;
    float _flyElapsed = 0;

    // A game outcome below n (a kind, a count) from the play's stream, which the board seed
    // fixes and no animation draws from.
    static int drawBelow(int n);
    static void playSeOnOwnChannel(int seId, bool replace);
    // Runs fn after frames on this node (at once for 0).
    void afterFrames(int frames, const std::function<void()>& fn);
    void setBodyEndCallback(const std::function<void(anim::Player*)>& callback);
    // A player's animation ends 30 frames on when it is missing. A later start on the player
    // cancels that end, so that it never finishes the newer animation early.
    void scheduleMissingAnimeEnd(anim::Player* player);
    void notePlayStarted(const anim::Player* player) { ++_playSerials[player]; }
    std::map<const anim::Player*, unsigned> _playSerials;
    // A piece leaving the board frees its reserved cell and its waiting-list entries.
    void releaseReservation();
    void buildButton(bool withUnselectedHook);
};

// QuroGimmick: the base of every obstacle and special object on the board. It answers the
// board's movement questions from the gimmick property table, names the standard gimmick
// animations, reacts to hits (step down a level or leave the board) and reports deletions to the
// stage missions. An id without a kind of its own behaves exactly as this class.
#pragma once

#include "game/puzzle/QuroBase.h"

#include <string>

class QuroGimmick : public QuroBase {
public:
    // --- factory -----------------------------------------------------------------------------
    // The class that implements the id, constructed without init; null only without memory.
    static QuroGimmick* newGimmick(GimmickId id);
    // Display objects (pictures in dialogs and the header): no touch button, no cell.
    static QuroGimmick* create(GimmickId id);
    static QuroGimmick* create(GimmickId id, int quroId);
    // Board objects.
    static QuroGimmick* create(GimmickId id, int quroId, int extra);
    static QuroGimmick* createOnBoard(GimmickId id) { return create(id, 0, 0); }
    static QuroGimmick* createWithQuroId(GimmickId id, int quroId, int extra) { return create(id, quroId, extra); }
    // Makes the board place every gimmick through this factory.
    static void installBoardFactory();

    ~QuroGimmick() override;

    // --- QuroBase slots ----------------------------------------------------------------------
    void detachFromCell() override;
    void playDark() override;
    bool isFixedKind() const override;
    bool isSelectable(QuroCell* deleteFrom) const override;
    bool isUncovered() const override;
    bool letsFillPass() const override;
    bool isLastLevel() const override;
    void reportDeleted() override;
    void playActiveSkillAnime(int skillType, int value, Callback done, int a, int b) override;
    void deleteActionCallback(anim::Player* player) override;
    void dispatchDeleteMission(
        GimmickId gimmickId, int quroId, int bossId, const engine::Vec2& pos, bool isMissionDec) override;
    void playQuroAnime(EAnimeType type, int loop, int startFrame, int endFrame) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void setAbpData(EAnimeType type) override;
    void playGrowth(Callback done) override;
    void playWait(Callback done) override;
    bool isDeletableOnNeighborQuroDeleted(int quroId, const QuroCell* member, const QuroCell* neighbour) const override
    {
        return isDeletableOnNeighborQuroDeletedNormal(quroId, member, neighbour);
    }
    void deleteGimmick(Callback callback, int delay) override;
    void update(float dt) override;
    void resetPosition() override;
    void changeLocalZOrder(int baseZ) override;

    // --- operations of the gimmick kinds -----------------------------------------------------
    virtual bool hasUpperLayer() const;
    virtual bool initWithQuroId(GimmickId id, int quroId, int extra);
    virtual bool initWithGimmickId(GimmickId id, int quroId);
    virtual bool canShuffle() const { return isMovable() && canMove(); }
    bool isShuffleable() const { return canShuffle(); }
    void applyStageSetRow(const StageSetMast* row) { setStageSetData(row); }
    virtual bool isWarpEntrance() const { return false; }
    virtual bool isWarpExit() const { return false; }
    virtual bool isDeletableOnNeighborQuroDeletedNormal(
        int quroId, const QuroCell* member, const QuroCell* neighbour) const;
    // Plays the act animation once, calls back at its end and leaves the board.
    void actionAnimation(Callback callback) override;
    virtual GimmickId convertGimmickId(GimmickId id) { return id; }

    // Level and kind changes on the same node.
    void changeGimmick(GimmickId newId, int quroId, int delay, Callback callback);
    void returnOriginalGimmick(GimmickId id, Callback callback, int delay) override;
    void switchGimmick(GimmickId id, Callback callback, int delay) override;
    void changeSuperQuro(GimmickId superId, int delay, Callback callback);
    void playAction(Callback callback) override;
    void initGimmickBase(GimmickId id);

    // Property shortcuts for the own id.
    bool isFloorLayer() const { return GimmickInfo::isFloorLayer(_gimmickId); }
    bool hasLockFlag() const { return GimmickInfo::isLock(_gimmickId); }
    bool isNeriame() const { return GimmickInfo::isNeriame(_gimmickId); }
    bool hasMovableFlag() const { return GimmickInfo::isMovable(_gimmickId); }
    bool hasSkillTargetFlag() const { return GimmickInfo::isSkillTarget(_gimmickId); }
    bool isOnLockingFloor() const;
    // The id the missions count: the base id once the delete-all flag is set.
    virtual GimmickId getMissionId() const;
    static bool stepsDownWhenHit(GimmickId id);

    bool isMissionCountEnabled() const { return _missionCount; }
    void setMissionCountEnabled(bool enabled) { _missionCount = enabled; }
    int getExtraId() const { return _extraId; }
    void setExtraId(int extra) { _extraId = extra; }
    anim::Player* getUpperPlayer() const { return _ssUpper; }
    bool isDisplayObject() const { return _isDisplay; }
    // Whether a hit reaction (level change, deletion, act) is still running.
    bool isReacting() const;
    // The start of every hit: an arrival (growth, wait) still playing completes first, since the
    // hit's animation replaces it; a hit during a running reaction completes at once (false).
    bool acceptHit(const Callback& callback);

protected:
    QuroGimmick() = default;
    // The stored name is kept for types without an animation of this kind.
    const std::string& setAnimeName(const std::string& name);
    std::string formatName(const char* suffix) const;
    // The hidden parts of a floor kind whose picture frames the quro.
    void hideParts(anim::Player* player, std::initializer_list<const char*> parts);
    void removeParts(anim::Player* player, std::initializer_list<const char*> parts);
    // Shows the own character in the "ch_dummy" cell map (left as it is without a texture).
    void showCharacterPicture();
    // The end of a deletion that leaves newId (with quroId) in the own cell: the stored deletion
    // completes once the new object has played its wait.
    void leaveInCell(GimmickId newId, int quroId);
    // The wait pose, then after delay frames the depth and the type played once, ending in
    // deleteActionCallback.
    void playDeletionAfterWait(int delayFrames, int depth, EAnimeType type);
    // Runs a change on the same node: stored under "Quro::ChangeQuro", run at the end of type.
    void runChange(EAnimeType type, int delay, bool withSound, Callback then);

    anim::Player* _ssUpper = nullptr;
    int _extraId = 1;
    bool _missionCount = true;
    bool _isDisplay = false;
};

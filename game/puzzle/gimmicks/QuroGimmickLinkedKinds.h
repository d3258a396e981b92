// Sweets that lie over several cells (kaminari okoshi sticks, cream eclairs, dango), the joined
// sweets (ichigo daifuku, sakura mochi), the turn switch and the boxes.
#pragma once

#include "game/puzzle/gimmicks/QuroGimmick.h"

#include <functional>
#include <string>
#include <vector>

// The cells of a straight line: from, then up to count - 1 further cells along the link (dl, dr).
// The walk stops at the board's edge, so a line laid partly off the board is shorter.
std::vector<QuroCell*> walkGimmickLine(QuroCell* from, int count, int dl, int dr);
// The name format (art id, part index) of a stick or eclair part's animation of the type; null for
// a type these parts have no art of their own for.
const char* linkedPartAnimeFormat(QuroGimmick::EAnimeType type);

// --- kaminari okoshi -------------------------------------------------------------------------------

// A stick part (5211-5218, 5221-5228) or a crumb (5210). A hit part waits for the board's pop,
// then breaks and throws two crumbs.
class QuroGimmickKaminariOkoshi : public QuroGimmick {
public:
    bool isSelectable(QuroCell* deleteFrom) const override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void setAbpData(EAnimeType type) override;
    bool initWithQuroId(GimmickId id, int quroId, int extra) override;
    bool initWithGimmickId(GimmickId id, int quroId) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override;
    void deleteGimmick(Callback callback, int delay) override;
    bool isPopPending() const override { return _popPending; }
    void playPop(Callback done) override;
    void setAnchorCell(QuroCell* cell) override { _headCell = cell; }
    std::vector<QuroCell*> getCoveredCellList() const override { return getKaminariOkoshiCellList(); }

    std::vector<QuroCell*> getKaminariOkoshiCellList() const;
    int getLength() const { return _length; }
    QuroCell* getHeadCell() const { return _headCell; }
    int getPartIndex() const { return _partIndex; }
    bool getDirection() const { return _direction; }
    int getArtId() const { return _artId; }

private:
    bool isStick() const { return _partIndex > 0; }
    void throwCrumb(int number);

    int _length = 0;
    QuroCell* _headCell = nullptr;
    int _partIndex = 0;
    bool _direction = false;
    bool _popPending = false;
    int _artId = -1;
};

// --- cream eclair ----------------------------------------------------------------------------------

// One part of an eclair; each part carries a cream. The eclair leaves the board, and counts once as
// 2101, when the last cream has been taken.
class QuroGimmickCreamEclair : public QuroGimmick {
public:
    QuroGimmickCreamEclair() = default;
    ~QuroGimmickCreamEclair() override;

    void changeLocalZOrder(int baseZ) override;
    void playDamage(int damage, int delayFrames, QuroCell* cell) override;
    bool isHitFull() const override { return getRemainingHitCount() == 0; }
    void addHit() override;
    void resetHit() override;
    void resetPosition() override;
    void playQuroAnime(EAnimeType type, int loop, int startFrame, int endFrame) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void reportDeleted() override;
    void setAbpData(EAnimeType type) override;
    void playAnimeOnce(EAnimeType type) override;
    bool initWithQuroId(GimmickId id, int quroId, int extra) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override
    {
        return !_creamGone;
    }
    void deleteGimmick(Callback callback, int delay) override;
    void setAnchorCell(QuroCell* cell) override { _headCell = cell; }
    std::vector<QuroCell*> getCoveredCellList() const override { return getCreamEclairCellList(); }

    std::vector<QuroCell*> getCreamEclairCellList() const;
    int getRemainingHitCount() const;
    void deleteCream();
    void playCreamAnime(EAnimeType type);
    void playDeleteCream(int delay, const std::function<void(anim::Player*)>& callback);
    void playDeleteEclair();
    void playDeleteEclairAll();

    int getLength() const { return _length; }
    int getPartIndex() const { return _partIndex; }
    bool isCreamGone() const { return _creamGone; }
    bool isMissionCounted() const { return _missionCounted; }
    int getArtId() const { return _direction ? 2111 : 2101; }

private:
    // The part at the head cell; this part when there is none (a part without a head cell acts as
    // its own one-cell eclair).
    QuroGimmickCreamEclair* headPart() const;
    void onEclairDeleteEnd();

    int _length = 0;
    QuroCell* _headCell = nullptr;
    bool _eclairDeleteStarted = false;
    bool _missionCounted = false;
    std::function<void(anim::Player*)> _storedCallback;
    int _partIndex = 0;
    int _remainingHit = 0;
    bool _direction = false;
    anim::Player* _creamPlayer = nullptr;
    bool _creamGone = false;
    bool _eclairDeletePlayed = false;
};

// --- dango -----------------------------------------------------------------------------------------

// A dango head (4802-4805) or ball (4806-4808); every part keeps the head's cell as its manager.
class QuroGimmickDango : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    GimmickId getMissionId() const override;
    QuroCell* getLastDangoCell() const override;
    void setDangoManagerCell(QuroCell* cell) override { _headCell = cell; }
    int getDangoCount() const override;

    // Links the balls that follow the head on headCell to it.
    static void setManagerAllCell(QuroCell* headCell);
    std::vector<QuroCell*> getDangoCellList() const;
    QuroCell* getHeadCell() const { return _headCell; }
    QuroCell* getDangoManagerCell() const override { return _headCell; }
    static bool isHead(GimmickId id) { return id >= 4802 && id <= 4805; }
    static bool isBall(GimmickId id) { return id >= 4806 && id <= 4808; }

private:
    QuroCell* _headCell = nullptr;
};

// --- ichigo daifuku and sakura mochi ---------------------------------------------------------------

// Sweets made by joining two halves in the refill; some also step down one level per hit.
class QuroGimmickJoinedSweet : public QuroGimmick {
public:
    void detachFromCell() override;
    bool isLastLevel() const override { return !steps(); }
    void deleteProc(int delayFrames, bool flag) override;
    void deleteActionCallback(anim::Player* player) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void deleteGimmick(Callback callback, int delay) override;
    void setMutualPartnerId(int gimmickId) override;
    bool isJoined() const { return _joined; }
    GimmickId getFilledGimmickId() const { return _filledGimmickId; }

protected:
    QuroGimmickJoinedSweet() = default;
    virtual bool steps() const = 0;
    // What the cell holds after the join; 0 when the arrival makes nothing.
    virtual GimmickId joinedResult() const = 0;
    virtual const char* joinAnimation() const = 0;

    bool _joined = false;
    GimmickId _filledGimmickId = 0;
};

class QuroGimmickIchigoDaifuku : public QuroGimmickJoinedSweet {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override
    {
        return _gimmickId != 5112;
    }

protected:
    bool steps() const override { return _gimmickId == 5114 || _gimmickId == 5115; }
    GimmickId joinedResult() const override { return 5111; }
    const char* joinAnimation() const override;
};

class QuroGimmickSakuraMochi : public QuroGimmickJoinedSweet {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override
    {
        return _gimmickId == 5250 || (_gimmickId >= 5254 && _gimmickId <= 5256);
    }

protected:
    bool steps() const override { return _gimmickId == 5255 || _gimmickId == 5256; }
    GimmickId joinedResult() const override;
    const char* joinAnimation() const override;
};

// --- turn switch -----------------------------------------------------------------------------------

class QuroGimmickTurnSwitch : public QuroGimmick {
public:
    bool isSelectable(QuroCell* deleteFrom) const override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override
    {
        return _gimmickId != 5134;
    }
    void deleteGimmick(Callback callback, int delay) override;
    bool isArmed() const override { return _armed; }
    // Resets an armed switch to its first state; only calls back on one that is not armed.
    void playInit(Callback done) override;

private:
    bool _armed = false;
};

// --- boxes -----------------------------------------------------------------------------------------

// The count-down box: every box carries 221 on the board, with its turns left and its content.
class QuroGimmickBox : public QuroGimmick {
public:
    bool isLastLevel() const override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override;
    void deleteGimmick(Callback callback, int delay) override;
    GimmickId convertGimmickId(GimmickId id) override;
    void playCountDown(Callback done) override;

    // Opens into content (0: an empty cell).
    void changeGimmick(GimmickId content, int delay, Callback done);
    int getCount() const { return _count; }
    GimmickId getContent() const { return _extraId; }
    // Whether the board can make something of content.
    static bool isPlaceableContent(GimmickId content);

private:
    GimmickId convertBoxId(GimmickId id, bool setsCount);

    int _count = 0;
    bool _idConverted = false;
};

class QuroGimmickCandyBox : public QuroGimmick {
public:
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    GimmickId getMissionId() const override { return 3401; }
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override
    {
        return _gimmickId == 3402;
    }
    void deleteGimmick(Callback callback, int delay) override;
    void toggleLid(Callback done) override;
};

class QuroGimmickSweetsBox : public QuroGimmick {
public:
    bool isLastLevel() const override { return false; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    GimmickId getMissionId() const override { return 5101; }
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    GimmickId convertGimmickId(GimmickId id) override;
    void advanceStep(Callback done) override;

    void openBox(GimmickId content, int delay, Callback done);
};

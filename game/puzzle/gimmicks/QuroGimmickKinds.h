// The gimmick kinds the factory makes.
#pragma once

#include "game/puzzle/QuroGimmickWallBase.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickDroppers.h"
#include "game/puzzle/gimmicks/QuroGimmickKindsOfSides.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"
#include "game/puzzle/gimmicks/QuroGimmickPopcorn.h"
#include "game/puzzle/gimmicks/QuroGimmickSweets.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// --- sodas -----------------------------------------------------------------------------------------

class QuroGimmickSoda : public QuroGimmick {
public:
    bool letsFillPass() const override;
    bool isWarpEntrance() const override;
    bool isWarpExit() const override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
};

class QuroGimmickSpringOutSoda : public QuroGimmick {
public:
    bool letsFillPass() const override { return false; }
    bool isWarpExit() const override { return true; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
};

class QuroGimmickGulpColaIn : public QuroGimmick {
public:
    bool letsFillPass() const override { return false; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
    // Whether a falling quro may land here (a null quro skips the quro tests).
    bool canSwallow(const QuroBase* quro) const override;
    // Whether a landed quro is taken in.
    bool canSwallowMore(const QuroBase* quro) const;
    void addSwallowCount() { ++_swallowCount; }
    bool canTakeIn() const override { return _swallowCount < 4; }
    void takeIn() override { ++_swallowCount; }
    void resetTakeInCount() override { _swallowCount = 0; }
    int getSwallowCount() const { return _swallowCount; }
    // The quros' form: no cola answers true.
    static bool canSwallow(const QuroGimmickGulpColaIn* cola, const QuroBase* quro)
    {
        return !cola || cola->canSwallow(quro);
    }

private:
    int _swallowCount = 0;
};

// --- dorayaki ----------------------------------------------------------------------------------------

class QuroGimmickDorayakiPortrait : public QuroGimmick {
public:
    void changePartCell(EAnimeType type) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell*, const QuroCell*) const override
    {
        return quroId == _quroId;
    }
};

class QuroGimmickDorayaki : public QuroGimmick {
public:
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return false; }
};

class QuroGimmickDorayakiPortraitMaker : public QuroGimmick {
public:
    void setStageSetData(const StageSetMast* row) override;
    void changePartCell(EAnimeType type) override;
    void deleteGimmick(Callback callback, int delay) override;
    void deleteProc(int delayFrames, bool flag) override;
    void deleteActionCallback(anim::Player* player) override;
};

// --- doughnuts and agar ----------------------------------------------------------------------------

// A doughnut is hit only by a group of the character it holds.
class QuroGimmickDount : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell*, const QuroCell*) const override;
    void changePartCell(EAnimeType type) override;
};

class QuroGimmickFluffyDount : public QuroGimmickDount {
public:
    void changePartCell(EAnimeType type) override;
};

class QuroGimmickAgar : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    void changePartCell(EAnimeType type) override;
};

// --- jellies and numbered kinds --------------------------------------------------------------------

class QuroGimmickJelly : public QuroGimmick {
public:
    void deleteGimmick(Callback callback, int delay) override;
    void changePartCell(EAnimeType type) override;
    // Shared with the agar.
    static void splitJellyLayers(QuroGimmick* gimmick, anim::Player* body, anim::Player* upper);
};

class QuroGimmickNumberJelly : public QuroGimmick {
public:
    bool initWithQuroId(GimmickId id, int quroId, int extra) override;
    bool isFixedKind() const override;
    bool isSelectable(QuroCell* deleteFrom) const override;
    bool canShuffle() const override { return false; }
    void deleteGimmick(Callback callback, int delay) override;
    void changePartCell(EAnimeType type) override;
    int getNumber() const { return _number; }

private:
    bool isExpected() const;
    int _number = 0;
};

class QuroGimmickNumberMacaron : public QuroGimmick {
public:
    bool initWithQuroId(GimmickId id, int quroId, int extra) override;
    bool isFixedKind() const override;
    bool isSelectable(QuroCell* deleteFrom) const override;
    bool canShuffle() const override { return false; }
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override;
    void deleteGimmick(Callback callback, int delay) override;
    int getNumber() const { return _number; }

private:
    bool isExpected() const;
    int _number = 0;
};

// --- hot cake and fruits: used up, they leave another kind in their cell -------------------------

class QuroGimmickHotCake : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
};

class QuroGimmickHotCakeMaterial : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return false; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
};

class QuroGimmickHotCakePlate : public QuroGimmick {
public:
    void deleteGimmick(Callback callback, int delay) override;
    void deleteProc(int delayFrames, bool flag) override;
    void deleteActionCallback(anim::Player* player) override;
};

class QuroGimmickFruit : public QuroGimmick {
public:
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void deleteGimmick(Callback callback, int delay) override;
    void deleteProc(int delayFrames, bool flag) override;
    void deleteActionCallback(anim::Player* player) override;
    bool isJoined() const { return _joined; }

private:
    bool _joined = false;
};

// --- taiyaki -------------------------------------------------------------------------------------

class QuroGimmickTaiyaki : public QuroGimmick {
public:
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void dispatchDeleteMission(
        GimmickId gimmickId, int quroId, int bossId, const engine::Vec2& pos, bool isMissionDec) override;
    GimmickId getMissionId() const override { return 5180; }
    // The jump to the taiyaki's current cell, after a wait cycle (and delay frames).
    void playMoveAnime(Callback callback, int delay, int frames) override;
    // Plays type once while the body moves to target over frames (0: the animation's length).
    void playMoveAnime(const engine::Vec2& target, EAnimeType type, int frames);

private:
    Callback _moveCallback;
};

// --- arrow chocolates ----------------------------------------------------------------------------

class QuroGimmickArrowChocolate : public QuroGimmick {
public:
    GimmickId convertGimmickId(GimmickId id) override;
    bool isDeletableOnNeighborQuroDeletedNormal(
        int quroId, const QuroCell* deleted, const QuroCell* own) const override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    GimmickId getMissionId() const override { return familyId(); }
    void dispatchDeleteMission(
        GimmickId gimmickId, int quroId, int bossId, const engine::Vec2& pos, bool isMissionDec) override;
    // The neighbour the arrow points at; null off the board or without a direction.
    QuroCell* getPointedCell(const QuroCell* own) const;

protected:
    GimmickId familyId() const { return _gimmickId >= 1700 ? 1711 : 1611; }
};

class QuroGimmickArrowChocolateSpin : public QuroGimmickArrowChocolate {
public:
    // Turns the arrow one step clockwise.
    void spin(Callback callback);
    void rotateArrow(Callback callback) { spin(std::move(callback)); }
};

// --- balloons ------------------------------------------------------------------------------------

class QuroGimmickBalloonMoveUp : public QuroGimmick {
public:
    GimmickId convertGimmickId(GimmickId id) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void deleteActionCallback(anim::Player* player) override;
    // The burst balloon flies to the moves counter, grants its moves, then calls back.
    void playDeletedAnime(Callback callback);
};

class QuroGimmickBalloonKey : public QuroGimmick {
public:
    GimmickId convertGimmickId(GimmickId id) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
};

// --- cotton candy and small scone ----------------------------------------------------------------

class QuroGimmickCottonCandy : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void changePartCell(EAnimeType type) override;
};

class QuroGimmickCottonCandyMaker : public QuroGimmick {
public:
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
};

class QuroGimmickSconeSmall : public QuroGimmick {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
};

// --- makers: charge with hits, then throw products in the board's post-processing --------------

class QuroGimmickMaker : public QuroGimmick {
public:
    // Where products land: the board's changeable or normal cell list, taken from the back; null
    // when none is left. The board installs it for its post-processing pass.
    using TargetSource = std::function<QuroCell*(QuroMatrix* board, bool changeable)>;
    static void setTargetSource(TargetSource source);

    bool isSelectable(QuroCell* deleteFrom) const override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override
    {
        return isCharging();
    }
    // One hit: one level up; the callback runs once the act animation has ended.
    void deleteGimmick(Callback callback, int delay) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    // Throws the products of a full maker and returns it to its first level; calls back once
    // everything has ended (at once when not full).
    // The board's post-processing pops only what reports pending: a full maker.
    bool isPopPending() const override { return _isFull; }
    void playPop(Callback callback) override;
    bool isFull() const { return _isFull; }
    int getActionCount() const { return _actionCount; }

protected:
    struct Config {
        GimmickId first; // 0: the drum kinds, first of each hundred
        GimmickId fullOffset; // full id = first + fullOffset
        int products;
        int steps;
        int delay;
        bool changeable;
        GimmickId product;
        bool drawsCharacter;
        bool jelly;
        bool drum;
    };
    virtual const Config& config() const = 0;
    GimmickId firstId() const;
    bool isCharging() const { return _gimmickId < firstId() + config().fullOffset; }
    QuroCell* takeTarget(bool changeable);
    void throwProducts();
    void flyProduct(int number, QuroCell* target, int quroId, bool drumQuro);
    void placeProduct(QuroCell* target, int quroId, bool drumQuro);

    int _actionCount = 0;
    bool _isFull = false;
    // The full id the running pop throws for; the maker is back at its first id before a slow
    // flight lands.
    GimmickId _popId = 0;
};

#define ZQ2_MAKER(Name)                                                                                                \
    class Name : public QuroGimmickMaker {                                                                             \
    protected:                                                                                                         \
        const Config& config() const override;                                                                         \
    };
ZQ2_MAKER(QuroGimmickJellyMaker)
ZQ2_MAKER(QuroGimmickCoffeeJellyMaker)
ZQ2_MAKER(QuroGimmickMacaronMaker)
ZQ2_MAKER(QuroGimmickMacaronPortraitMaker)
ZQ2_MAKER(QuroGimmickIceMaker)
ZQ2_MAKER(QuroGimmickChocolatePortraitMaker)
ZQ2_MAKER(QuroGimmickCaramelMaker)
ZQ2_MAKER(QuroGimmickDrumMaker)
#undef ZQ2_MAKER

// --- waffle makers: every neighbouring deletion harvests one waffle for the missions -------------

class QuroGimmickWaffleMaker : public QuroGimmick {
public:
    int getCountGimmickId() const override { return 1401; }
    GimmickId getMissionId() const override { return getCountGimmickId(); }
    bool isSelectable(QuroCell*) const override { return !isOnLockingFloor(); }
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
};

class QuroGimmickWaffleMakerPortrait : public QuroGimmickWaffleMaker {
public:
    int getCountGimmickId() const override { return 1402; }
    bool isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell*, const QuroCell*) const override
    {
        return isQuroId(quroId);
    }
    void changePartCell(EAnimeType) override { showCharacterPicture(); }
};

// --- character portraits ------------------------------------------------------------------------

// A portrait's character comes with the board's value when the layout gives no character.
class QuroGimmickPortrait : public QuroGimmick {
public:
    bool initWithQuroId(GimmickId id, int quroId, int extra) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell*, const QuroCell*) const override
    {
        return isQuroId(quroId);
    }
    bool isTurnAroundTarget() const override { return true; }
    void changePartCell(EAnimeType type) override;
    // "l" or "r" for the type: the board's facing, the other side in a turn's first half.
    static const char* pictureSide(EAnimeType type);

protected:
    QuroGimmickPortrait() = default;
    virtual const std::vector<const char*>& pictureParts() const = 0;
    virtual const char* pictureCell() const = 0;
};

class QuroGimmickChocolatePortrait : public QuroGimmickPortrait {
protected:
    const std::vector<const char*>& pictureParts() const override
    {
        static const std::vector<const char*> parts { "ch_dummy", "ch_dummy_1" };
        return parts;
    }
    const char* pictureCell() const override { return "ch_gimmick_09_0000_%s"; }
};

class QuroGimmickMacaronPortrait : public QuroGimmickPortrait {
protected:
    const std::vector<const char*>& pictureParts() const override
    {
        static const std::vector<const char*> parts { "ch_item_rainbow_0000_r", "ch_item_rainbow_0000_r_1",
            "ch_item_rainbow_0000_r_2", "ch_item_rainbow_0000_r_3", "ch_item_rainbow_0000_l" };
        return parts;
    }
    const char* pictureCell() const override { return "ch_item_rainbow_0000_%s"; }
};

class QuroGimmickCaramelPortrait : public QuroGimmickChocolatePortrait {
public:
    bool isTurnAroundTarget() const override { return false; }
};

// Portraits that show another character after every turn.
class QuroGimmickPortraitChange : public QuroGimmickPortrait {
public:
    void setStageSetData(const StageSetMast* row) override;
    virtual void changeQuro(int quroId, Callback callback);
    // The board's per-turn refresh walks the index and asks for the change through these.
    int getPortraitIndex() const override { return _appearIndex; }
    void setPortraitIndex(int index) override { _appearIndex = index; }
    void changePortraitQuro(int quroId, Callback done) override { changeQuro(quroId, std::move(done)); }
    int getAppearIndex() const { return _appearIndex; }
    void setAppearIndex(int index) { _appearIndex = index; }
    int getPendingQuroId() const { return _pendingQuroId; }

protected:
    QuroGimmickPortraitChange() = default;
    virtual int swapDelay() const = 0;
    int _pendingQuroId = -1;
    int _appearIndex = 999;
};

class QuroGimmickChocolatePortraitChange : public QuroGimmickPortraitChange {
protected:
    const std::vector<const char*>& pictureParts() const override
    {
        static const std::vector<const char*> parts { "ch_gimmick_09_0000_r", "ch_gimmick_09_0000_r_1",
            "ch_gimmick_09_0000_l", "ch_gimmick_09_0000_l_1" };
        return parts;
    }
    const char* pictureCell() const override { return "ch_gimmick_09_0000_%s"; }
    int swapDelay() const override { return 15; }
};

class QuroGimmickMacaronPortraitChange : public QuroGimmickPortraitChange {
protected:
    const std::vector<const char*>& pictureParts() const override
    {
        static const std::vector<const char*> parts { "ch_item_rainbow_0000_r", "ch_item_rainbow_0000_r_1",
            "ch_item_rainbow_0000_r_2", "ch_item_rainbow_0000_r_3", "ch_item_rainbow_0000_l" };
        return parts;
    }
    const char* pictureCell() const override { return "ch_item_rainbow_0000_%s"; }
    int swapDelay() const override { return 23; }
};

// A jelly with a picture, cleared by deleting a quro of its character on it.
class QuroGimmickJellyPortrait : public QuroGimmick {
public:
    bool initWithQuroId(GimmickId id, int quroId, int extra) override;
    bool isTurnAroundTarget() const override { return true; }
    bool isSelectable(QuroCell* deleteFrom) const override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
};

// --- cookie plates and bubble gum ----------------------------------------------------------------

class QuroGimmickCookie : public QuroGimmick {
public:
    void playDamage(int damage, int delayFrames, QuroCell* cell) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    // Eats count cookies, the first after delay frames, then one every 3 frames.
    void playDeleteCookie(int count, int delay, const std::function<void(anim::Player*)>& endCallback);
    // Eats one cookie; the last one breaks the plate.
    void playDeleteCookie(int number);
    int getRemaining() const { return getHitLimit(); }
    // Cookie numbers eaten so far, in order (what the plate showed).
    const std::vector<int>& getEatenNumbers() const { return _eaten; }

protected:
    struct Names {
        int count;
        const char* deleteAnime;
        const char* baseHit;
        const char* coverHit;
        const char* cookieHit;
        const char* cookieStop;
        const char* countPart;
        const char* countCellMap;
        const char* eatingAnime;
        const char* breakBase[2]; // part, animation (unfinished mission)
        const char* breakCover[2];
        const char* plainBase[2];
        const char* plainCover[2];
    };
    virtual const Names& names() const;
    virtual std::string eatingDataKey() const;
    virtual void dressEatingPlayer(anim::Player*) { }
    virtual void dressPicture() { }
    static void playPair(anim::Player* body, const char* part, const char* anime);

    std::vector<int> _eaten;
};

class QuroGimmickCookiePortrait : public QuroGimmickCookie {
public:
    bool isDeletableOnNeighborQuroDeletedNormal(int quroId, const QuroCell*, const QuroCell*) const override
    {
        return isQuroId(quroId);
    }

protected:
    const Names& names() const override;
    std::string eatingDataKey() const override { return "gi_02301"; }
    void dressEatingPlayer(anim::Player* player) override;
    void dressPicture() override;
};

class QuroGimmickBubbleGum : public QuroGimmick {
public:
    bool isLastLevel() const override { return _gimmickId != 3002; }
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void deleteGimmick(Callback callback, int delay) override;
};

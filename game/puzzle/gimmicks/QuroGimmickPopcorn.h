// Gimmicks that shoot: the popcorn kinds burst and fire pieces at cells the board picked; the
// rocket candy counts down and fires the board's line deletion in its direction.
#pragma once

#include "engine/core/CCRef.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"

#include <deque>

// One prepared deletion: where the piece flies and the board's hit for it. The target piece is
// held, so a poppin candy's piece never flies to a freed object.
struct PopTarget {
    PopTarget(QuroCell* c, QuroBase* p, QuroBase::PopHit h);
    ~PopTarget();
    PopTarget(PopTarget&& other) noexcept;
    PopTarget& operator=(PopTarget&&) = delete;
    PopTarget(const PopTarget&) = delete;
    PopTarget& operator=(const PopTarget&) = delete;

    QuroCell* cell = nullptr;
    QuroBase* piece = nullptr;
    QuroBase::PopHit hit;
};

// The entries front to back; each is taken out when used, so a hit runs at most once.
using PopTargetList = std::deque<PopTarget>;

class QuroGimmickPopcorn : public QuroGimmick {
public:
    ~QuroGimmickPopcorn() override = default;
    void deleteGimmick(Callback callback, int delay) override;
    void addPopTarget(QuroCell* cell, QuroBase* piece, PopHit hit) override;
    const PopTargetList& getPopTargets() const { return _popTargets; }

protected:
    PopTargetList _popTargets;
};

class QuroGimmickPoppinCandy : public QuroGimmick {
public:
    ~QuroGimmickPoppinCandy() override = default;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    void addPopTarget(QuroCell* cell, QuroBase* piece, PopHit hit) override;
    const PopTargetList& getPopTargets() const { return _popTargets; }

protected:
    PopTargetList _popTargets;
};

class QuroGimmickBigPopcorn : public QuroGimmick {
public:
    ~QuroGimmickBigPopcorn() override = default;
    // Its hits are damage (the hit max goes down); the hit count stays 0.
    void addHit() override { }
    void playDamage(int damage, int delayFrames, QuroCell* cell) override;
    void deleteProc(int delayFrames, bool flag) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return false; }
    void deleteGimmick(Callback callback, int delay) override;
    void addPopTarget(QuroCell* cell, QuroBase* piece, PopHit hit) override;
    void clearPopTargets() override { _popTargets.clear(); }
    void setPopCount(int count) override { _popCount = count; }
    void setDestroyed() override { _isDestroyed = true; }
    void playDeletePopcorn(int damage, int delayFrames, const std::function<void(anim::Player*)>& endCallback);
    const PopTargetList& getPopTargets() const { return _popTargets; }
    int getHitPoint() const { return _hitPoint; }
    bool isDestroyed() const { return _isDestroyed; }
    int getPopCount() const { return _popCount; }
    // The number shown: none while deleting, else the hit points left.
    int getShownNumber(EAnimeType type) const { return type == 4 || type == 5 ? 0 : std::max(_hitPoint, 0); }

protected:
    PopTargetList _popTargets;
    int _hitPoint = 6;
    bool _isDestroyed = false;
    int _popCount = 0;
};

class QuroGimmickRocketCandy : public QuroGimmick {
public:
    ~QuroGimmickRocketCandy() override = default;
    bool isSelectable(QuroCell* deleteFrom) const override { return !isOnLockingFloor(); }
    void playActiveSkillAnime(int skillType, int value, Callback done, int a, int b) override;
    const std::string& getAnimeName(EAnimeType type, int& loop) override;
    GimmickId getMissionId() const override { return _launchCount == 1 ? 2701 : 0; }
    void reportDeleted() override;
    void setAbpData(EAnimeType type) override;
    void changePartCell(EAnimeType type) override;
    bool isDeletableOnNeighborQuroDeletedNormal(int, const QuroCell*, const QuroCell*) const override { return true; }
    void deleteGimmick(Callback callback, int delay) override;
    void addPopTarget(QuroCell* cell, QuroBase* piece, PopHit hit) override;
    int getLaunchCount() const override { return _launchCount; }
    bool isLaunchReady() const override { return _isLaunchReady; }
    void setLaunchReady(bool ready) override { _isLaunchReady = ready; }
    bool isRearmPending() const override { return _isLaunched; }
    void initRocket(Callback callback) override;
    // Stars from the rocket to every occupied cell of its line.
    void popEffect();
    bool isLaunched() const { return _isLaunched; }
    const PopTargetList& getPopTargets() const { return _popTargets; }
    // The cell after cell in the direction of a rocket id; null at the board's edge.
    static QuroCell* nextCell(const QuroCell* cell, GimmickId id);

protected:
    int _launchCount = 5;
    bool _isLaunched = false;
    bool _isLaunchReady = false;
    PopTargetList _popTargets;
};

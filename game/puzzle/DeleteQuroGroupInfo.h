// DeleteQuroGroupInfo and its manager: one deletion planned as waves of (origin cell, group)
// pairs, played pair by pair, with the sub deletions of shooting gimmicks beside the main one.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QuroBoss;
class QuroCell;
class QuroCountMap;
class QuroGroup;

class DeleteQuroGroupInfo {
public:
    using Pair = std::pair<QuroCell*, QuroGroup*>;
    using Wave = std::vector<Pair>;

    DeleteQuroGroupInfo() = default;
    ~DeleteQuroGroupInfo();
    DeleteQuroGroupInfo(const DeleteQuroGroupInfo&) = delete;
    DeleteQuroGroupInfo& operator=(const DeleteQuroGroupInfo&) = delete;

    // A waveIndex at or past the end appends a new wave. The group is retained while listed.
    void add(QuroCell* cell, QuroGroup* group, int waveIndex);
    bool contains(QuroCell* cell) const;
    Wave* getWave(int index);
    int getWaveCount() const { return static_cast<int>(_waves.size()); }
    int getPairCount() const;
    void forEachCell(const std::function<void(QuroCell*)>& fn) const;
    void forEachGroup(const std::function<void(QuroGroup*)>& fn) const;
    void forEachPair(const std::function<void(QuroGroup*, QuroCell*)>& fn) const;
    void onCompletePair();
    void clear();

    int getFinishedCount() const { return _finishedCount; }
    std::function<void()> onComplete;

private:
    std::vector<std::unique_ptr<Wave>> _waves;
    std::vector<QuroGroup*> _groups;
    int _finishedCount = 0;
};

class DeleteQuroGroupInfoManager {
public:
    DeleteQuroGroupInfoManager() { reset(); }
    virtual ~DeleteQuroGroupInfoManager() = default;
    DeleteQuroGroupInfoManager(const DeleteQuroGroupInfoManager&) = delete;
    DeleteQuroGroupInfoManager& operator=(const DeleteQuroGroupInfoManager&) = delete;

    // --- virtual slots, in slot order --------------------------------------------------------
    virtual bool isGameEndDeletion() const { return _gameEndDeletion; }
    virtual void setGameEndDeletion(bool gameEnd) { _gameEndDeletion = gameEnd; }
    virtual QuroBoss* getHitBoss() const { return _hitBoss; }
    virtual void setHitBoss(QuroBoss* boss) { _hitBoss = boss; }
    virtual bool isShowScore() const { return _showScore; }
    virtual void setShowScore(bool show) { _showScore = show; }
    virtual int getPieceValue() const { return _pieceValue; }
    virtual void setPieceValue(int value) { _pieceValue = value; }

    // Sub infos still playing (their completion not yet called) move aside instead of being
    // freed, so a reset in the middle of a shot never frees an info a shot will call back into.
    void reset();
    void addToMainInfo(QuroCell* cell, QuroGroup* group, int wave) { mainInfo.add(cell, group, wave); }
    // fill gets a fresh info; one left without a wave is dropped and null returned.
    DeleteQuroGroupInfo* createSubInfo(const std::function<void(DeleteQuroGroupInfo*)>& fill);
    bool contains(QuroCell* cell) const;
    void forEachCell(const std::function<void(QuroCell*)>& fn) const;
    void forEachGroup(const std::function<void(QuroGroup*)>& fn) const;
    void forEachPair(const std::function<void(QuroGroup*, QuroCell*)>& fn) const;
    void aggregate(QuroCountMap* map, bool gameEnd) const;
    bool checkHitBoss(QuroBoss* boss) const;
    const std::vector<std::unique_ptr<DeleteQuroGroupInfo>>& getSubInfos() const { return _subInfos; }

    DeleteQuroGroupInfo mainInfo;

private:
    std::vector<std::unique_ptr<DeleteQuroGroupInfo>> _subInfos;
    std::vector<std::unique_ptr<DeleteQuroGroupInfo>> _playingSubInfos;
    bool _gameEndDeletion = false;
    QuroBoss* _hitBoss = nullptr;
    bool _showScore = false;
    int _pieceValue = 50;
};

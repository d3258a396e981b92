/*
 * Holds a deletion as waves of pairs and counts the pairs off as they finish; when the count
 * reaches the number of pairs, the completion callback is moved out and run. Each listing of a
 * group holds one reference, which clear gives back. The manager answers queries from its main
 * info and then its sub infos, and its reset takes a sub info whose callback is still set as
 * playing and keeps it alive.
 */
#include "game/puzzle/DeleteQuroGroupInfo.h"

#include "game/puzzle/QuroGroup.h"

DeleteQuroGroupInfo::~DeleteQuroGroupInfo()
{
    clear();
}

void DeleteQuroGroupInfo::add(QuroCell* cell, QuroGroup* group, int waveIndex)
{
    if (!group)
        return;
    // With two waves, an index of 7 or -1 appends a third and becomes 2, so the access below is in
    // range.
    if (waveIndex < 0 || waveIndex >= getWaveCount()) {
        _waves.push_back(std::make_unique<Wave>());
        waveIndex = getWaveCount() - 1;
    }
    // A group added twice is also retained and listed twice, which keeps the releases in clear
    // balanced.
    _waves[static_cast<std::size_t>(waveIndex)]->emplace_back(cell, group);
    group->retain();
    _groups.push_back(group);
}

bool DeleteQuroGroupInfo::contains(QuroCell* cell) const
{
    for (const auto& wave : _waves)
        for (const Pair& pair : *wave)
            if (pair.second->containsCell(cell))
                return true;
    return false;
}

DeleteQuroGroupInfo::Wave* DeleteQuroGroupInfo::getWave(int index)
{
    if (index < 0 || index >= getWaveCount())
        return nullptr;
    return _waves[static_cast<std::size_t>(index)].get();
}

int DeleteQuroGroupInfo::getPairCount() const
{
    int n = 0;
    for (const auto& wave : _waves)
        n += static_cast<int>(wave->size());
    return n;
}

void DeleteQuroGroupInfo::forEachCell(const std::function<void(QuroCell*)>& fn) const
{
    forEachGroup([&fn](QuroGroup* group) { group->forEachCell(fn); });
}

void DeleteQuroGroupInfo::forEachGroup(const std::function<void(QuroGroup*)>& fn) const
{
    forEachPair([&fn](QuroGroup* group, QuroCell*) { fn(group); });
}

void DeleteQuroGroupInfo::forEachPair(const std::function<void(QuroGroup*, QuroCell*)>& fn) const
{
    // Walk by index: a callback may add pairs to a later wave.
    for (std::size_t w = 0; w < _waves.size(); ++w)
        for (std::size_t i = 0; i < _waves[w]->size(); ++i) {
            // Copied, because a callback that adds to this same wave can move its storage.
            const Pair pair = (*_waves[w])[i];
            fn(pair.second, pair.first);
        }
}

void DeleteQuroGroupInfo::onCompletePair()
{
    ++_finishedCount;
    // Waves of two and one pairs complete on the third call; pairs added in the meantime raise the
    // target.
    if (_finishedCount == getPairCount() && onComplete) {
        // Moved out first: the completion may reset this info.
        std::function<void()> done = std::move(onComplete);
        // Emptied explicitly, as a moved-from function has no specified state. From here the
        // manager's reset treats a sub info as ended and may delete it, so nothing after done()
        // touches a member.
        onComplete = nullptr;
        done();
    }
}

void DeleteQuroGroupInfo::clear()
{
    for (const auto& wave : _waves)
        for (const Pair& pair : *wave)
            pair.second->clear();
    for (QuroGroup* group : _groups)
        group->clear();
    // The waves go before the releases, as a release may free a group they still point to.
    _waves.clear();
    for (QuroGroup* group : _groups)
        group->release();
    _groups.clear();
    _finishedCount = 0;
}

void DeleteQuroGroupInfoManager::reset()
{
    mainInfo.clear();
    mainInfo.onComplete = nullptr;
    // Ended ones go now; playing ones wait for their own end.
    std::erase_if(_playingSubInfos, [](const auto& info) { return !info->onComplete; });
    // Moving an info aside leaves a null pointer behind, so the clear below frees only the infos
    // without a callback.
    for (auto& info : _subInfos)
        if (info->onComplete)
            _playingSubInfos.push_back(std::move(info));
    _subInfos.clear();
    _gameEndDeletion = false;
    _hitBoss = nullptr;
    _showScore = false;
    _pieceValue = 50;
}

DeleteQuroGroupInfo* DeleteQuroGroupInfoManager::createSubInfo(const std::function<void(DeleteQuroGroupInfo*)>& fill)
{
    auto info = std::make_unique<DeleteQuroGroupInfo>();
    if (fill)
        fill(info.get());
    if (info->getWaveCount() == 0)
        return nullptr;
    _subInfos.push_back(std::move(info));
    return _subInfos.back().get();
}

bool DeleteQuroGroupInfoManager::contains(QuroCell* cell) const
{
    if (mainInfo.contains(cell))
        return true;
    for (const auto& sub : _subInfos)
        if (sub->contains(cell))
            return true;
    return false;
}

void DeleteQuroGroupInfoManager::forEachCell(const std::function<void(QuroCell*)>& fn) const
{
    mainInfo.forEachCell(fn);
    // The size is read afresh at each step, so fn may create sub infos during the walk, and they
    // are visited too.
    for (std::size_t i = 0; i < _subInfos.size(); ++i)
        _subInfos[i]->forEachCell(fn);
}

void DeleteQuroGroupInfoManager::forEachGroup(const std::function<void(QuroGroup*)>& fn) const
{
    mainInfo.forEachGroup(fn);
    for (std::size_t i = 0; i < _subInfos.size(); ++i)
        _subInfos[i]->forEachGroup(fn);
}

void DeleteQuroGroupInfoManager::forEachPair(const std::function<void(QuroGroup*, QuroCell*)>& fn) const
{
    mainInfo.forEachPair(fn);
    for (std::size_t i = 0; i < _subInfos.size(); ++i)
        _subInfos[i]->forEachPair(fn);
}

void DeleteQuroGroupInfoManager::aggregate(QuroCountMap* map, bool gameEnd) const
{
    forEachPair([map, gameEnd](QuroGroup* group, QuroCell* cell) { group->aggregateToMap(map, cell, gameEnd); });
}

bool DeleteQuroGroupInfoManager::checkHitBoss(QuroBoss* boss) const
{
    bool hit = false;
    forEachGroup([&hit, boss](QuroGroup* group) {
        // The walk has no early stop, but groups after the first hit are not asked.
        if (!hit)
            hit = group->checkHitBoss(boss);
    });
    return hit;
}

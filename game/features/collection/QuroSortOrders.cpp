/*
 * Orders the collection's character and room lists and decides page turns from a finger's travel.
 * Characters are first turned into keys, the keys are compared without asking the game state
 * again, and the pointers are then written back in the new order. Rooms arrive as keys already, so
 * their sort works on the caller's vector directly.
 */
#include "game/features/collection/QuroSortOrders.h"

#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"

#include <algorithm>
#include <limits>

namespace collection {

namespace {

// Without a client state every character gets the same base score, so the score orders fall
// through to display order.
int32_t scoreOf(int32_t quroId)
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData()->getQuroScoreInStage(quroId, false) : PlayerData::kBaseQuroScore;
}

} // namespace

// Entries must not be null: each is dereferenced for its id.
std::vector<QuroSortKey> makeQuroSortKeys(const std::vector<const QuroMast*>& list)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    std::vector<QuroSortKey> keys;
    keys.reserve(list.size());
    for (const QuroMast* quro : list)
        keys.push_back({ quro, quros != nullptr && quros->isReleased(quro->quroId), scoreOf(quro->quroId) });
    return keys;
}

bool quroComesBefore(int sortId, const QuroSortKey& a, const QuroSortKey& b)
{
    if (sortId < 0 || sortId >= kQuroSortCount)
        return false;
    // Release outranks the chosen order: with high scores first, a released 500 still stands
    // before an unreleased 900.
    if (a.released != b.released)
        return a.released;
    if (sortId == 1 && a.score != b.score)
        return a.score > b.score;
    if (sortId == 2 && a.score != b.score)
        return a.score < b.score;
    if (sortId == 3 && a.quro->quroGroupId != b.quro->quroGroupId)
        return a.quro->quroGroupId < b.quro->quroGroupId;
    return a.quro->dispOrder < b.quro->dispOrder;
}

void sortQuroList(std::vector<const QuroMast*>& list, int sortId)
{
    if (sortId < 0 || sortId >= kQuroSortCount)
        return;
    std::vector<QuroSortKey> keys = makeQuroSortKeys(list);
    std::sort(keys.begin(), keys.end(),
        [sortId](const QuroSortKey& a, const QuroSortKey& b) { return quroComesBefore(sortId, a, b); });
    for (std::size_t i = 0; i < keys.size(); ++i)
        list[i] = keys[i].quro;
}

BackgroundSortKey makeBackgroundSortKey(int32_t quroId, int64_t getDate)
{
    // These defaults, unreleased and the largest display order, stay when no record is found; a
    // record replaces both.
    BackgroundSortKey key { quroId, getDate, false, std::numeric_limits<int64_t>::max() };
    const QuroInfo* quros = QuroInfo::getInstance();
    if (const QuroMast* quro = quros != nullptr ? quros->getQuroMast(quroId) : nullptr) {
        key.released = quros->isReleased(quroId);
        key.dispOrder = quro->dispOrder;
    }
    return key;
}

bool backgroundComesBefore(int sortId, const BackgroundSortKey& a, const BackgroundSortKey& b)
{
    if (sortId == 1)
        return a.getDate > b.getDate;
    if (sortId != 0)
        return false;
    if ((a.quroId == 0) != (b.quroId == 0))
        return a.quroId == 0;
    // Both rooms are character-less here, so neither may precede the other; returning true would
    // break the strict order std::sort needs.
    if (a.quroId == 0)
        return false;
    if (a.released != b.released)
        return a.released;
    if (a.dispOrder != b.dispOrder)
        return a.dispOrder < b.dispOrder;
    // Rooms of characters without a record share the last place: by id among themselves.
    return a.quroId < b.quroId;
}

void sortBackgroundList(std::vector<BackgroundSortKey>& list, int sortId)
{
    if (sortId < 0 || sortId >= kBackgroundSortCount)
        return;
    std::sort(list.begin(), list.end(),
        [sortId](const BackgroundSortKey& a, const BackgroundSortKey& b) { return backgroundComesBefore(sortId, a, b); });
}

int decideBookSwipe(float startX, float currentX, int currentPage, int pageCount)
{
    // Positive when the finger went left: from 300 to 180 gives 120 and turns forward, while
    // exactly 100 turns nothing.
    const float dx = startX - currentX;
    if (dx > 100.0f && currentPage < pageCount - 1)
        return 1;
    if (dx < -100.0f && currentPage >= 1)
        return -1;
    return 0;
}

} // namespace collection

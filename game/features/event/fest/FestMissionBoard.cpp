/*
 * Turns the event state into two sorted lists of reward rows and records the answers to reward
 * gets. rebuild copies one list out of EventInfo; receive writes an accepted answer back into
 * EventInfo and then rebuilds both lists, so the rows follow the state and are never edited in
 * place. The targets received through a board are kept for its lifetime, which is how a row just
 * received is told from an older one.
 */
#include "game/features/event/fest/FestMissionBoard.h"

#include "engine/core/CCLog.h"
#include "game/api/EventInfo.h"
#include "game/master/EventRewardMast.h"

#include <algorithm>

namespace festmission {

Outcome outcomeOf(int resultCode)
{
    switch (resultCode) {
    case 0:
        return Outcome::Recorded;
    case 12004:
        return Outcome::Banned;
    case 10902:
    case 12002:
    case 12003:
    case 12007:
        return Outcome::EventEnded;
    default:
        return Outcome::Ignored;
    }
}

Board::Board(std::string eventId)
    : _eventId(std::move(eventId))
{
}

bool Board::isJustReceived(const Target& target) const
{
    return std::find(_justReceived.begin(), _justReceived.end(), target) != _justReceived.end();
}

void Board::rebuild(int list, int64_t now)
{
    if (list < 0 || list >= kLists)
        return;
    std::vector<Row>& rows = _rows[list];
    // Cleared before the entry is looked up, so a list without an entry ends empty, not complete,
    // not ended and with 0 points.
    rows.clear();
    _complete[list] = false;
    const EventInfo* events = EventInfo::getInstance();
    const EventData* entry = events != nullptr ? events->getEventDataByType(_eventId, entryTypeOf(list)) : nullptr;
    _ended[list] = entry != nullptr && entry->getEndDate() < now;
    _points[list] = entry != nullptr ? entry->getPoint() : 0;
    if (entry == nullptr)
        return;
    const auto& got = entry->getAlreadyGetRewardList();
    for (const EventRewardMast* reward : events->getEventRewardListBySubId(_eventId, entry->getEventSubId())) {
        Row row;
        row.target = { reward->eventSubId, reward->rewardBoxId, reward->index };
        row.eventText = reward->eventText;
        row.point = entry->getPoint();
        row.needPoint = reward->needPoint;
        row.commodityId = reward->commodityId;
        row.amount = reward->amount;
        row.paramId = reward->paramId;
        row.received = std::any_of(got.begin(), got.end(),
            [&reward](const EventData::AlreadyGetIndex& pair) { return pair.second == reward->index; });
        rows.push_back(row);
    }
    // Stable: each group keeps the rows by need point.
    std::stable_sort(rows.begin(), rows.end(), [this](const Row& a, const Row& b) {
        // With 100 points and rows needing 50 (received earlier), 80 (just received), 100 and 200,
        // the order becomes 80, 100, 200, 50. Need points are not compared: their order within a
        // group is the one EventInfo gave.
        const bool aDone = isDone(a);
        const bool bDone = isDone(b);
        if (aDone != bDone)
            return !aDone;
        return !aDone && a.achieved() && !b.achieved();
    });
    // The empty list is ruled out first, since none_of holds for it. Rows just received count as
    // received here.
    _complete[list]
        = !rows.empty() && std::none_of(rows.begin(), rows.end(), [](const Row& row) { return !row.received; });
}

Outcome Board::receive(int resultCode, const std::vector<Target>& targets, int64_t now)
{
    const Outcome outcome = outcomeOf(resultCode);
    if (outcome == Outcome::Ignored)
        engine::log("FestMissionBoard: answer %d to a reward get records nothing", resultCode);
    if (outcome != Outcome::Recorded)
        return outcome;
    _aggregated.clear();
    EventInfo* events = EventInfo::getInstance();
    for (const Target& target : targets) {
        _justReceived.push_back(target);
        if (events == nullptr)
            continue;
        // Has to come before the rebuild below, which reads received rewards back from the entry.
        events->addAlreadyGotReward(_eventId, target.eventSubId, target.rewardBoxId, target.index);
        const EventRewardMast* reward
            = events->findEventReward(_eventId, target.eventSubId, target.rewardBoxId, target.index);
        if (reward == nullptr)
            continue;
        // Amounts 10 and 20 of the same commodityId and paramId become one entry of 30; a
        // different paramId starts its own.
        auto same = std::find_if(_aggregated.begin(), _aggregated.end(), [reward](const RewardData& r) {
            return r.commodityId == reward->commodityId && r.paramId == reward->paramId;
        });
        if (same != _aggregated.end())
            same->amount += reward->amount;
        else
            _aggregated.push_back({ reward->commodityId, reward->paramId, reward->amount });
    }
    for (int list = 0; list < kLists; ++list)
        rebuild(list, now);
    return outcome;
}

} // namespace festmission

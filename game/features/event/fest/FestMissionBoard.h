// FestMissionBoard: the two reward lists of the fest's ranking missions (the point entries of
// kinds 13 and 12), their order, their complete banners and what a get answer records. The
// missions dialog draws from it. Rows are copies: an answer that refills the event state while
// the dialog is open leaves them whole. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/api/EventData.h"

namespace festmission {

struct Target {
    int32_t eventSubId = 0;
    int32_t rewardBoxId = 0;
    int32_t index = 0;
    bool operator==(const Target&) const = default;
};

struct Row {
    Target target;
    std::string eventText;
    int32_t point = 0;
    int32_t needPoint = 0;
    int32_t commodityId = 0;
    int32_t amount = 0;
    int32_t paramId = 0;
    // The entry lists a received reward with the row's index (whatever its box).
    bool received = false;
    bool achieved() const { return point >= needPoint; }
};

// How a get answer ends.
enum class Outcome {
    Recorded, // 0: the targets are received
    Banned, // 12004: the player is barred from the fest
    EventEnded, // 10902, 12002, 12003, 12007: nothing is recorded
    Ignored, // any other code: nothing is recorded
};
Outcome outcomeOf(int resultCode);

class Board {
public:
    static constexpr int kLists = 2;
    // The entry kind of a list: 13 for list 0, 12 for list 1.
    static int32_t entryTypeOf(int list) { return list == 0 ? 13 : 12; }

    explicit Board(std::string eventId);

    // Rebuilds a list from the event state: receivable and just-received rows, then rows not yet
    // achieved, then rows received before (each group by need point); a complete list (not
    // empty, nothing unreceived) gets its banner.
    void rebuild(int list, int64_t now);
    const std::vector<Row>& rows(int list) const { return _rows[list]; }
    bool isComplete(int list) const { return _complete[list]; }
    // The list's entry exists and has ended (each list keeps its own).
    bool isEventEnded(int list) const { return _ended[list]; }
    // The entry's point, 0 without an entry.
    int32_t pointOf(int list) const { return _points[list]; }
    bool isJustReceived(const Target& target) const;
    // Received before this visit.
    bool isDone(const Row& row) const { return row.received && !isJustReceived(row.target); }

    // Every achieved, unreceived row of a countable commodity, list 0 first.
    template <class Countable> std::vector<Target> collectAll(Countable countable) const
    {
        std::vector<Target> targets;
        for (const auto& list : _rows)
            for (const Row& row : list)
                if (!row.received && row.achieved() && countable(row.commodityId))
                    targets.push_back(row.target);
        return targets;
    }

    // Records a get's answer: only an accepted one (0) marks the targets received (in the event
    // state too) and sums the rewards; the lists are rebuilt then.
    Outcome receive(int resultCode, const std::vector<Target>& targets, int64_t now);
    // The rewards of the last accepted get, summed per (commodityId, paramId).
    const std::vector<RewardData>& getAggregatedRewards() const { return _aggregated; }

private:
    std::string _eventId;
    std::vector<Row> _rows[kLists];
    bool _complete[kLists] = { false, false };
    int32_t _points[kLists] = { 0, 0 };
    bool _ended[kLists] = { false, false };
    std::vector<Target> _justReceived;
    std::vector<RewardData> _aggregated;
};

} // namespace festmission

// EventData: one entry of the player's event list (an event, or one part of it, by type).
// The answer readers fill it; the holders and screens read it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Seq-keyed campaigns of the answers' event lists.
struct RainbowFlagEvent {
    int64_t seq = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int32_t stageCnt = 0;
};

struct MapPouchEvent {
    int64_t seq = 0;
    int32_t eventType = 1;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int64_t limitDate = 0;
};

struct OfferwallEvent {
    int64_t seq = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
};

// A reward as the answers list it.
struct RewardData {
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};

// A stage carrying a map pouch.
struct MapPouchStageEntry {
    int64_t mapPouchEventSeq = 0;
    int32_t stageId = 0;
    int64_t limitDate = 0;
    bool received = false;
    std::vector<RewardData> rewards;
};

// One fest term's ranking data.
struct FestRankingData {
    std::string playerId;
    int32_t rank = 0;
    int32_t score = 0;
    int32_t status = 0;
};

struct FestGetRewardData {
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
    int32_t rewardType = 0;
};

struct FestData {
    int32_t fesTermId = 0;
    int32_t fixFlag = 0;
    int32_t myRank = 0;
    std::vector<FestRankingData> rankingList;
    std::vector<FestGetRewardData> getRewardList;

    // The row of that player gets the values, else a row is appended.
    void setRankingData(const FestRankingData& row)
    {
        for (FestRankingData& entry : rankingList)
            if (entry.playerId == row.playerId) {
                entry = row;
                return;
            }
        rankingList.push_back(row);
    }
    // Appended unless an equal row is there.
    void addGetRewardData(const FestGetRewardData& row)
    {
        for (const FestGetRewardData& entry : getRewardList)
            if (entry.rewardType == row.rewardType && entry.commodityId == row.commodityId
                && entry.paramId == row.paramId && entry.amount == row.amount)
                return;
        getRewardList.push_back(row);
    }
};

struct FestPointRankingData {
    std::string playerId;
    int32_t rank = 0;
    int32_t fesPoint = 0;
};

// One row of the event item-use ranking.
struct ItemUseRankData {
    std::string playerId;
    int32_t rank = 0;
    int32_t useItemCnt = 0;
};

class EventData {
public:
    EventData() = default;
    EventData(std::string eventId, int32_t eventSubId, int32_t type, int64_t startDate, int64_t endDate)
        : _eventId(std::move(eventId))
        , _eventSubId(eventSubId)
        , _type(type)
        , _startDate(startDate)
        , _endDate(endDate)
    {
    }
    virtual ~EventData() = default;

    const std::string& getEventId() const { return _eventId; }
    int32_t getEventSubId() const { return _eventSubId; }
    int32_t getType() const { return _type; }
    int64_t getStartDate() const { return _startDate; }
    int64_t getEndDate() const { return _endDate; }
    int32_t getPoint() const { return _point; }
    void setPoint(int32_t point) { _point = point; }

    // The answer's "eventList" members beyond the period.
    struct Details {
        int32_t reOpenFlag = 0;
        int32_t eventButtonFlag = 0;
        int32_t maxPoint = 0;
        bool fesRankingRewardNotice = false;
        std::vector<std::pair<int32_t, int32_t>> alreadyGetRewards; // (rewardBoxId, index)
        std::vector<std::pair<int32_t, int32_t>> extInfos; // (eventStageId, value)
        int32_t dispOrder = 0;
        int32_t aggregateTime = 0;
    };
    const Details& getDetails() const { return _details; }
    void setDetails(Details details) { _details = std::move(details); }

private:
    std::string _eventId;
    int32_t _eventSubId = 0;
    int32_t _type = 0;
    int64_t _startDate = 0; // epoch milliseconds
    int64_t _endDate = 0;
    int32_t _point = 0;
    Details _details;
};

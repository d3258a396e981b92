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
    // (rewardBoxId, index) of a received reward; (eventStageId, value) of an extension row.
    using AlreadyGetIndex = std::pair<int32_t, int32_t>;
    using ExtInfo = std::pair<int32_t, int32_t>;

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

    // The kinds the client keeps no entry of (board game, craft, fest, item-use ranking and their
    // point rewards); the map makes no event button of them either.
    static bool isUnsupportedType(int32_t type);

    const std::string& getEventId() const { return _eventId; }
    void setEventId(const std::string& eventId) { _eventId = eventId; }
    int32_t getEventSubId() const { return _eventSubId; }
    void setEventSubId(int32_t eventSubId) { _eventSubId = eventSubId; }
    int32_t getType() const { return _type; }
    void setType(int32_t type) { _type = type; }
    int64_t getStartDate() const { return _startDate; }
    void setStartDate(int64_t startDate) { _startDate = startDate; }
    int64_t getEndDate() const { return _endDate; }
    void setEndDate(int64_t endDate) { _endDate = endDate; }
    int32_t getPoint() const { return _point; }
    void setPoint(int32_t point) { _point = point; }

    // The answer's "eventList" members beyond the period.
    struct Details {
        int32_t reOpenFlag = 0;
        int32_t eventButtonFlag = 0;
        int32_t maxPoint = 0;
        bool fesRankingRewardNotice = false;
        std::vector<AlreadyGetIndex> alreadyGetRewards;
        std::vector<ExtInfo> extInfos;
        int32_t dispOrder = 0;
        int32_t aggregateTime = 0;
    };
    const Details& getDetails() const { return _details; }
    void setDetails(Details details) { _details = std::move(details); }

    int32_t getReOpenFlag() const { return _details.reOpenFlag; }
    void setReOpenFlag(int32_t flag) { _details.reOpenFlag = flag; }
    int32_t getEventButtonFlag() const { return _details.eventButtonFlag; }
    void setEventButtonFlag(int32_t flag) { _details.eventButtonFlag = flag; }
    int32_t getMaxPoint() const { return _details.maxPoint; }
    void setMaxPoint(int32_t maxPoint) { _details.maxPoint = maxPoint; }
    int32_t getFesRankingRewardNoticeFlag() const { return _details.fesRankingRewardNotice ? 1 : 0; }
    void setFesRankingRewardNoticeFlag(int32_t flag) { _details.fesRankingRewardNotice = flag != 0; }
    int32_t getDispOrder() const { return _details.dispOrder; }
    void setDispOrder(int32_t dispOrder) { _details.dispOrder = dispOrder; }
    int32_t getAggregateTime() const { return _details.aggregateTime; }
    void setAggregateTime(int32_t minutes) { _details.aggregateTime = minutes; }

    const std::vector<AlreadyGetIndex>& getAlreadyGetRewardList() const { return _details.alreadyGetRewards; }
    const std::vector<ExtInfo>& getExtInfoList() const { return _details.extInfos; }
    // The received rewards of one box, in list order.
    std::vector<AlreadyGetIndex> getAlreadyGetRewardsOfKind(int32_t rewardBoxId) const;
    // The first extension row of that event stage; null when none.
    const ExtInfo* findExtInfo(int32_t eventStageId) const;
    // Appends the pair unless it is listed; false when it was.
    bool addAlreadyGetIndex(int32_t rewardBoxId, int32_t index);

private:
    std::string _eventId;
    int32_t _eventSubId = 0;
    int32_t _type = 0;
    int64_t _startDate = 0; // epoch milliseconds
    int64_t _endDate = 0;
    int32_t _point = 0;
    Details _details;
};

// The board tests' one event: two board maps (the second opens a day after the start), squares of
// every kind, lap rewards, and the board-state answers the walks and cases script.
#pragma once

#include "engine/core/CCClock.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/master/CommodityMast.h"

#include <memory>
#include <vector>
#include <string>

namespace boardtest {

inline constexpr char kEventId[] = "sg001";
inline constexpr int kLapSubId = 2;
inline constexpr int64_t kDayMs = 24LL * 3600 * 1000;
// The stop stage the answers name (a stage of the sample data).
inline constexpr int kStopStageId = 1;

// Block kinds of a board, block 1 to 25: start, rewards, point, plus, minus, stop, bonus, letter,
// random, ruby, gacha items; block 25 the goal.
inline std::string boardBlocks(int boardMapId)
{
    struct Square {
        int type, commodity, param, amount;
        const char* text;
    };
    const Square squares[25] = { { 1, 0, 0, 0, "" }, { 3, 101, 0, 2, "" }, { 5, 7010, 0, 10, "" },
        { 3, 512, 0, 5, "" }, { 4, 0, 0, 3, "" }, { 8, 0, 0, 2, "" }, { 9, 0, 0, 0, "" }, { 6, 0, 0, 0, "" },
        { 7, 0, 0, 0, "A letter for you" }, { 0, 0, 0, 0, "" }, { 10, 512, 0, 3, "" }, { 3, 1101, 12, 1, "" },
        { 3, 301, 0, 1, "" }, { 3, 302, 0, 1, "" }, { 3, 303, 0, 1, "" }, { 3, 304, 0, 1, "" }, { 3, 401, 0, 1, "" },
        { 3, 402, 0, 1, "" }, { 3, 403, 0, 1, "" }, { 3, 110, 0, 1, "" }, { 4, 0, 0, 7, "" }, { 8, 0, 0, 6, "" },
        { 3, 1101, 101, 1, "" }, { 5, 7010, 0, 20, "" }, { 2, 0, 0, 0, "" } };
    std::string rows;
    for (int i = 0; i < 25; ++i) {
        const Square& s = squares[i];
        rows += std::string(rows.empty() ? "" : ",") + "{\"boardMapId\":" + std::to_string(boardMapId)
            + ",\"blockId\":" + std::to_string(i + 1) + ",\"blockType\":" + std::to_string(s.type)
            + ",\"rewardCommodityId\":" + std::to_string(s.commodity) + ",\"paramId\":" + std::to_string(s.param)
            + ",\"text\":\"" + s.text + "\",\"amount\":" + std::to_string(s.amount) + "}";
    }
    return rows;
}

inline std::string boardTables()
{
    return std::string("{\"MastEventSugorokuBoardMap\":[")
        + "{\"eventId\":\"sg001\",\"boardMapId\":1,\"openDelayDay\":0,\"openDelayHour\":0},"
        + "{\"eventId\":\"sg001\",\"boardMapId\":2,\"openDelayDay\":1,\"openDelayHour\":0}],"
        + "\"MastEventSugorokuBoardBlock\":[" + boardBlocks(1) + "," + boardBlocks(2) + "],"
        + "\"MastEventReward\":["
        + "{\"eventId\":\"sg001\",\"eventSubId\":2,\"rewardBoxId\":1,\"index\":1,\"eventText\":\"\",\"needPoint\":3,"
          "\"commodityId\":512,\"paramId\":0,\"amount\":10},"
        + "{\"eventId\":\"sg001\",\"eventSubId\":2,\"rewardBoxId\":1,\"index\":2,\"eventText\":\"\",\"needPoint\":5,"
          "\"commodityId\":502,\"paramId\":0,\"amount\":20},"
        + "{\"eventId\":\"sg001\",\"eventSubId\":2,\"rewardBoxId\":1,\"index\":3,\"eventText\":\"\",\"needPoint\":10,"
          "\"commodityId\":1501,\"paramId\":1,\"amount\":1}]}";
}

inline int64_t nowMs()
{
    return engine::Clock::getInstance()->systemMicroseconds() / 1000;
}

// The board game's entries by the plain insert: the event (25) and its lap rewards (27).
inline void insertBoardEntries()
{
    EventInfo* events = EventInfo::getInstance();
    const int64_t now = nowMs();
    events->addEventData(std::make_unique<EventData>(kEventId, 1, 25, now - kDayMs, now + 7 * kDayMs));
    events->addEventData(std::make_unique<EventData>(kEventId, kLapSubId, 27, now - kDayMs, now + 7 * kDayMs));
}

// Every answer's envelope brings the event list, whose reader keeps no board-game entry: the
// entries go in again each time a board or ranking answer has been read (before its requester
// sees it).
class BoardEntriesKeeper {
public:
    BoardEntriesKeeper()
    {
        for (const char* read : { "event_UpdateSugorokuItem", "event_UpdateFriend" })
            _listeners.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                read, [](engine::EventCustom*) {
                    if (EventInfo::getInstance()->getEventDataByType(kEventId, 25) == nullptr)
                        insertBoardEntries();
                }));
    }
    ~BoardEntriesKeeper()
    {
        for (engine::EventListenerCustom* listener : _listeners)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
    BoardEntriesKeeper(const BoardEntriesKeeper&) = delete;
    BoardEntriesKeeper& operator=(const BoardEntriesKeeper&) = delete;

private:
    std::vector<engine::EventListenerCustom*> _listeners;
};

// The dice and skip prices the sample commodity table lacks.
inline void addDicePrices(int dicePrice = 30, int skipPrice = 50)
{
    CommodityInfo* commodities = CommodityInfo::getInstance();
    for (const auto& [id, price] : { std::pair<int, int> { 7000, dicePrice }, { 7101, skipPrice } }) {
        if (commodities->getCommodityMast(id) != nullptr)
            continue;
        auto* row = new CommodityMast();
        row->setData(id, 7, "board", 1, 2, price, 0, 0, "");
        commodities->commodityMastMap.add(row);
    }
}

// The answer member "friendList" with a record per player id (the answers' friend list replaces
// the client's).
inline std::string friendListMember(const std::vector<std::string>& playerIds)
{
    std::string rows;
    int rank = 0;
    for (const std::string& id : playerIds)
        rows += std::string(rows.empty() ? "" : ",") + R"({"playerId":")" + id + R"(","userName":"friend )" + id
            + R"(","pictureId":1,"titleId":0,"totalLoginDays":1,"stageId":1,"onBridgeFlag":0,"stageFlagCount":0,)"
            + R"("stageGreatFlagCount":0,"stageRainbowFlagCount":0,"rank":)" + std::to_string(++rank)
            + R"(,"friendDate":0,"lastActiveDate":0})";
    return R"("friendList":[)" + rows + "]";
}

inline std::string openAnswer(int blockId, int lap, int boardMapId = 1, int dice = 5)
{
    return "{\"sugorokuExcecuteFlag\":0,\"boardMapId\":" + std::to_string(boardMapId)
        + ",\"blockId\":" + std::to_string(blockId) + ",\"sugorokuLap\":" + std::to_string(lap)
        + ",\"sugorokuRewardList\":[],\"sugorokuItemList\":[{\"commodityId\":7000,\"amount\":" + std::to_string(dice)
        + "},{\"commodityId\":7003,\"amount\":2}],\"sugorokuFriendList\":[]}";
}

// A six from 22: over the goal onto the second board map's block 4 (a ruby reward square).
inline std::string throwOverGoalAnswer()
{
    return R"({"sugorokuExcecuteFlag":1,"boardMapId":2,"blockId":4,"sugorokuLap":4,"diceResult":6,)"
           R"("isPassingGoal":1,"blockTypeResult":3,"randomBlockTypeResult":0,"randomBlockId":0,"stopStageId":0,)"
           R"("stopStageStatus":0,"advanceBlockNum":0,"retreatBlockNum":0,)"
           R"("sugorokuRewardList":[{"rewardType":6,"commodityId":512,"paramId":0,"amount":10},)"
           R"({"rewardType":1,"commodityId":7010,"paramId":0,"amount":30},)"
           R"({"rewardType":2,"commodityId":512,"paramId":0,"amount":5}],)"
           R"("sugorokuItemList":[{"commodityId":7000,"amount":4}],"sugorokuFriendList":[]})";
}

// A three from 4 onto the stop square 7.
inline std::string stopSquareAnswer()
{
    return R"({"sugorokuExcecuteFlag":1,"boardMapId":2,"blockId":7,"sugorokuLap":4,"diceResult":3,)"
           R"("isPassingGoal":0,"blockTypeResult":9,"randomBlockTypeResult":0,"randomBlockId":0,"stopStageId":1,)"
           R"("stopStageStatus":1,"advanceBlockNum":0,"retreatBlockNum":0,)"
           R"("sugorokuRewardList":[{"rewardType":1,"commodityId":7010,"paramId":0,"amount":20}],)"
           R"("sugorokuItemList":[{"commodityId":7000,"amount":3}],"sugorokuFriendList":[]})";
}

} // namespace boardtest

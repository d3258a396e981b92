// SugorokuInfo: the client's holder of the board-game tables, beside the player's board-game state. Its master tables
// are filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/SugorokuInfoMasters.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

struct SugorokuRewardData {
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
    int32_t rewardType = 0;
};

struct SugorokuItemData {
    int32_t commodityId = 0;
    int32_t total = 0;
};

struct SugorokuFriendData {
    std::string playerId;
    int32_t sugorokuLap = 0;
    int32_t currentBoardMapId = 0;
    int32_t currentBlockId = 0;
};

struct SugorokuPointRankingData {
    std::string playerId;
    int32_t sugorokuLap = 0;
    int32_t rank = 0;
};

// The player's board-game state as the last answers gave it.
struct SugorokuData {
    int32_t sugorokuExcecuteFlag = 0;
    int32_t boardMapId = 0;
    int32_t blockId = 0;
    int32_t sugorokuLap = 0;
    int32_t diceResult = 0;
    int32_t isPassingGoal = 0;
    int32_t blockTypeResult = 0;
    int32_t randomBlockTypeResult = 0;
    int32_t randomBlockId = 0;
    int32_t stopStageId = 0;
    int32_t stopStageStatus = 0;
    int32_t sugorokuStageId = 0;
    int32_t advanceBlockNum = 0;
    int32_t retreatBlockNum = 0;
    int32_t stageClearStreak = 0;
    // What the board map shows, and the rewards of the last board stage.
    std::vector<SugorokuRewardData> boardRewards;
    std::vector<SugorokuRewardData> stageResultRewards;
    std::vector<SugorokuItemData> items;
    std::vector<SugorokuFriendData> friends;

    // Adds to the commodity's total, listing it first when it is not yet listed.
    void addItemAmount(int32_t commodityId, int32_t amount)
    {
        for (SugorokuItemData& item : items)
            if (item.commodityId == commodityId) {
                // Answer amounts: summed wide and kept in range.
                const int64_t total = int64_t { item.total } + amount;
                item.total
                    = static_cast<int32_t>(total > INT32_MAX ? INT32_MAX : (total < INT32_MIN ? INT32_MIN : total));
                return;
            }
        items.push_back({ commodityId, amount });
    }
    void addItemData(int32_t commodityId, int32_t amount) { addItemAmount(commodityId, amount); }
    void addSugorokuRewardData(int32_t rewardType, int32_t commodityId, int32_t paramId, int32_t amount)
    {
        boardRewards.push_back({ commodityId, paramId, amount, rewardType });
    }
    void addStageRewardData(int32_t rewardType, int32_t commodityId, int32_t paramId, int32_t amount)
    {
        stageResultRewards.push_back({ commodityId, paramId, amount, rewardType });
    }
    void addFriendData(const std::string& playerId, int32_t lap, int32_t mapId, int32_t block)
    {
        friends.push_back({ playerId, lap, mapId, block });
    }
    // The board's reward list becomes a copy of the last stage's rewards.
    void copyStageRewards() { boardRewards = stageResultRewards; }
    int32_t getItemTotal(int32_t commodityId) const
    {
        for (const SugorokuItemData& item : items)
            if (item.commodityId == commodityId)
                return item.total;
        return 0;
    }
};

class SugorokuInfo : public SugorokuInfoMasters {
public:
    SugorokuInfo() = default;
    ~SugorokuInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static SugorokuInfo* getInstance();

    // The board game's stop-stage status as the last answer gave it; sent with item use.
    int32_t getStopStageStatus() const { return _data.stopStageStatus; }
    void setStopStageStatus(int32_t status) { _data.stopStageStatus = status; }
    // Set by the board screen while the stage it starts is a stop stage; sent as "isStopStage".
    bool isStopStage() const { return _stopStage; }
    void setStopStage(bool stopStage) { _stopStage = stopStage; }

    // A skip of the stop stage was chosen on the continue offer; the map buys it when it opens.
    bool useStageSkip = false;

    // The event's boosted characters; null when it has none.
    const MastList<EventSugorokuBoostQuroMast>* getBoostQuroMastList(const std::string& eventId) const
    {
        return eventSugorokuBoostQuroMastMap.find(eventId);
    }
    // The event's board map that opens later (lowest board map id first); null when none does.
    const EventSugorokuBoardMapMast* getSecondBoardMapMast(const std::string& eventId);
    // The event's squares of a board map in block order; empty when it has none.
    std::vector<const EventSugorokuBoardBlockMast*> getBoardBlocks(int32_t boardMapId) const;
    int32_t getNormalDiceCount() const;
    bool isStopStagePending() const { return _data.stopStageStatus == 1; }

    void clearPointRankingList() { _pointRanking.clear(); }
    void addPointRankingData(const std::string& playerId, int32_t lap, int32_t rank)
    {
        _pointRanking.push_back({ playerId, lap, rank });
    }
    const SugorokuPointRankingData* findPointRankingData(const std::string& playerId) const;

    SugorokuData& getData() { return _data; }
    const SugorokuData& getData() const { return _data; }
    std::vector<SugorokuPointRankingData>& getPointRanking() { return _pointRanking; }

private:
    SugorokuData _data;
    std::vector<SugorokuPointRankingData> _pointRanking;
    bool _stopStage = false;
};

// Stage rules that every kind of stage play shares: the characters lotted onto a board, the clear
// rewards and their granting, the payment of pre-game items, the free-item check, the play
// sequence of event and dojo plays, the per-play caches and the bounds of maps.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class InsideServer;

// One stage reward of a result; the answer's "rewardList" entry.
struct StageReward {
    std::int32_t stageId = 0;
    std::int32_t commodityId = 0;
    std::int32_t rewardType = 0;
    std::int32_t amount = 0;
};

// What a list of pre-game items cost beyond the items the player held.
struct StageItemPayment {
    std::int64_t ruby = 0;
    std::int64_t coin = 0;
};

class StageLogic {
public:
    static constexpr std::int32_t kCoinRewardCap = 999;

    explicit StageLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~StageLogic() = default;
    StageLogic(const StageLogic&) = delete;
    StageLogic& operator=(const StageLogic&) = delete;

    // --- Appearing characters ------------------------------------------------------------------
    // The characters on the board of a normal (dinner false) or dinner stage; empty without a
    // stage row or when two rule changes of one type and level disagree.
    std::vector<std::int32_t> lotStageQuroList(std::int32_t stageId, bool dinner);
    std::vector<std::int32_t> lotEventStageQuroList(std::int32_t eventStageId);
    // One character of the group for the list, or -1.
    std::int32_t lotGroupQuro(std::int32_t quroGroupId, const std::vector<std::int32_t>& list);

    // --- Rewards ---------------------------------------------------------------------------------
    // The rewards of the result kind (stage 0's rows when the stage has none), granted in order.
    std::vector<StageReward> makeStageRewardList(std::int32_t stageId, std::int32_t gimmickCoin,
        std::int32_t rewardType, std::int32_t skillCoin, std::int32_t mapId);
    std::vector<StageReward> makeEventStageRewardList(std::int32_t eventStageId, std::int32_t gimmickCoin,
        std::int32_t rewardType, std::int32_t skillCoin, std::int32_t mapId);
    void grantStageRewards(
        std::vector<StageReward>& rewards, std::int64_t gimmickCoin, std::int64_t skillCoin, std::int32_t mapId);

    // --- Items -----------------------------------------------------------------------------------
    // True when every id is an item commodity a play may use.
    bool areStageItems(const std::vector<std::int32_t>& commodityIds);
    // True when the held items and the balance cover the list (nothing changes).
    bool canPayStageItems(const std::vector<std::int32_t>& commodityIds);
    // Uses held items and buys the others; none when the balance does not cover what is bought
    // (held items used before that stay used: callers check canPayStageItems first).
    std::optional<StageItemPayment> payStageItems(const std::vector<std::int32_t>& commodityIds);
    bool useStageItem(std::int32_t commodityId, std::int32_t commodityType);
    // True when every id is a free item now.
    bool checkStageItems(const std::vector<std::int32_t>& commodityIds);
    // The item lists of a play's start: every id an item commodity, the used ones paid (coin spent
    // counts for the power daily gacha), the free ones free now. 0, 10009 or 10040 (not free).
    std::int32_t payPlayItems(const std::vector<std::int32_t>& useIds, const std::vector<std::int32_t>& movieIds,
        const std::vector<std::int32_t>& freeIds, bool dailyMissionActive);

    // --- Play sequence and caches ------------------------------------------------------------
    std::int64_t setEventStagePlaySeq(std::int32_t stageId);
    std::int64_t setDojoStagePlaySeq(std::int32_t stageId);
    std::int64_t getOtomoMissionPlaySeq();
    void setOtomoMissionPlaySeq(std::int64_t playSeq);
    void clearOtomoMissionPlaySeq();
    std::int64_t getEventOtomoMissionPlaySeq();
    void setEventOtomoMissionPlaySeq(std::int64_t playSeq);
    void clearEventOtomoMissionPlaySeq();
    void recordFreeItemPlay(std::int64_t playSeq);
    void recordEventFreeItemPlay(std::int64_t playSeq);
    void recordDinnerFreeItemPlay(std::int64_t playSeq);
    void clearFreeItemPlaySeqCache();
    void clearEventFreeItemPlaySeqCache();
    void clearDinnerFreeItemPlay();
    bool isFreeItemOfPlay(std::int32_t commodityId, std::int64_t playSeq, bool event);
    bool isDinnerFreeItemOfPlay(std::int32_t commodityId, std::int64_t playSeq);

    // --- Map bounds ------------------------------------------------------------------------------
    // The highest stage id of the map (dinner, event or normal stages by the map's type), -1 when none.
    std::int32_t getLastStageIdOfMap(std::int32_t mapId);
    // The highest id of the normal maps, -1 when there is none above 0.
    std::int32_t getLastNormalMapId();
    std::int32_t getLastStageIdOfLastNormalMap();

protected:
    std::int64_t advancePlaySeq(std::int32_t stageId);

    InsideServer* _server;
};

// Dinner mode rules: the open test, the first set-up of the player's dinner record and its daily
// mission draw, stage rewards and ticket gifts, the map tests and unlock materials, and the star
// challenges (play counters kept in memory during a play, the judgement at the result, and the
// challenges still open per stage).
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <memory>
#include <vector>

class InsideServer;
class ServerPlayerDinnerInfoEntity;
class ServerPlayerDinnerDailyMissionProgressEntity;
struct PlayedGimmick;
struct StageReward;

class DinnerLogic {
public:
    static constexpr std::int32_t kFirstDinnerMapId = 100001;
    static constexpr std::int32_t kStartingTickets = 5;
    static constexpr std::int32_t kTicketCommodityId = 6000;
    static constexpr std::int32_t kTicketGiftType = 43;
    static constexpr std::int32_t kChallengeGiftType = 44;

    explicit DinnerLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~DinnerLogic() = default;
    DinnerLogic(const DinnerLogic&) = delete;
    DinnerLogic& operator=(const DinnerLogic&) = delete;

    bool isDinnerOpen();
    // First set-up of the dinner record (made when the database has none).
    bool initDinnerInfo();
    // Sets the record up and draws its daily mission, unless it is set up already (its player id
    // is not empty). True when it did.
    bool setUpDinnerInfo();
    bool isDinnerInfoSetUp();
    // The day's mission for the star count, not yet in the player's list; null when no mission row
    // covers the count.
    std::unique_ptr<ServerPlayerDinnerDailyMissionProgressEntity> lotDinnerDailyMission(
        std::int32_t totalChallengeStarCount);

    // The stage's reward rows of the type (stage -1's rows when it has none), coin raised by both
    // bonuses up to 999, granted.
    std::vector<StageReward> giveStageRewards(
        std::int32_t stageId, std::int32_t coinBonus, std::int32_t rewardType, std::int32_t coinBonus2);
    void grantStageRewards(const std::vector<StageReward>& rewards, std::int32_t rewardType);
    // Gifts of five tickets, then one of the rest.
    void sendDinnerTicketGifts(std::int32_t count, std::int32_t giftType);
    // The unlock materials held for the map after mapId (a record of count 0 is made for it).
    std::int32_t getDinnerMapMaterialCount(std::int32_t mapId);
    std::int64_t getNextDinnerTicketRecoveryTime(const ServerPlayerDinnerInfoEntity* dinnerInfo);

    // Every dinner stage of the map cleared; stageId counts as cleared when countStageAsCleared.
    bool isDinnerMapCleared(std::int32_t mapId, std::int32_t stageId, bool countStageAsCleared);
    std::int32_t getDinnerMapChallengeStarCount(std::int32_t mapId);

    // --- Star challenges -------------------------------------------------------------------------
    // Raises the play counters of the stage's challenges of the type (810: only when the ids hold
    // the challenge's item).
    void countChallengeProgress(
        std::int32_t stageId, std::int32_t challengeType, const std::vector<std::int32_t>& commodityIds);
    std::int64_t getChallengeCount(std::int32_t stageId, std::int32_t challengeId);
    void setChallengeCount(std::int32_t stageId, std::int32_t challengeId, std::int64_t count);
    void eraseChallengeCount(std::int32_t stageId, std::int32_t challengeId);
    void resetChallengeCounts(std::int32_t stageId);
    // "starChallengeList" of a cleared result. priorClearMark is 10 when the stage was cleared
    // before this result, 0 when this result clears it first.
    rapidjson::Value judgeStarChallenges(rapidjson::Document& doc, std::int32_t stageId, std::int32_t priorClearMark,
        std::int32_t score, std::int32_t clearFlag, const std::vector<PlayedGimmick>& gimmicks);
    // "dinnerStageStarChallengeMissionProgress": per dinner stage record, the challenges 1 to 3
    // not yet cleared (recorded ones in record order, then the unrecorded ones).
    rapidjson::Value writeDinnerStarChallengeList(rapidjson::Document& doc);

protected:
    bool isChallengeCleared(std::int32_t stageId, std::int32_t challengeId, std::int32_t challengeType,
        std::int32_t targetId, std::int32_t targetScore, std::int32_t count, std::int32_t priorClearMark,
        std::int32_t score, std::int32_t clearFlag, const std::vector<PlayedGimmick>& gimmicks);

    InsideServer* _server;
};

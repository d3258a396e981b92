// Every mission kind of the player: the daily mission draw, the area missions of normal, dinner
// and event maps, the event all-area missions, the beginner missions, the weekly otomo runs, and
// the stage result record whose conditions a result advances.
//
// Progress only grows: a count of 0 or less changes nothing, sums are taken in 64 bits and stored
// capped at the int32 maximum, and a row stops at its target once reached.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class InsideServer;
class AreaMissionMast;
class DinnerAreaMissionMast;
class EventAreaMissionMast;
class EventAllAreaMissionMast;
class OtomoQuroMissionMast;
class ServerPlayerDailyMissionProgressEntity;

// Which progress list a mission entry counts into.
enum class MissionTable { Area, EventArea, DinnerArea, EventAllArea };

// The working copy of one area, dinner area, event area or all-area mission.
struct MissionEntry {
    std::int32_t missionId = 0;
    std::int32_t missionType = 0;
    // The map of an area mission; the group of an all-area mission.
    std::int32_t mapId = 0;
    std::int32_t targetId = 0;
    std::int32_t targetScore = 0;
    std::int32_t count = 0;
    std::int32_t rewardCommodityId = 0;
    std::int32_t rewardParamId = -1;
    std::int32_t rewardAmount = 0;
    MissionTable table = MissionTable::Area;
    // 0 normal, 1 event, 3 dinner: what result conditions compare with a result's play kind.
    std::int32_t playKind = 0;
    // 1 area, 2 event area, 3 dinner area, 5 all-area.
    std::int32_t receiptKind = 1;

    static MissionEntry fromArea(const AreaMissionMast& row);
    static MissionEntry fromDinnerArea(const DinnerAreaMissionMast& row);
    static MissionEntry fromEventArea(const EventAreaMissionMast& row);
    static MissionEntry fromEventAllArea(const EventAllAreaMissionMast& row);
};

struct PlayedGimmick {
    std::int32_t gimmickId = 0;
    std::int32_t quroId = 0;
    std::int32_t count = 0;
};

struct TurnResult {
    std::int32_t index = 0;
    std::int32_t mnpInfo = 0;
    std::int32_t residualMove = 0;
    std::int32_t coin = 0;
    std::int32_t totalCoin = 0;
    std::int32_t score = 0;
    std::int32_t totalScore = 0;
};

// What the mission rules need to know of one stage result.
struct StageResultLog {
    std::string playerId;
    std::int32_t stageId = 0;
    std::int32_t star = 0;
    std::int32_t score = 0;
    std::int32_t playResultType = 0;
    std::int32_t playKind = 0;
    std::int32_t specialFlag = 0;
    std::string matchString;
    std::vector<TurnResult> turnResults;
    std::vector<PlayedGimmick> playedGimmicks;
    std::int64_t playSeq = 0;
    std::int64_t doubleCountSeq = 0;
};

// One week's otomo run: Monday 00:00:00 to Thursday 23:59:59 local time.
struct OtomoMissionPeriod {
    std::int64_t seq = 0;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
};

struct BeginnerMissionEntry {
    std::int32_t missionId = 0;
    std::int32_t currentCount = 0;
    std::int32_t isReceivedReward = 0;
};

// (mission id, currentCount) of unreceived progress rows.
using MissionProgressList = std::vector<std::pair<std::int32_t, std::int32_t>>;
using MissionIdList = std::vector<std::int32_t>;

class PlayerMissionLogic {
public:
    explicit PlayerMissionLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~PlayerMissionLogic() = default;
    PlayerMissionLogic(const PlayerMissionLogic&) = delete;
    PlayerMissionLogic& operator=(const PlayerMissionLogic&) = delete;

    // --- Daily missions --------------------------------------------------------------------------
    std::unique_ptr<ServerPlayerDailyMissionProgressEntity> lotDailyMissions(std::int32_t starCount);

    // --- Area and all-area missions: counting ---------------------------------------------------
    void countStagePlayMissions(
        const MissionIdList& openGroups, std::int32_t stageId, std::int32_t amount, std::int32_t conditionType);
    void countEventPlayMissions(
        const MissionIdList& openGroups, std::int32_t eventStageId, std::int32_t amount, std::int32_t conditionType);
    void countDinnerPlayMissions(
        const MissionIdList& openGroups, std::int32_t dinnerStageId, std::int32_t amount, std::int32_t conditionType);
    void countQuroMissions(const MissionIdList& openGroups, std::int32_t amount, std::int32_t conditionType);

    void countStageResultMissions(const MissionIdList& openGroups, std::int32_t mapId, const rapidjson::Value& request,
        std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust);
    void countEventResultMissions(const MissionIdList& openGroups, std::int32_t mapId, const rapidjson::Value& request,
        std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust);
    void countDinnerResultMissions(const MissionIdList& openGroups, std::int32_t mapId, const rapidjson::Value& request,
        std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust);
    void countTicketMissions(const MissionIdList& openGroups, std::int32_t mapId, std::int32_t stageId,
        std::int32_t score, std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust);
    void countEventTicketMissions(const MissionIdList& openGroups, std::int32_t mapId, std::int32_t eventStageId,
        std::int32_t score, std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust);
    void countTrialResultMissions(const MissionIdList& openGroups, const rapidjson::Value& request,
        std::int32_t resultKind, MissionIdList& allAreaJust);
    void countDojoResultMissions(const MissionIdList& openGroups, const rapidjson::Value& request,
        std::int32_t resultKind, MissionIdList& allAreaJust);
    void countDinnerAreaClearMissions(std::int32_t mapId, MissionIdList& dinnerJust, std::int32_t amount);

    // Adds to the entry's progress row (made on the first count); true when it reached the target now.
    bool addAreaMissionProgress(const MissionEntry& entry, std::int64_t amount);
    bool addEventAllAreaMissionProgress(const MissionEntry& entry, std::int32_t group, std::int64_t amount);
    void applyMissionProgress(const std::vector<MissionEntry>& entries, std::int64_t amount);

    // --- Area and all-area missions: claims ------------------------------------------------------
    // Each answers the mission's map when its row passed the claim checks, else 0; `received`
    // tells whether the reward was actually handed out.
    std::int32_t receiveAreaMissionReward(
        std::int32_t missionId, bool batch, MissionIdList& beginnerJust, bool* received = nullptr);
    std::int32_t receiveDinnerAreaMissionReward(
        std::int32_t missionId, bool batch, MissionIdList& beginnerJust, bool* received = nullptr);
    std::int32_t receiveEventAreaMissionReward(
        std::int32_t missionId, bool batch, MissionIdList& beginnerJust, bool* received = nullptr);
    // Answers the mission's group when its row passed the claim checks, else 0.
    std::int32_t receiveEventAllAreaMissionReward(
        std::int32_t missionId, bool batch, MissionIdList& beginnerJust, bool* received = nullptr);
    void countAreaRewardReceipts(const std::vector<const AreaMissionMast*>& missions, std::int32_t claims);
    void countDinnerAreaRewardReceipts(const std::vector<const DinnerAreaMissionMast*>& missions, std::int32_t claims);
    void countEventAreaRewardReceipts(const std::vector<const EventAreaMissionMast*>& missions, std::int32_t claims);
    void countEventAllAreaRewardReceipts(
        const std::vector<const EventAllAreaMissionMast*>& missions, std::int32_t claims);
    // Hands out the entry's reward; true when received. The claim marks the row it checked.
    bool deliverMissionReward(const MissionEntry& entry, bool batch, MissionIdList& beginnerJust);

    // --- Area and all-area missions: answers ---------------------------------------------------
    MissionProgressList updateAreaMissions(std::int32_t mapId);
    MissionProgressList updateEventAreaMissions(std::int32_t mapId);
    MissionProgressList updateEventAllAreaMissions(const MissionIdList& openGroups);
    void writeAreaMissionProgress(
        rapidjson::Document& doc, const MissionProgressList& list, const MissionIdList& just, rapidjson::Value& out);
    void writeEventAreaMissionProgress(
        rapidjson::Document& doc, const MissionProgressList& list, const MissionIdList& just, rapidjson::Value& out);
    void writeEventAllAreaMissionProgress(
        rapidjson::Document& doc, const MissionProgressList& list, const MissionIdList& just, rapidjson::Value& out);
    void writeAreaMissionList(rapidjson::Document& doc, const MissionIdList& just, rapidjson::Value& out);
    void writeDinnerAreaMissionList(rapidjson::Document& doc, const MissionIdList& just, rapidjson::Value& out);

    // --- Beginner missions -------------------------------------------------------------------
    bool isBeginnerMissionActive();
    void countBeginnerMissions(std::int32_t conditionType, std::int64_t amount, MissionIdList& just);
    bool addBeginnerMissionProgress(std::int32_t missionId, std::int64_t amount, std::int32_t target);
    std::vector<BeginnerMissionEntry> updateBeginnerMissions();
    void writeBeginnerMissionProgress(rapidjson::Document& doc, const std::vector<BeginnerMissionEntry>& list,
        const MissionIdList& just, rapidjson::Value& out);
    // Hands out all of the mission's rewards or none of them.
    void receiveBeginnerMissionRewards(std::int32_t missionId, bool batch, MissionIdList& just);

    // --- Otomo missions ------------------------------------------------------------------------
    std::optional<OtomoMissionPeriod> getOtomoMissionPeriod(bool includeFriday);
    bool hasOtomoMissionStartArea(std::int64_t seq);
    const OtomoQuroMissionMast* updateOtomoQuroMissions();
    void countOtomoQuroDelete(
        std::int64_t seq, MissionIdList& just, rapidjson::Document& doc, const StageResultLog& log);
    void grantOtomoMissionReward(std::int32_t rewardCommodityId);
    // The minutes the grant of a companion mission's reward runs (the boost, a free item,
    // unlimited clovers); none for a reward that does not run out.
    static std::optional<std::int32_t> otomoRewardMinutes(std::int32_t rewardCommodityId);
    void writeOtomoQuroMission(rapidjson::Document& doc);
    void setOtomoQuroDelDoublePlaySeq(std::int64_t playSeq);
    void setOtomoQuroDelDoubleEventPlaySeq(std::int64_t playSeq);
    void setOtomoQuroDelDoubleDinnerPlaySeq(std::int64_t playSeq);
    void clearOtomoQuroDelDoublePlaySeq();
    void clearOtomoQuroDelDoubleEventPlaySeq();
    void clearOtomoQuroDelDoubleDinnerPlaySeq();

    // --- Stage result conditions -------------------------------------------------------------
    StageResultLog writeStageResultLog(
        const rapidjson::Value& request, std::int32_t playKind, std::int64_t doubleCountSeq);
    static StageResultLog makeTicketResultLog(const std::string& playerId, std::int32_t stageId, std::int32_t score);
    void evaluateResultMissions(const StageResultLog& log, const std::vector<MissionEntry>& entries, std::int32_t mapId,
        std::int32_t resultKind, MissionIdList& just);
    void updateStageMissions(std::int32_t kind, std::int32_t playResultType, const std::vector<PlayedGimmick>& gimmicks,
        std::int32_t resultKind, MissionIdList& beginnerJust);
    // How much the result advances one mission (0 when it does not).
    std::int64_t evaluateCondition(const StageResultLog& log, const MissionEntry& entry, std::int32_t resultKind);

protected:
    void evaluateEventAllAreaResultMissions(const StageResultLog& log, const MissionIdList& openGroups,
        std::int32_t resultKind, MissionIdList& allAreaJust);
    void countResultMissions(MissionTable table, const MissionIdList& openGroups, std::int32_t mapId,
        const StageResultLog& log, std::int32_t resultKind, MissionIdList& areaJust, MissionIdList& allAreaJust);
    bool setDoubleSeqWhileActive(std::int64_t& cache, std::int64_t playSeq);

    InsideServer* _server;
};

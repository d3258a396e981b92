// Events: which are open at the request time, the answers' "eventList", the weekend easy-clear
// campaign (computed, not read from the master tables), the open tests the event handlers run,
// the lists of event maps, stages and missions, and the open all-area mission groups.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class InsideServer;
class EventMast;
class EventDetailMast;
class EventStageMast;
class EventAreaOpenMast;
class EventRewardMast;
class ServerPlayerEventSerialClearCountEntity;
class ServerPlayerEventPointEntity;

// One open event detail, built from an event row and one of its detail rows.
struct ServerEventDetail {
    std::string eventId;
    std::string eventName;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
    std::int32_t eventSubId = 0;
    std::string subName;
    std::int32_t type = 0;
    std::int32_t reOpenFlag = 0;
    std::int32_t eventButtonFlag = 0;
    std::string termCondition;
    std::vector<std::pair<std::int32_t, std::int32_t>> extInfoSource;
    std::int32_t dispOrder = 0;
    std::int32_t aggregateTime = 0;
};

// One entry of an answer's "eventList".
struct ServerEventData {
    std::string eventId;
    std::int32_t eventSubId = 0;
    std::int32_t type = 0;
    std::int32_t reOpenFlag = 0;
    std::int32_t eventButtonFlag = 0;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
    std::int32_t dispOrder = 0;
    std::int32_t aggregateTime = 0;
    std::int32_t point = 0;
    std::int32_t maxPoint = 0;
    // (rewardBoxId, index)
    std::vector<std::pair<std::int32_t, std::int32_t>> alreadyGetRewardList;
    std::int32_t fesRankingRewardNoticeFlag = 0;
    // (eventStageId, value)
    std::vector<std::pair<std::int32_t, std::int32_t>> extInfoList;
};

// What a point reward receipt handed out.
struct ServerEventRewardResult {
    // The detail's point record; null for the kinds without points (8, 32, 33).
    ServerPlayerEventPointEntity* pointRecord = nullptr;
    std::vector<const EventRewardMast*> granted;
    // Points spent by a detail of kind 4.
    std::int32_t usedPoint = 0;
};

class EventLogic {
public:
    static constexpr const char* kCampaignEventId = "cp001";

    explicit EventLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~EventLogic() = default;
    EventLogic(const EventLogic&) = delete;
    EventLogic& operator=(const EventLogic&) = delete;

    // --- Calendar --------------------------------------------------------------------------------
    std::vector<ServerEventDetail> getOpenEventDetails(std::int64_t leadMs = 3600000, std::int64_t graceMs = 86400000);
    std::vector<ServerEventData> makeEventDataList(bool extendedGrace);
    std::vector<ServerEventData> getEventDataList();
    void writeEventData(rapidjson::Document& doc, const std::vector<ServerEventData>& list, rapidjson::Value& out);
    // Drops from the answer's "eventList" the type-24 entries outside their own term.
    void filterEventList(rapidjson::Document& doc);
    // The campaign on Friday to Sunday of the request time, else none.
    std::unique_ptr<ServerEventDetail> getEasyClearCampaign();
    static std::int64_t shiftStartByTermCondition(const std::string& termCondition, std::int64_t startDate);

    // --- Campaign records -----------------------------------------------------------------------
    // The player's serial clear record of the event, or null (an empty id gives null).
    ServerPlayerEventSerialClearCountEntity* getSerialClearInfo(const std::string& eventId);
    // The event's reward rows of the sub id whose box and needed points both equal the count.
    std::vector<const EventRewardMast*> getCampaignRewards(
        std::int32_t count, const std::string& eventId, std::int32_t eventSubId);
    // The open events' list whose campaign entry carries the record's count and bonus status.
    std::vector<ServerEventData> makeEventDataListWithCampaign(
        const ServerEventDetail& campaign, const ServerPlayerEventSerialClearCountEntity& record);
    // The last open event detail of kind 24 (the continue-item campaign), or none: open from its
    // start until graceMs after its end.
    std::unique_ptr<ServerEventDetail> getOpenContinueCampaign(std::int64_t graceMs);
    bool hasCampaignStagePlaySeq();
    // The cached play sequence, or -1 when none.
    std::int64_t getCampaignStagePlaySeq();
    void setCampaignStagePlaySeq(std::int64_t playSeq);
    void clearCampaignStagePlaySeq();

    // --- Points and rewards ------------------------------------------------------------------
    ServerPlayerEventPointEntity* findEventPoint(const std::string& eventId, std::int32_t eventSubId);
    // Adds (kinds 2 and 4, capped at 999), sets (kind 3) or creates the detail's point record; a
    // change that would make the points negative changes nothing. Null when nothing applies.
    ServerPlayerEventPointEntity* addEventPoint(
        const std::string& eventId, std::int32_t eventSubId, std::int32_t delta);
    // The extended-grace event list; the points are added when the detail is listed and its event's
    // term (plus a day's grace) holds, and the listed entry then carries the new points.
    std::vector<ServerEventData> addEventPointIfListed(
        const std::string& eventId, std::int32_t eventSubId, std::int32_t delta);
    // Grants the requested (rewardBoxId, index) rewards the detail's points allow; rewards the
    // player already received are skipped. None when the receipt is refused as a whole.
    std::optional<ServerEventRewardResult> giveEventRewards(const std::string& eventId, std::int32_t eventSubId,
        const std::vector<std::pair<std::int32_t, std::int32_t>>& requested, std::vector<std::int32_t>& newQuros);

    // --- Open tests --------------------------------------------------------------------------
    bool isEventOpen(
        const std::string& eventId, std::int64_t leadMs, std::int64_t graceMs, const EventStageMast* stage = nullptr);
    bool isEventTermOpen(
        const std::string& eventId, std::int64_t leadMs, std::int64_t graceMs, const EventStageMast* stage = nullptr);
    static bool isEventDetailOpen(
        const EventMast* event, const EventDetailMast* detail, std::int64_t nowMs, bool withGrace);

    // --- Maps, stages and missions ------------------------------------------------------------
    std::vector<ServerEventDetail> getOpenMapEvents();
    void writeEventStageList(
        rapidjson::Document& doc, const std::vector<ServerEventDetail>& events, rapidjson::Value& out);
    void writeEventAreaMissionList(rapidjson::Document& doc, const std::vector<ServerEventDetail>& events,
        const std::vector<std::int32_t>& justAchieved, rapidjson::Value& out);
    void writeEventAllAreaMissionList(
        rapidjson::Document& doc, const std::vector<std::int32_t>& justAchieved, rapidjson::Value& out);
    std::vector<std::int32_t> getOpenAllAreaMissionGroups(std::int64_t graceMs);
    const EventAreaOpenMast* findOpenEventArea(std::int32_t eventStageId, std::int64_t nowMs);
    std::int32_t getNextEventStageId(std::int32_t eventStageId);
    bool areOpenMapEventStagesCleared();

protected:
    InsideServer* _server;
};

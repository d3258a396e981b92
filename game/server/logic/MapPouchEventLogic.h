// Map pouch events: pouches placed on normal and dinner map stages. Clearing the stage before a
// pouch hands out its rewards into the gift box. Pouch rows come from the save file only.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <vector>

class InsideServer;
class EventMapPouchMast;
class EventMapPouchPositionMast;
class EventMapPouchRewardMast;
class ServerPlayerEventMapPouchEntity;
class ServerPlayerEventDinnerMapPouchEntity;
struct MapPouchPlayStartCache;

class MapPouchEventLogic {
public:
    static constexpr std::int32_t kNormalMaps = 1;
    static constexpr std::int32_t kDinnerMaps = 2;
    // Events are shown this long before they start.
    static constexpr std::int64_t kShowAheadMs = 172800000;
    static constexpr std::int32_t kRewardGiftType = 7;

    explicit MapPouchEventLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~MapPouchEventLogic() = default;
    MapPouchEventLogic(const MapPouchEventLogic&) = delete;
    MapPouchEventLogic& operator=(const MapPouchEventLogic&) = delete;

    // --- Events ----------------------------------------------------------------------------------
    // Every event row, ascending by sequence.
    std::vector<const EventMapPouchMast*> getAllMapPouchEvents();
    // The events the client is shown at nowMs (from 48 hours ahead until the limit passes).
    std::vector<const EventMapPouchMast*> getOpenMapPouchEvents(std::int64_t nowMs);
    std::vector<const EventMapPouchMast*> getOpenDinnerMapPouchEvents(std::int64_t nowMs);
    // The first running event of the normal / dinner maps, or null.
    const EventMapPouchMast* findCurrentMapPouchEvent(std::int64_t nowMs);
    const EventMapPouchMast* findCurrentDinnerMapPouchEvent(std::int64_t nowMs);
    // True when some event lies strictly between its start and its (unextended) end.
    bool isMapPouchEventRunning(std::int64_t nowMs);
    const EventMapPouchMast* findMapPouchEvent(std::int64_t mapPouchEventSeq);
    // The end of the event's running time: its end plus its limit hours.
    static std::int64_t getLimitDate(const EventMapPouchMast& event);

    // --- Positions and rewards -----------------------------------------------------------------
    std::vector<const EventMapPouchPositionMast*> getPouchPositions(const EventMapPouchMast& event);
    std::vector<const EventMapPouchPositionMast*> getPouchPositionsOfMap(
        std::int32_t mapId, const EventMapPouchMast& event);
    std::vector<EventMapPouchRewardMast> getPouchRewards(std::int32_t rewardId);

    // --- The player's pouches ------------------------------------------------------------------
    // The unreceived pouch that clearing stageId opens (it lies on stageId + 1), when the player
    // has any pouch of the event; the open variants also need the pouch's limit ahead.
    ServerPlayerEventMapPouchEntity* findOpenPouch(std::int32_t stageId, std::int64_t mapPouchEventSeq);
    ServerPlayerEventMapPouchEntity* findPouch(std::int32_t stageId, std::int64_t mapPouchEventSeq);
    ServerPlayerEventDinnerMapPouchEntity* findOpenDinnerPouch(std::int32_t stageId, std::int64_t mapPouchEventSeq);
    ServerPlayerEventDinnerMapPouchEntity* findDinnerPouch(std::int32_t stageId, std::int64_t mapPouchEventSeq);

    // Sends the pouch's rewards to the gift box and marks it received. The answer's
    // "mapPouchEventInfoList": empty without a pouch or without reward rows (the pouch then stays
    // unreceived), else one entry with the stage, the event and the rewards listed.
    rapidjson::Value receivePouchRewards(rapidjson::Document& doc, ServerPlayerEventMapPouchEntity* pouch);
    rapidjson::Value receiveDinnerPouchRewards(rapidjson::Document& doc, ServerPlayerEventDinnerMapPouchEntity* pouch);

    // --- Play start cache ------------------------------------------------------------------------
    MapPouchPlayStartCache* getMapPouchPlayStartCache();
    void clearMapPouchPlayStartCache();

protected:
    std::vector<const EventMapPouchMast*> getShownEvents(std::int64_t nowMs, std::int32_t targetMapType);
    const EventMapPouchMast* findRunningEvent(std::int64_t nowMs, std::int32_t targetMapType);
    rapidjson::Value receiveRewards(rapidjson::Document& doc, std::int32_t stageId, std::int64_t mapPouchEventSeq,
        std::int32_t rewardId, std::int16_t& isReceived);

    InsideServer* _server;
};

// Character activity: activity tickets and their exchange for the commodities of a lineup.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>

class InsideServer;
class QuroActivityMast;
class ServerPlayerQuroActivityTicketEntity;

class ActivityLogic {
public:
    // The one activity of this edition.
    static constexpr std::int32_t kActivityId = 999999;
    // The activity's end: the request time plus ten years.
    static constexpr std::int64_t kExpirySpanSeconds = 315360000;

    explicit ActivityLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~ActivityLogic() = default;
    ActivityLogic(const ActivityLogic&) = delete;
    ActivityLogic& operator=(const ActivityLogic&) = delete;

    // Adds to the first ticket record of the activity; a count of 0 or less adds nothing.
    void addActivityTickets(std::int32_t count);
    void writeActivityLineup(rapidjson::Document& doc, std::int32_t activityId, rapidjson::Value& out);
    void grantActivityReward(const QuroActivityMast& row, std::int32_t count);
    // In milliseconds, like every time in an answer.
    static std::int64_t getActivityExpireDate(std::int64_t nowSeconds);
    std::int64_t countGifts(std::int32_t commodityId, std::int32_t mapId);

protected:
    InsideServer* _server;
};

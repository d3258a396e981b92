// Events: the calendar, the answers' event list, the campaign, open tests, maps and missions.
#include "game/server/logic/EventLogic.h"

#include "game/json/CheckedJson.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/ProfilePictureLogic.h"
#include "game/server/logic/TitleLogic.h"

#include <rapidjson/document.h>

#include <ctime>

using namespace serverlogic;

namespace {

// The local time today at hour:minute:second, in seconds.
std::int64_t localTimeOfDay(std::int64_t nowSeconds, int hour, int minute, int second, int& weekday)
{
    // Works in the server's local time zone. The weekday is that of nowSeconds and comes back
    // through the last parameter.
    std::time_t time = static_cast<std::time_t>(nowSeconds);
    std::tm fields {};
    localtime_r(&time, &fields);
    weekday = fields.tm_wday;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // -1 lets mktime find out whether summer time applies at the new hour. The flag that
    // localtime_r filled in belongs to the current hour, which may differ.
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields));
}

// Event types whose list entry carries the player's points, the rewards already received and the
// extra info. Other types keep the defaults of ServerEventData for these.
bool isPointEvent(std::int32_t type)
{
    switch (type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10:
    case 32:
    case 33:
        return true;
    default:
        return false;
    }
}

// The first detail row of the event with this sub id, or null when the event has no rows or none
// matches. The row stays owned by the master data.
const EventDetailMast* findDetail(const ServerMasterDataManager& master, const std::string& eventId, std::int32_t subId)
{
    const MastList<EventDetailMast>* details = master.getEventDetailMast(eventId);
    if (!details)
        return nullptr;
    for (const auto& detail : *details)
        if (detail->eventSubId == subId)
            return detail.get();
    return nullptr;
}

// Decimal digits with an optional sign; anything else in the text counts 0.
std::int64_t parseWhole(const std::string& text)
{
    // Leading spaces are skipped, then one sign is taken. Reading stops at the first other
    // character, so "3d" gives 3 and "x3" gives 0.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The limit is tested after each digit, so value cannot overflow however long the text is.
        // It also keeps the milliseconds that shiftStartByTermCondition computes from it well
        // within 64 bits.
        if (value > 1'000'000'000)
            return 0;
    }
    return negative ? -value : value;
}

} // namespace

// --- Calendar ------------------------------------------------------------------------------------

std::vector<ServerEventDetail> EventLogic::getOpenEventDetails(std::int64_t leadMs, std::int64_t graceMs)
{
    // Makes one entry per detail row of each event in its window, so an event with three sub ids
    // gives three entries. All times are in milliseconds. An event without detail rows gives none.
    const ServerMasterDataManager& master = _server->getMasterData();
    const std::int64_t now = nowMs(*_server);
    std::vector<ServerEventDetail> details;
    for (const auto& [eventId, event] : master.getTables().eventMasts) {
        // Both ends are inclusive. The lead opens the window early and the grace closes it late: a
        // lead of 3600000 lists an event from one hour before its start.
        if (!(event->startDate <= now + leadMs && now <= event->endDate + graceMs))
            continue;
        const MastList<EventDetailMast>* rows = master.getEventDetailMast(eventId);
        if (!rows)
            continue;
        for (const auto& row : *rows) {
            // The fields not assigned below, such as reOpenFlag and aggregateTime, keep the values
            // that ServerEventDetail starts with.
            ServerEventDetail detail;
            detail.eventId = event->eventId;
            detail.eventName = event->eventName;
            detail.startDate = event->startDate;
            detail.endDate = event->endDate;
            detail.eventSubId = row->eventSubId;
            detail.subName = row->subName;
            detail.type = row->type;
            detail.eventButtonFlag = event->eventButtonFlag;
            detail.termCondition = row->termCondition;
            detail.dispOrder = event->dispOrder;
            // The shift comes after the window test, so a type 9 entry can be listed with a start
            // that is still ahead. A caller that needs it to have begun must test startDate again,
            // as getOpenAllAreaMissionGroups does.
            if (row->type == 9 && !row->termCondition.empty())
                detail.startDate = shiftStartByTermCondition(row->termCondition, detail.startDate);
            details.push_back(std::move(detail));
        }
    }
    return details;
}

// Reads the condition as days, then hours. "[2,6]" becomes "2,6", which is 2 * 24 + 6 = 54 hours,
// so the start moves 194400000 ms later. Without a comma the hours are 0, and values after the
// second are ignored.
std::int64_t EventLogic::shiftStartByTermCondition(const std::string& termCondition, std::int64_t startDate)
{
    std::string text;
    for (char c : termCondition)
        if (c != '[' && c != ']')
            text += c;
    if (text.empty())
        return startDate;
    const std::size_t comma = text.find(',');
    // When there is no comma, npos as the length takes the whole text.
    const std::int64_t days = parseWhole(text.substr(0, comma));
    std::int64_t hours = 0;
    if (comma != std::string::npos) {
        const std::string rest = text.substr(comma + 1);
        hours = parseWhole(rest.substr(0, rest.find(',')));
    }
    return startDate + (days * 24 + hours) * 3600000;
}

// Joins the calendar with the player's records. The calendar entries come first and the campaign,
// when it runs, is appended last.
std::vector<ServerEventData> EventLogic::makeEventDataList(bool extendedGrace)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    std::vector<ServerEventData> list;
    // Events are listed from one hour before the start until 24 hours after the end, or 24 hours
    // and 10 minutes with extendedGrace.
    for (const ServerEventDetail& detail : getOpenEventDetails(3600000, extendedGrace ? 87000000 : 86400000)) {
        // The campaign's dates come from the weekday and not from the calendar, so a calendar row
        // under its id is skipped here. Without this the campaign would appear twice on its days.
        if (detail.eventId == kCampaignEventId)
            continue;
        ServerEventData data;
        data.eventId = detail.eventId;
        data.eventSubId = detail.eventSubId;
        data.type = detail.type;
        data.reOpenFlag = detail.reOpenFlag;
        data.eventButtonFlag = detail.eventButtonFlag;
        data.startDate = detail.startDate;
        data.endDate = detail.endDate;
        data.dispOrder = detail.dispOrder;
        data.aggregateTime = detail.aggregateTime;
        if (isPointEvent(detail.type)) {
            // A player without a record for this event and sub id keeps the default points of
            // ServerEventData. The rewards already received are gathered either way.
            if (const auto* point = findFirst(database.playerEventPointList, [&](const auto& row) {
                    return row.eventId == detail.eventId && row.eventSubId == detail.eventSubId;
                })) {
                data.point = point->point;
                data.maxPoint = point->maxPoint;
            }
            for (const auto& reward : database.playerEventPointGetRewardList)
                if (reward->eventId == detail.eventId && reward->eventSubId == detail.eventSubId)
                    data.alreadyGetRewardList.emplace_back(reward->rewardBoxId, reward->index);
            data.extInfoList = detail.extInfoSource;
        }
        list.push_back(std::move(data));
    }
    // Null from Monday to Thursday, and then the list holds no campaign entry.
    if (std::unique_ptr<ServerEventDetail> campaign = getEasyClearCampaign()) {
        ServerEventData data;
        data.eventId = kCampaignEventId;
        data.eventSubId = campaign->eventSubId;
        data.type = campaign->type;
        data.reOpenFlag = campaign->reOpenFlag;
        data.eventButtonFlag = campaign->eventButtonFlag;
        data.startDate = campaign->startDate;
        data.endDate = campaign->endDate;
        data.dispOrder = campaign->dispOrder;
        data.aggregateTime = campaign->aggregateTime;
        data.maxPoint = 99;
        const auto* record = findFirst(
            database.playerEventSerialClearCountList, [](const auto& row) { return row.eventId == kCampaignEventId; });
        // The record counts only when it was made for this same run, which its stored start date
        // tells. A record of an earlier weekend is treated like a missing one.
        if (record && static_cast<std::int64_t>(record->serialEventStartDate) == campaign->startDate) {
            data.point = record->serialClearCount;
            data.extInfoList.emplace_back(record->continueBonusStatus, record->preSerialClearCount);
        } else {
            // -1 marks that there is no clear count for this run yet, as opposed to a record whose
            // count is 0.
            data.point = -1;
            data.extInfoList.emplace_back(1, 0);
        }
        list.push_back(std::move(data));
    }
    return list;
}

// The list with the plain 24 hour grace. The paths that add points or report the campaign use the
// longer one.
std::vector<ServerEventData> EventLogic::getEventDataList()
{
    return makeEventDataList(false);
}

// Replaces whatever out held with an array, keeping the order of the list. The nested values are
// moved into their parents, as rapidjson does on AddMember and PushBack.
void EventLogic::writeEventData(
    rapidjson::Document& doc, const std::vector<ServerEventData>& list, rapidjson::Value& out)
{
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    for (const ServerEventData& data : list) {
        rapidjson::Value entry(rapidjson::kObjectType);
        // The id is copied into the document's allocator, so the answer does not depend on the
        // list staying alive.
        entry.AddMember("eventId", rapidjson::Value(data.eventId.c_str(), allocator), allocator);
        entry.AddMember("eventSubId", data.eventSubId, allocator);
        entry.AddMember("type", data.type, allocator);
        entry.AddMember("reOpenFlag", data.reOpenFlag, allocator);
        entry.AddMember("eventButtonFlag", data.eventButtonFlag, allocator);
        entry.AddMember("startDate", data.startDate, allocator);
        entry.AddMember("endDate", data.endDate, allocator);
        entry.AddMember("dispOrder", data.dispOrder, allocator);
        entry.AddMember("aggregateTime", data.aggregateTime, allocator);
        entry.AddMember("point", data.point, allocator);
        entry.AddMember("maxPoint", data.maxPoint, allocator);
        rapidjson::Value rewards(rapidjson::kArrayType);
        for (const auto& [boxId, index] : data.alreadyGetRewardList) {
            rapidjson::Value reward(rapidjson::kObjectType);
            reward.AddMember("rewardBoxId", boxId, allocator);
            reward.AddMember("index", index, allocator);
            rewards.PushBack(reward, allocator);
        }
        entry.AddMember("alreadyGetRewardList", rewards, allocator);
        entry.AddMember("fesRankingRewardNoticeFlag", data.fesRankingRewardNoticeFlag, allocator);
        rapidjson::Value extInfo(rapidjson::kArrayType);
        // The member names fit the calendar events. For the campaign the same pair carries
        // continueBonusStatus under "eventStageId" and preSerialClearCount under "value".
        for (const auto& [stageId, value] : data.extInfoList) {
            rapidjson::Value info(rapidjson::kObjectType);
            info.AddMember("eventStageId", stageId, allocator);
            info.AddMember("value", value, allocator);
            extInfo.PushBack(info, allocator);
        }
        entry.AddMember("extInfoList", extInfo, allocator);
        out.PushBack(entry, allocator);
    }
}

void EventLogic::filterEventList(rapidjson::Document& doc)
{
    // Filtered in place: the list keeps its place among the answer's members.
    auto member = doc.FindMember("eventList");
    // An answer without an event list, or with something other than an array there, is left as it
    // is.
    if (member == doc.MemberEnd() || !member->value.IsArray())
        return;
    rapidjson::Value& list = member->value;
    const ServerMasterDataManager& master = _server->getMasterData();
    const std::int64_t now = nowMs(*_server);
    // Erase moves the later elements down and returns the position after the removed one, so the
    // loop steps forward only for a kept element. The end is read anew each round because the
    // array shrinks.
    for (auto element = list.Begin(); element != list.End();) {
        const std::string eventId = checkedjson::getString(*element, "eventId");
        const EventDetailMast* detail = findDetail(master, eventId, checkedjson::getInt(*element, "eventSubId"));
        bool keep = true;
        // Only type 24 is held to its exact dates, both ends included. This drops entries that the
        // lead hour or the grace let into the list. Other types, and entries with no matching
        // detail row, stay.
        if (detail && detail->type == 24) {
            const std::int64_t start = checkedjson::getInt64(*element, "startDate");
            const std::int64_t end = checkedjson::getInt64(*element, "endDate");
            keep = start <= now && now <= end;
        }
        element = keep ? element + 1 : list.Erase(element);
    }
}

// Builds the campaign from the clock alone: it runs from Friday 00:00:00 to Sunday 23:59:59 local
// time and needs no calendar row. Null on the other days.
std::unique_ptr<ServerEventDetail> EventLogic::getEasyClearCampaign()
{
    int weekday = 0;
    const std::int64_t midnight = localTimeOfDay(_server->getNow(), 0, 0, 0, weekday);
    const std::int64_t lastSecond = localTimeOfDay(_server->getNow(), 23, 59, 59, weekday);
    // Friday 5, Saturday 6, Sunday 0: days back to the Friday and on to the Sunday.
    int back = 0;
    int ahead = 0;
    switch (weekday) {
    case 5:
        ahead = 2;
        break;
    case 6:
        back = 1;
        ahead = 1;
        break;
    case 0:
        back = 2;
        break;
    default:
        return nullptr;
    }
    auto campaign = std::make_unique<ServerEventDetail>();
    campaign->eventId = kCampaignEventId;
    campaign->eventName = "らくらくクリアキャンペーン";
    campaign->eventSubId = 1;
    campaign->type = 21;
    // The clock works in seconds and event dates in milliseconds, hence the factor 1000. On a
    // Saturday back is 1 and ahead is 1, so one day is taken from today's midnight and one added
    // to today's last second.
    campaign->startDate = (midnight - back * 86400LL) * 1000;
    campaign->endDate = (lastSecond + ahead * 86400LL) * 1000;
    return campaign;
}

// --- Open tests ------------------------------------------------------------------------------------

bool EventLogic::isEventTermOpen(
    const std::string& eventId, std::int64_t leadMs, std::int64_t graceMs, const EventStageMast* stage)
{
    // Tests the dates alone, with both ends inclusive. An unknown event is closed.
    const EventMast* event = _server->getMasterData().getEventMast(eventId);
    if (!event)
        return false;
    std::int64_t start = event->startDate;
    // A stage can open later than its event, while the end stays the event's. A delay of 1 day and
    // 12 hours moves the start by 86400000 + 43200000 = 129600000 ms. With no stage the event's
    // own start counts.
    if (stage)
        start += static_cast<std::int64_t>(stage->openDelayDay) * 86400000
            + static_cast<std::int64_t>(stage->openDelayHour) * 3600000;
    const std::int64_t now = nowMs(*_server);
    return start <= now + leadMs && now <= event->endDate + graceMs;
}

// The date test plus the player's progress. Use isEventTermOpen where progress must not matter, as
// addEventPointIfListed does.
bool EventLogic::isEventOpen(
    const std::string& eventId, std::int64_t leadMs, std::int64_t graceMs, const EventStageMast* stage)
{
    const ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    // Events stay closed until the player has unlocked normal map 2, and also while there is no
    // player record.
    if (!player || player->lastUnlockedNormalMapId < 2)
        return false;
    return isEventTermOpen(eventId, leadMs, graceMs, stage);
}

// Differs from isEventTermOpen in three ways: the moment comes from the caller, both ends are
// exclusive, and a detail of type 1 is refused whatever the dates say. The grace is 24 hours and
// 10 minutes.
bool EventLogic::isEventDetailOpen(
    const EventMast* event, const EventDetailMast* detail, std::int64_t nowMs, bool withGrace)
{
    if (!event || !detail)
        return false;
    return event->startDate < nowMs && nowMs < event->endDate + (withGrace ? 87000000 : 0) && detail->type != 1;
}

// --- Maps, stages and missions -------------------------------------------------------------------

std::vector<ServerEventDetail> EventLogic::getOpenMapEvents()
{
    // Keeps the type 1 details, with the same one hour lead and 24 hour grace as the plain event
    // list.
    std::vector<ServerEventDetail> open = getOpenEventDetails(3600000, 86400000);
    std::erase_if(open, [](const ServerEventDetail& detail) { return detail.type != 1; });
    return open;
}

namespace {

// Calls visit(area row) for each area row of the events' details with the detail's sub id.
template <class Visit>
void forEachOpenArea(const ServerMasterDataManager& master, const std::vector<ServerEventDetail>& events, Visit visit)
{
    // Areas come in the order of the details, then of each event's area rows. The visitor cannot
    // end the walk, so one that is done early has to return at once on later calls, as
    // areOpenMapEventStagesCleared does.
    for (const ServerEventDetail& detail : events) {
        const MastList<EventAreaOpenMast>* areas = master.getEventAreaOpenMast(detail.eventId);
        if (!areas)
            continue;
        for (const auto& area : *areas)
            if (area->eventSubId == detail.eventSubId)
                visit(*area);
    }
}

} // namespace

// Lists the player's results for the stages of the given events' maps. The order is that of the
// master stage table within each area, not that of the player's records.
void EventLogic::writeEventStageList(
    rapidjson::Document& doc, const std::vector<ServerEventDetail>& events, rapidjson::Value& out)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    forEachOpenArea(master, events, [&](const EventAreaOpenMast& area) {
        for (const auto& [stageId, stage] : master.getTables().eventStageMasts) {
            if (stage->mapId != area.mapId)
                continue;
            // The record must match both the map and the stage id.
            const auto* record = findFirst(database.playerEventStageList, [&, stageId = stageId](const auto& row) {
                return row.mapId == area.mapId && row.eventStageId == stageId;
            });
            // A stage without a record is left out of the answer and not written with zeros.
            if (!record)
                continue;
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("eventStageId", record->eventStageId, allocator);
            entry.AddMember("score", record->score, allocator);
            entry.AddMember("star", record->star, allocator);
            entry.AddMember("continueCount", record->continueCount, allocator);
            out.PushBack(entry, allocator);
        }
    });
}

// The same walk as writeEventStageList, over the area missions. Missions the player has no
// progress record for are left out.
void EventLogic::writeEventAreaMissionList(rapidjson::Document& doc, const std::vector<ServerEventDetail>& events,
    const std::vector<std::int32_t>& justAchieved, rapidjson::Value& out)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    forEachOpenArea(master, events, [&](const EventAreaOpenMast& area) {
        for (const auto& [missionId, mission] : master.getTables().eventAreaMissionMasts) {
            if (mission->areaMapId != area.mapId)
                continue;
            const auto* record
                = findFirst(database.playerEventAreaMissionProgressList, [&, missionId = missionId](const auto& row) {
                      return row.mapId == area.mapId && row.eventAreaMissionId == missionId;
                  });
            if (!record)
                continue;
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("eventAreaMissionId", record->eventAreaMissionId, allocator);
            entry.AddMember("currentCount", record->currentCount, allocator);
            // The cast to int writes the flag as a JSON number.
            entry.AddMember("isReceivedReward", static_cast<int>(record->isReceivedReward), allocator);
            // justAchieved holds mission ids that the caller collected. It affects this mark alone
            // and not which missions are listed.
            entry.AddMember("isJustAchieved", containsId(justAchieved, missionId) ? 1 : 0, allocator);
            out.PushBack(entry, allocator);
        }
    });
}

// These missions belong to a group and not to a map, so the walk goes from the open groups
// straight to the player's records. No master mission row is read here.
void EventLogic::writeEventAllAreaMissionList(
    rapidjson::Document& doc, const std::vector<std::int32_t>& justAchieved, rapidjson::Value& out)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    // Groups stay listed for 24 hours after the event's end.
    for (std::int32_t group : getOpenAllAreaMissionGroups(86400000)) {
        for (const auto& record : database.playerEventAllAreaMissionProgressList) {
            if (record->eventAllAreaMissionGroup != group)
                continue;
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("eventAllAreaMissionId", record->eventAllAreaMissionId, allocator);
            entry.AddMember("currentCount", record->currentCount, allocator);
            entry.AddMember("isReceivedReward", static_cast<int>(record->isReceivedReward), allocator);
            entry.AddMember(
                "isJustAchieved", containsId(justAchieved, record->eventAllAreaMissionId) ? 1 : 0, allocator);
            out.PushBack(entry, allocator);
        }
    }
}

// Collects the mission groups of the open details of types 6, 9 and 15. A group is added once per
// matching row, so the result can hold the same group more than once.
std::vector<std::int32_t> EventLogic::getOpenAllAreaMissionGroups(std::int64_t graceMs)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const std::int64_t now = nowMs(*_server);
    std::vector<std::int32_t> groups;
    for (const ServerEventDetail& detail : getOpenEventDetails(0, graceMs)) {
        // The start is tested again because a type 9 start may have been moved after the window
        // test. With the condition "[2,0]" its groups stay out until two days after the event's
        // start.
        if ((detail.type != 6 && detail.type != 9 && detail.type != 15) || !(detail.startDate < now))
            continue;
        const MastList<EventAllAreaMissionGroupOpenMast>* rows
            = master.getEventAllAreaMissionGroupOpenMast(detail.eventId);
        if (!rows)
            continue;
        for (const auto& row : *rows)
            if (row->eventSubId == detail.eventSubId)
                groups.push_back(row->eventAllAreaMissionGroup);
    }
    return groups;
}

// Goes from the stage to its map, then looks through the areas of every event for that map. The
// first area whose event and detail are open is returned, and it stays owned by the master data.
const EventAreaOpenMast* EventLogic::findOpenEventArea(std::int32_t eventStageId, std::int64_t nowMs)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const EventStageMast* stage = master.getEventStageMast(eventStageId);
    if (!stage)
        return nullptr;
    for (const auto& [eventId, areas] : master.getTables().eventAreaOpenMasts) {
        for (const auto& area : areas) {
            if (area->mapId != stage->mapId)
                continue;
            // An area row whose event or detail row is missing is passed over, so the search goes
            // on to the next area.
            const EventMast* event = master.getEventMast(eventId);
            const EventDetailMast* detail = findDetail(master, eventId, area->eventSubId);
            if (event && detail && isEventDetailOpen(event, detail, nowMs, true))
                return area.get();
        }
    }
    return nullptr;
}

// -1 means that the stage is unknown, and the stage's own id means that no later one follows in
// its map. With stages 11, 12 and 15 in a map, 12 gives 15 and 15 gives 15.
std::int32_t EventLogic::getNextEventStageId(std::int32_t eventStageId)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const EventStageMast* stage = master.getEventStageMast(eventStageId);
    if (!stage)
        return -1;
    // The first match is returned, so getting the nearest id relies on the table being walked in
    // rising id order.
    for (const auto& [stageId, row] : master.getTables().eventStageMasts)
        if (stageId > eventStageId && row->mapId == stage->mapId)
            return stageId;
    return eventStageId;
}

// True when every stage of the open type 1 events' maps has a record with at least one star. With
// no such event open nothing can fail the test, so the result is true as well.
bool EventLogic::areOpenMapEventStagesCleared()
{
    const ServerMasterDataManager& master = _server->getMasterData();
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // No lead and no grace here: an event that is merely listed early, or that has ended, does not
    // count.
    std::vector<ServerEventDetail> open = getOpenEventDetails(0, 0);
    std::erase_if(open, [](const ServerEventDetail& detail) { return detail.type != 1; });
    bool cleared = true;
    forEachOpenArea(master, open, [&](const EventAreaOpenMast& area) {
        // Once one stage has failed, the remaining areas are skipped without a search.
        if (!cleared)
            return;
        for (const auto& [stageId, stage] : master.getTables().eventStageMasts) {
            if (stage->mapId != area.mapId)
                continue;
            const auto* record = findFirst(database.playerEventStageList, [&, stageId = stageId](const auto& row) {
                return row.eventStageId == stageId && row.mapId == area.mapId;
            });
            if (!record || record->star <= 0) {
                cleared = false;
                return;
            }
        }
    });
    return cleared;
}

// --- Campaign records ----------------------------------------------------------------------------

ServerPlayerEventSerialClearCountEntity* EventLogic::getSerialClearInfo(const std::string& eventId)
{
    // An empty id never matches a record, even if one with an empty event id were stored.
    if (eventId.empty())
        return nullptr;
    return findFirst(_server->getPlayerDatabase().playerEventSerialClearCountList,
        [&](const auto& row) { return row.eventId == eventId; });
}

// Picks the rewards for reaching exactly this clear count, not those of lower counts: a count of 3
// takes the rows whose box id and needed points are both 3. The pointers refer to rows owned by
// the master data.
std::vector<const EventRewardMast*> EventLogic::getCampaignRewards(
    std::int32_t count, const std::string& eventId, std::int32_t eventSubId)
{
    std::vector<const EventRewardMast*> rewards;
    const ServerMasterDataManager& master = _server->getMasterData();
    // The campaign's dates need no calendar row, but its rewards do: without the event and its
    // detail row the result is empty.
    if (!master.getEventMast(eventId) || !findDetail(master, eventId, eventSubId))
        return rewards;
    if (const auto* rows = master.getEventRewardMast(eventId))
        for (const auto& row : *rows)
            if (row->eventSubId == eventSubId && row->rewardBoxId == count && row->needPoint == count)
                rewards.push_back(row.get());
    return rewards;
}

// The event list with the campaign's entry taken from the caller's campaign and record. It does
// not compare the record's start date as makeEventDataList does, so the caller must pass the
// record of this run.
std::vector<ServerEventData> EventLogic::makeEventDataListWithCampaign(
    const ServerEventDetail& campaign, const ServerPlayerEventSerialClearCountEntity& record)
{
    std::vector<ServerEventData> list = makeEventDataList(true);
    auto entry = std::find_if(
        list.begin(), list.end(), [&](const ServerEventData& data) { return data.eventId == record.eventId; });
    if (entry == list.end()) {
        // Growing the vector can move its elements and makes the old iterator invalid, so entry is
        // taken again from the new end.
        list.emplace_back();
        entry = list.end() - 1;
    }
    // An existing entry is overwritten in place and keeps its position, dispOrder and
    // aggregateTime. An appended one has the defaults of ServerEventData for those two.
    entry->eventId = campaign.eventId;
    entry->eventSubId = campaign.eventSubId;
    entry->startDate = campaign.startDate;
    entry->endDate = campaign.endDate;
    entry->type = campaign.type;
    entry->reOpenFlag = campaign.reOpenFlag;
    entry->eventButtonFlag = campaign.eventButtonFlag;
    entry->point = record.serialClearCount;
    // Replaces the extra info with a single pair, so the pair that makeEventDataList may have put
    // there is not doubled.
    entry->extInfoList.assign(1, { record.continueBonusStatus, record.preSerialClearCount });
    entry->maxPoint = 99;
    return list;
}

bool EventLogic::hasCampaignStagePlaySeq()
{
    // A new player's first play has sequence 0; -1 is the only "none".
    return _server->getPlayerDatabase().playerEventSerialClearStagePlayStatusCache >= 0;
}

// Gives -1 for any negative stored value, so callers can test for that one number.
std::int64_t EventLogic::getCampaignStagePlaySeq()
{
    return hasCampaignStagePlaySeq() ? _server->getPlayerDatabase().playerEventSerialClearStagePlayStatusCache : -1;
}

// Remembers the play until clearCampaignStagePlaySeq resets it. A later call overwrites the
// earlier play, as one value is kept.
void EventLogic::setCampaignStagePlaySeq(std::int64_t playSeq)
{
    _server->getPlayerDatabase().playerEventSerialClearStagePlayStatusCache = playSeq;
}

// -1 and not 0, because 0 is a real play sequence.
void EventLogic::clearCampaignStagePlaySeq()
{
    _server->getPlayerDatabase().playerEventSerialClearStagePlayStatusCache = -1;
}

// Looks for an open detail of type 24. There is no lead, so it counts from its start date. The
// loop does not stop at a match, so the last one in calendar order wins, and the result is null
// when there is none.
std::unique_ptr<ServerEventDetail> EventLogic::getOpenContinueCampaign(std::int64_t graceMs)
{
    std::unique_ptr<ServerEventDetail> found;
    for (ServerEventDetail& detail : getOpenEventDetails(0, graceMs))
        if (detail.type == 24)
            found = std::make_unique<ServerEventDetail>(std::move(detail));
    return found;
}

// --- Points and rewards ----------------------------------------------------------------------------

namespace {

// Upper limit of the points that addEventPoint reaches by adding to an existing record of type 2
// or 4.
constexpr std::int32_t kPointCap = 999;

// Event types whose rewards need no point record. Their items and quros go to the gift box and are
// not credited directly.
bool isGiftOnlyKind(std::int32_t type)
{
    return type == 8 || type == 32 || type == 33;
}

// Ids that giveEventRewards can credit to the player through addCommodityByType. For the gift-only
// kinds the same ids are sent as gifts.
bool isDirectCommodity(std::int32_t commodityId)
{
    switch (commodityId) {
    case 101:
    case 110:
    case 111:
    case 503:
    case 511:
    case 512:
    case 2101:
        return true;
    default:
        return (commodityId >= 301 && commodityId <= 304) || (commodityId >= 401 && commodityId <= 403);
    }
}

} // namespace

// The player's record for the event and sub id, or null. Points are kept per sub id, so both must
// match.
ServerPlayerEventPointEntity* EventLogic::findEventPoint(const std::string& eventId, std::int32_t eventSubId)
{
    return findFirst(_server->getPlayerDatabase().playerEventPointList,
        [&](const auto& row) { return row.eventId == eventId && row.eventSubId == eventSubId; });
}

// How delta is used depends on the detail's type: type 3 takes it as the new value, types 2 and 4
// add it. Returns the player's record, or null when the event or detail is unknown or an existing
// record has another type.
ServerPlayerEventPointEntity* EventLogic::addEventPoint(
    const std::string& eventId, std::int32_t eventSubId, std::int32_t delta)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    if (!master.getEventMast(eventId))
        return nullptr;
    ServerPlayerEventPointEntity* record = findEventPoint(eventId, eventSubId);
    const EventDetailMast* detail = findDetail(master, eventId, eventSubId);
    if (!detail)
        return nullptr;
    if (record) {
        if (detail->type == 3) {
            // A negative value is ignored and the old point stays.
            if (delta >= 0)
                record->point = delta;
        } else if (detail->type == 2 || detail->type == 4) {
            // The sum is made in 64 bits so that it cannot overflow before the cap. 990 + 20 =
            // 1010 is stored as 999. A sum below zero changes nothing: 5 - 8 leaves the point at
            // 5.
            const std::int64_t sum = static_cast<std::int64_t>(record->point) + delta;
            if (sum >= 0)
                record->point = static_cast<std::int32_t>(std::min<std::int64_t>(sum, kPointCap));
        } else {
            return nullptr;
        }
        // maxPoint only rises. A lower type 3 result or points spent in type 4 reduce point but
        // not the best value.
        record->maxPoint = std::max(record->maxPoint, record->point);
        return record;
    }
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    auto made = std::make_unique<ServerPlayerEventPointEntity>();
    made->playerId = playerRecordId(database);
    made->eventId = eventId;
    made->eventSubId = eventSubId;
    // The first record starts with delta as both the current and the best value.
    made->point = delta;
    made->maxPoint = delta;
    // The plain pointer is taken before the move. It stays valid because the list's unique_ptr
    // then owns the same object, even when the list grows.
    record = made.get();
    database.playerEventPointList.push_back(std::move(made));
    return record;
}

// Adds points and returns the event list that shows them. When the event is not listed or not
// running, the list comes back without a change to the points.
std::vector<ServerEventData> EventLogic::addEventPointIfListed(
    const std::string& eventId, std::int32_t eventSubId, std::int32_t delta)
{
    std::vector<ServerEventData> list = makeEventDataList(true);
    auto entry = std::find_if(list.begin(), list.end(),
        [&](const ServerEventData& data) { return data.eventId == eventId && data.eventSubId == eventSubId; });
    // The list already holds events that start within the next hour. The term test with a lead of
    // 0 keeps those from gaining points before they begin.
    if (entry != list.end() && isEventTermOpen(eventId, 0, 87000000)) {
        if (const ServerPlayerEventPointEntity* record = addEventPoint(eventId, eventSubId, delta)) {
            // The list was built before the points were added, so its entry has to be brought up
            // to date by hand.
            entry->point = record->point;
            entry->maxPoint = record->maxPoint;
        }
    }
    return list;
}

// Handles the requested pairs of box id and index in order. Each is looked up, checked against the
// rewards already received and the points, granted and then recorded. A pair that fails a step is
// skipped without stopping the rest. No value comes back when the event is closed or a needed
// point record is missing, while an empty result means that nothing could be granted.
std::optional<ServerEventRewardResult> EventLogic::giveEventRewards(const std::string& eventId, std::int32_t eventSubId,
    const std::vector<std::pair<std::int32_t, std::int32_t>>& requested, std::vector<std::int32_t>& newQuros)
{
    const ServerMasterDataManager& master = _server->getMasterData();
    const EventMast* event = master.getEventMast(eventId);
    const EventDetailMast* detail = event ? findDetail(master, eventId, eventSubId) : nullptr;
    if (!detail || !isEventDetailOpen(event, detail, nowMs(*_server), true))
        return std::nullopt;
    const bool giftOnly = isGiftOnlyKind(detail->type);
    ServerPlayerEventPointEntity* point = giftOnly ? nullptr : findEventPoint(eventId, eventSubId);
    if (!giftOnly && !point)
        return std::nullopt;

    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    PlayerLogic& players = _server->getPlayerLogic();
    const MastList<EventRewardMast>* rows = master.getEventRewardMast(eventId);
    ServerEventRewardResult result;
    result.pointRecord = point;
    bool giftAdded = false;
    // Points are deducted once after the loop, so the sum spent so far is kept here for the checks
    // in between.
    std::int64_t used = 0;
    for (const auto& target : requested) {
        const std::int32_t boxId = target.first;
        const std::int32_t index = target.second;
        const EventRewardMast* row = nullptr;
        if (rows)
            for (const auto& candidate : *rows)
                if (candidate->eventSubId == eventSubId && candidate->rewardBoxId == boxId
                    && candidate->index == index) {
                    row = candidate.get();
                    break;
                }
        if (!row)
            continue;
        // A reward is received once: the kinds without a point condition would pay it on every request.
        if (findFirst(database.playerEventPointGetRewardList, [&](const auto& record) {
                return record.eventId == eventId && record.eventSubId == eventSubId && record.rewardBoxId == boxId
                    && record.index == index;
            }))
            continue;
        bool allowed = false;
        // Type 2 compares the current points, type 3 the best value reached, and type 4 spends
        // points. The first three cases read point, which is not null there, since the lookup is
        // left out for types 8, 32 and 33 alone. Those are allowed in the default case, and other
        // types are refused.
        switch (detail->type) {
        case 2:
            allowed = point->point >= row->needPoint;
            break;
        case 3:
            allowed = point->maxPoint >= row->needPoint;
            break;
        case 4:
            // With 10 points and rewards that cost 6, 5 and 4, the first is allowed, the second
            // refused as 6 + 5 = 11, and the third allowed as 6 + 4 = 10. The test for a negative
            // cost keeps a row from lowering the sum.
            allowed = row->needPoint >= 0 && used + row->needPoint <= point->point;
            break;
        default:
            allowed = giftOnly;
            break;
        }
        if (!allowed)
            continue;

        // Type 33 gives 60. Type 32 gives 59 for box 0 and 7 for its other boxes, and every other
        // type gives 7.
        const std::int32_t giftType = detail->type == 33 ? 60 : (detail->type == 32 && boxId == 0 ? 59 : 7);
        // Each gift goes through here so that giftAdded is set and the badge is updated at the
        // end.
        auto gift = [&](std::int32_t quroId, std::int32_t mapId) {
            players.addGiftbox(row->commodityId, row->amount, giftType, quroId, mapId);
            giftAdded = true;
        };
        // Stays false for a commodity id that no branch handles and for a direct grant that
        // failed. Such a reward is neither recorded nor paid for, so it can be requested again.
        bool granted = false;
        const std::int32_t commodityId = row->commodityId;
        if (isDirectCommodity(commodityId)) {
            if (giftOnly) {
                gift(0, 0);
                granted = true;
            } else {
                const std::int32_t status = players.addCommodityByType(commodityId, row->amount, true);
                // An item refused because the player is at the limit goes to the gift box and
                // still counts as granted. Without this the player would have to ask for it again
                // later.
                if (status == PlayerLogic::kRefusedAtLimit)
                    gift(0, 0);
                granted = status == PlayerLogic::kReceived || status == PlayerLogic::kRefusedAtLimit;
            }
        } else if (commodityId == 621 || (commodityId >= 631 && commodityId <= 633)) {
            gift(0, 0);
            granted = true;
        } else if (commodityId == 801) {
            // The gift carries the quro's id. A direct grant counts only when it reports
            // kReceived, and newQuros is handed on to it.
            if (giftOnly) {
                gift(row->paramId, -1);
                granted = true;
            } else {
                granted = players.grantQuro(row->paramId, newQuros) == PlayerLogic::kReceived;
            }
        } else if (commodityId == 1501) {
            _server->getTitleLogic().grantTitle(row->paramId, giftType);
            granted = true;
        } else if (commodityId == 1502) {
            _server->getProfilePictureLogic().grantProfilePicture(row->paramId, giftType);
            granted = true;
        }
        if (!granted)
            continue;
        // The cost is added after the grant, so a reward that could not be given leaves the points
        // for the next ones.
        if (detail->type == 4)
            used += row->needPoint;
        result.granted.push_back(row);
        // This record is what the check for received rewards finds, both later in this loop and in
        // later requests. makeEventDataList also reads it for the list of rewards already
        // received.
        auto record = std::make_unique<ServerPlayerEventPointGetRewardEntity>();
        record->playerId = playerRecordId(database);
        record->eventId = eventId;
        record->eventSubId = eventSubId;
        record->rewardBoxId = boxId;
        record->index = index;
        database.playerEventPointGetRewardList.push_back(std::move(record));
    }
    result.usedPoint = clampToInt32(used);
    // The negative delta lowers point and leaves maxPoint as it is. The checks in the loop kept
    // used within the points, so the sum cannot fall below zero, where addEventPoint would ignore
    // it. result.pointRecord refers to the same record and so shows the points that are left.
    if (detail->type == 4 && used > 0)
        addEventPoint(eventId, eventSubId, -result.usedPoint);
    // One update after the loop covers all gifts sent through the gift lambda, however many there
    // were.
    if (giftAdded)
        _server->getPlayerBadgeLogic().updateGiftBadge();
    return result;
}

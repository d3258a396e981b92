/*
 * Puts a chosen event into the running server's master data, or a festival straight into the
 * client's own state. The first path copies the master document, swaps whole tables in the copy,
 * writes it out as JSON text and has the server load that text; for a craft event it then sets an
 * override in the client state as well. The second path leaves the server alone and adds rows and
 * entries to the client's EventInfo, so it needs a ClientState that already exists. Times on both
 * paths are in milliseconds.
 */
#include "tests/support/features/HeldEvent.h"

#include "engine/core/CCClock.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/master/EventFesDetailMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"

#include <memory>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace featureroad {

namespace {

constexpr int64_t kDayMs = 24LL * 3600 * 1000;
constexpr int32_t kCraftEventType = 18;

// Removing first matters: RapidJSON's AddMember does not look for an existing name, so a second
// member would be added and lookups would still find the old rows. A table not there yet is simply
// added. The rows are moved in, which leaves the caller's value null.
void replaceTable(rapidjson::Value& masterData, const char* name, rapidjson::Value& rows,
    rapidjson::Document::AllocatorType& allocator)
{
    masterData.RemoveMember(name);
    masterData.AddMember(rapidjson::Value(name, allocator), rows, allocator);
}

} // namespace

// Returns false with the reason in error, which is left untouched on success. The craft override
// is set only after the server has accepted the document.
bool holdEvent(InsideServer& server, const HeldEvent& event, std::string& error)
{
    // The client asks for the master data in its own language, which makes the server load that
    // language's document: the event goes into that one, so that the request keeps it.
    if (const auto* session = ClientState::sessionHost())
        (void)server.reloadMasterData(session->getLangId());
    // The edits are made on a deep copy, so a failure before the load leaves the server's own
    // document as it was.
    rapidjson::Document document;
    document.CopyFrom(*server.getMasterData().getMasterDocument(), document.GetAllocator());
    if (!document.IsObject() || !document.HasMember("masterData") || !document["masterData"].IsObject()) {
        error = "the server holds no master document";
        return false;
    }
    rapidjson::Document extra;
    // RapidJSON counts an empty text as a parse error, so an event without further tables still
    // needs {} here.
    extra.Parse(event.tables.c_str());
    if (extra.HasParseError() || !extra.IsObject()) {
        error = "the further tables are not a JSON object";
        return false;
    }
    auto& allocator = document.GetAllocator();
    rapidjson::Value& masterData = document["masterData"];

    const int64_t now = engine::Clock::getInstance()->systemMicroseconds() / 1000;
    rapidjson::Value row(rapidjson::kObjectType);
    row.AddMember("eventId", rapidjson::Value(event.eventId.c_str(), allocator), allocator);
    row.AddMember("eventName", rapidjson::Value(event.eventName.c_str(), allocator), allocator);
    // A date of 0 means not given: the event then began one day ago and ends seven days from now,
    // so it is under way.
    row.AddMember("startDate", rapidjson::Value(event.startDate != 0 ? event.startDate : now - kDayMs), allocator);
    row.AddMember("endDate", rapidjson::Value(event.endDate != 0 ? event.endDate : now + 7 * kDayMs), allocator);
    row.AddMember("extraId", rapidjson::Value("", allocator), allocator);
    row.AddMember("eventButtonFlag", rapidjson::Value(event.eventButtonFlag), allocator);
    row.AddMember("dispOrder", rapidjson::Value(1), allocator);
    rapidjson::Value events(rapidjson::kArrayType);
    events.PushBack(row, allocator);
    replaceTable(masterData, "MastEvent", events, allocator);

    rapidjson::Value detail(rapidjson::kObjectType);
    detail.AddMember("eventId", rapidjson::Value(event.eventId.c_str(), allocator), allocator);
    detail.AddMember("eventSubId", rapidjson::Value(event.eventSubId), allocator);
    detail.AddMember("subName", rapidjson::Value("", allocator), allocator);
    detail.AddMember("type", rapidjson::Value(event.type), allocator);
    detail.AddMember("termCondition", rapidjson::Value("", allocator), allocator);
    rapidjson::Value details(rapidjson::kArrayType);
    details.PushBack(detail, allocator);
    replaceTable(masterData, "MastEventDetail", details, allocator);

    // These come last, so a further table named MastEvent or MastEventDetail replaces the row
    // built above. Each is copied with the document's allocator because extra owns its own memory.
    for (auto& table : extra.GetObject()) {
        rapidjson::Value rows(table.value, allocator);
        replaceTable(masterData, table.name.GetString(), rows, allocator);
    }

    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    document.Accept(writer);
    if (!server.loadMasterDataFromString(text.GetString())) {
        error = "the server refused the master document";
        return false;
    }
    // The client's event list keeps no craft entry: the craft state is told of the event itself.
    if (event.type == kCraftEventType)
        if (ClientState* state = ClientState::getInstance())
            state->getCraftInfo()->heldCraftEventOverride = CraftInfo::HeldCraftEvent { event.eventId,
                event.endDate != 0 ? event.endDate : now + 7 * kDayMs, event.aggregateTime };
    return true;
}

// Sets the terms around the present so that the second is the latest to have started.
void holdFestInSecondTerm(const std::string& eventId)
{
    constexpr int64_t kHour = 3'600'000;
    ClientState* state = ClientState::getInstance();
    EventInfo& events = *state->getEventInfo();
    const int64_t now = ClientState::services()->getServerTime();
    for (int term = 1; term <= 3; ++term) {
        auto* row = new EventFesDetailMast();
        // Terms start 24 hours apart: term 1 at now - 25 h, term 2 at now - 1 h, term 3 at now +
        // 23 h.
        row->setData(eventId, term, "", now - kHour + (term - 2) * 24 * kHour, 900 + term, "");
        events.eventFesDetailMastMap.add(row);
    }
    const int entries[][3] = { { 9, 11, 0 }, { 1, 13, 200 }, { 2, 12, 60 } };
    for (const auto& [sub, type, point] : entries) {
        // From 30 hours ago to 40 hours ahead, each entry spans all three term starts.
        auto entry = std::make_unique<EventData>(eventId, sub, type, now - 30 * kHour, now + 40 * kHour);
        entry->setPoint(point);
        events.addEventData(std::move(entry));
    }
    state->getGameData()->setEventId(eventId);
}

} // namespace featureroad

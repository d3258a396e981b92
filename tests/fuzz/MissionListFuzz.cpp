// Fuzz target: any JSON text as a master-data answer with a "progress" member beside it (rows of
// {"id", "currentCount", "isReceivedReward", "isJustAchieved"}), put into the holders as the
// answers would, then through every mission list builder. A received mission missing from a list
// that must keep it stops the run.
#include "game/api/ClientMasterIngest.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/missions/EventAreaMissionDialog.h"
#include "game/features/missions/OtomoMissionDialogs.h"
#include "game/features/missions/PowerDailyMissionDialogs.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace {

// Reads a missing member, or one that is not a 32-bit integer, as 0: "3", 3.5 and 5000000000 all
// give 0. The type test comes before GetInt because RapidJSON's getters assert on a value of
// another type. The row must already be known to be an object, since FindMember requires one.
int intOf(const rapidjson::Value& row, const char* name)
{
    const auto member = row.FindMember(name);
    return member != row.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}

// A trap ends the process in every build type, so the fuzzer keeps the input that led to it; an
// assert would vanish under NDEBUG.
void requireListed(bool listed)
{
    if (!listed)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rapidjson::Document answer;
    answer.Parse(reinterpret_cast<const char*>(data), size);
    // An array or a bare number is valid JSON too, but FindMember below may only be called on an
    // object.
    if (answer.HasParseError() || !answer.IsObject())
        return 0;
    ClientState state;
    // Declared after the state it points to, so it is destroyed first and never holds a dangling
    // pointer.
    ScopedClientState registration(&state);
    std::string version;
    (void)ingestClientMasterData(state, answer, version);

    PlayerData& me = *state.getPlayerData();
    EventInfo& events = *state.getEventInfo();
    MissionInfo& missions = *state.getMissionInfo();
    // Ids the input marks as received, which is what the lists are checked against. A row {"id":
    // 7, "isReceivedReward": 1} puts 7 here, and a mission 7 of area 3 must then appear in the
    // list shown for area 3.
    std::set<int> received;
    const auto progress = answer.FindMember("progress");
    if (progress != answer.MemberEnd() && progress->value.IsArray())
        for (const auto& row : progress->value.GetArray()) {
            if (!row.IsObject())
                continue;
            const MissionProgress record { intOf(row, "id"), intOf(row, "currentCount"), intOf(row, "isReceivedReward"),
                intOf(row, "isJustAchieved") };
            // The same row goes to every holder, so one id can count as an area, an event area and
            // a power daily mission at once.
            me.setAreaMissionProgress(record.missionId, record.currentCount, record.isReceivedReward, 0);
            events.setAreaMissionProgress(record);
            events.setAllAreaMissionProgress(record);
            missions.setPowerDailyProgress(record);
            if (record.isReceivedReward != 0)
                received.insert(record.missionId);
        }
    // Called after the loop, so that the progress of all rows is in place.
    missions.keepPowerDailyMissionJustAchieved();

    // The area lists keep every received mission of the area.
    std::set<int> areas;
    for (const auto& [id, mission] : missions.areaMissionMastMap)
        areas.insert(mission->areaMapId);
    for (int area : areas) {
        // Both lists give pointers to mission records, and the search below compares addresses,
        // not ids.
        const auto shown = missions.getDisplayAreaMissionList(area);
        for (const AreaMissionMast* mission : missions.getAreaMissionList(area))
            if (received.count(mission->areaMissionId) != 0 && me.findAreaMissionProgress(mission->areaMissionId))
                requireListed(std::find(shown.begin(), shown.end(), mission) != shown.end());
    }

    // The event area lists, grouped and old, of every mission as if one area held them all.
    std::vector<std::pair<EventAreaMissionData, bool>> grouped;
    std::vector<EventAreaMissionData> plain;
    for (const auto& [id, mission] : events.eventAreaMissionMastMap) {
        EventAreaMissionData row;
        row.missionId = id;
        row.missionGroupId = mission->missionGroupId;
        row.count = mission->count;
        if (const MissionProgress* record = events.getAreaMissionProgress(id)) {
            row.currentCount = record->currentCount;
            row.isReceivedReward = record->isReceivedReward;
        }
        grouped.emplace_back(row, mission->notice != 0);
        plain.push_back(row);
    }
    EventAreaMissionRows rows;
    // Only group 1 is marked as opened, yet the check below covers received missions of every
    // group.
    rows.openedGroups[1] = true;
    rows.buildGrouped(grouped);
    // Taken before buildOld reuses the same rows object for the second layout.
    const std::vector<EventAreaMissionData> candidates = rows.candidates();
    for (const auto& entry : grouped) {
        const EventAreaMissionData& row = entry.first;
        if (row.isReceivedReward != 0)
            requireListed(std::any_of(candidates.begin(), candidates.end(),
                [&row](const EventAreaMissionData& c) { return c.missionId == row.missionId; }));
    }
    (void)rows.selectForGetAll([](int) { return true; }, [](int, int) { return 22; });
    rows.buildOld(plain);
    // Entries of missionList can be null, so each is tested before its id is compared.
    for (const EventAreaMissionData& row : plain)
        if (row.isReceivedReward != 0)
            requireListed(std::any_of(rows.missionList.begin(), rows.missionList.end(),
                [&row](const auto& listed) { return listed && listed->missionId == row.missionId; }));

    (void)powerdaily::makeMissionRows(missions);
    std::vector<int32_t> ids;
    for (const auto& [id, mission] : missions.powerDailyMissionMastMap)
        ids.push_back(id);
    (void)powerdaily::totalsCell(powerdaily::rewardTotals(missions, ids));
    (void)otomomission::makeRows(missions.getCurrentOtomoMissionList());
    return 0;
}

/*
 * Connects the mission dialogs to the host by name and answers the map's questions about missions.
 * Each dialog entry turns the caller's loosely typed arguments into the values its create method
 * takes, with defaults drawn from the play mode or the event data. The map's answers are read from
 * the current game data on each call. One piece of state is kept here: a just-achieved daily
 * mission is taken from its queue by the notice call, stored under its draw number, and handed
 * over when the daily dialog is made with that number. That dialog entry and the notice answers
 * must therefore share one MissionsNotices object.
 */
#include "game/features/missions/MissionsFeature.h"

#include "engine/core/CCLog.h"
#include "game/api/BeginnerMissionInfo.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/missions/AllAreaMissionEventDialog.h"
#include "game/features/missions/AreaMissionDialog.h"
#include "game/features/missions/BeginnerMissionDialog.h"
#include "game/features/missions/CraftMissionDialog.h"
#include "game/features/missions/DailyMissionDialog.h"
#include "game/features/missions/EventAreaMissionDialog.h"
#include "game/features/missions/EventFlagChallengeMissionDialog.h"
#include "game/features/missions/MissionAskDialogs.h"
#include "game/features/missions/MissionEventDialog.h"
#include "game/features/missions/OtomoMissionDialogs.h"
#include "game/features/missions/PowerDailyMissionDialogs.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>

namespace {

// A whole-number argument given as a number or as its decimal text; absent or unreadable is fallback.
int intArgument(const engine::ValueMap& args, const char* key, int fallback)
{
    const auto found = args.find(key);
    if (found == args.end())
        return fallback;
    // Values of other types are converted by asInt and do not use the fallback, even when they
    // hold no number.
    if (found->second.getType() != engine::Value::Type::STRING)
        return found->second.asInt();
    const std::string text = found->second.asString();
    int value = 0;
    // The whole text must be the number: "12" gives 12, while "", " 12", "+12" and "12a" give the
    // fallback. A number too large for int sets an error and gives the fallback too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// The map names the area in its event-id argument; the list follows the play mode's map kind.
BaseDialog* makeAreaMissionDialog(const engine::ValueMap& args)
{
    // The key is chosen by its presence, not its content: an unreadable "areaId" gives 0 and
    // "eventId" is not tried.
    const int areaId = intArgument(args, args.count("areaId") != 0 ? "areaId" : "eventId", 0);
    const GameData* game = GameData::getInstance();
    // Without game data the type is 0. It serves merely as the default, so a readable "mapType"
    // from the caller wins.
    const int playType = game != nullptr && game->isDinnerMode() ? AreaMissionDialog::kDinnerMapType : 0;
    return AreaMissionDialog::create(areaId, intArgument(args, "mapType", playType));
}

std::string stringArgument(const engine::ValueMap& args, const char* key)
{
    const auto found = args.find(key);
    // An absent key and an empty text look the same to the callers.
    return found != args.end() ? found->second.asString() : std::string();
}

// The event map opens its area's list with type 1, the board-game map (its play mode) with 25.
BaseDialog* makeEventAreaMissionDialog(const engine::ValueMap& args)
{
    const GameData* game = GameData::getInstance();
    // Again a default: a readable "type" argument overrides the play mode, and missing game data
    // counts as not being the board-game map.
    const int playType = game != nullptr && game->isSugorokuMode() ? 25 : 1;
    return EventAreaMissionDialog::create(stringArgument(args, "eventId"), intArgument(args, "type", playType));
}

// The event button names only the event: the list takes the kind of all-area missions the event
// holds (the garden's, the art event's, else the plain one).
BaseDialog* makeAllAreaMissionEventDialog(const engine::ValueMap& args)
{
    const std::string eventId = stringArgument(args, "eventId");
    // Stays in force when there is no event info or the event holds neither of the two types tried
    // below.
    int heldType = AllAreaMissionEventDialog::kKimagureType;
    if (const EventInfo* events = EventInfo::getInstance())
        for (int type : { AllAreaMissionEventDialog::kGardenType, AllAreaMissionEventDialog::kArtEventType })
            if (events->getEventDataByType(eventId, type) != nullptr) {
                // The first match ends the search, so an event holding both types opens as the
                // garden's.
                heldType = type;
                break;
            }
    return AllAreaMissionEventDialog::create(eventId, intArgument(args, "type", heldType));
}

const DailyMissionRecord* dailyRecord(bool dinner)
{
    ClientState* client = ClientState::getInstance();
    // Null stands for "no player data yet" as well as for a missing client, so callers must test
    // the result before reading it.
    if (client == nullptr || !client->hasPlayerData())
        return nullptr;
    const PlayerData* me = client->getPlayerData();
    return dinner ? me->getDinnerDailyMission() : me->getDailyMission();
}

// The map's notice calls this feature answers: the day's mission and the just-achieved ones it
// takes from the queue until their dialogs are made.
class MissionsNotices final : public maprole::NeutralMapNotices {
public:
    bool isDailyMissionComplete(bool dinner) const override
    {
        const DailyMissionRecord* record = dailyRecord(dinner);
        // A target of 0 is not complete, though 0 >= 0 would hold. With a target of 3, counts of 3
        // and 4 are complete and 2 is not.
        return record != nullptr && record->count != 0 && record->currentCount >= record->count;
    }
    bool takeJustAchievedDailyMission(int64_t& lotSeq) override
    {
        MissionInfo* missions = MissionInfo::getInstance();
        // Tested before the pop, so an empty queue is not popped. On false, lotSeq keeps the
        // caller's value.
        if (missions == nullptr || missions->getJustAchievedDailyMissions().empty())
            return false;
        const DailyMissionRecord record = missions->popDailyMissionNotice();
        lotSeq = record.dailyMissionLotSeq;
        // The queue has given the record up, so this copy is what the dialog will show. A second
        // record with the same draw number would replace the first.
        taken[lotSeq] = record;
        return true;
    }
    bool hasPowerDailyMissionAchievement() const override
    {
        const MissionInfo* missions = MissionInfo::getInstance();
        return missions != nullptr && missions->hasPowerDailyMissionJustAchieved();
    }
    // The record taken for that draw number, given up to its dialog.
    std::optional<DailyMissionRecord> giveTaken(int64_t lotSeq)
    {
        const auto found = taken.find(lotSeq);
        if (found == taken.end())
            return std::nullopt;
        // Copied before the erase, which destroys the stored record. A record is given once:
        // asking again with the same number finds nothing.
        const DailyMissionRecord record = found->second;
        taken.erase(found);
        return record;
    }

private:
    std::map<int64_t, DailyMissionRecord> taken;
};

BaseDialog* makeDailyMissionDialog(MissionsNotices& notices, const engine::ValueMap& args)
{
    const int kind = intArgument(args, "mapType", 0);
    const auto lot = args.find("lotSeq");
    if (lot != args.end()) {
        // The draw number travels as a double, which holds whole numbers exactly up to 2^53. It
        // must come out equal to the key stored by takeJustAchievedDailyMission for the record to
        // be found.
        const auto lotSeq = static_cast<int64_t>(lot->second.asDouble());
        // The record leaves the store here, so making the dialog a second time with the same draw
        // number logs the line below and shows the day's mission.
        if (const std::optional<DailyMissionRecord> record = notices.giveTaken(lotSeq))
            return DailyMissionDialog::create(kind, *record);
        engine::log("DailyMissionDialog: no just-achieved mission of draw %lld; the day's mission instead",
            static_cast<long long>(lotSeq));
    }
    return DailyMissionDialog::create(kind);
}

// The map's state calls this feature answers; the others are never routed here.
class MissionsMapState final : public maprole::NeutralMapFeatureState {
public:
    // No draw yet, or the last draw was on an earlier game day.
    bool isDailyMissionLotDue(bool dinner) const override
    {
        const DailyMissionRecord* record = dailyRecord(dinner);
        // A null record counts as due, and the order protects the read of regDt. Since dailyRecord
        // also gives null without player data, the answer is true then as well.
        return record == nullptr || CommonUtil::isDifferentDayFromNow(record->regDt);
    }
    bool isPowerDailyMissionOn() const override
    {
        const MissionInfo* missions = MissionInfo::getInstance();
        return missions != nullptr && missions->isPowerDailyMissionOpen();
    }
    // The beginner button stands while there are beginner missions and the player's progress on them.
    bool hasBeginnerMissions() const override
    {
        const BeginnerMissionInfo* beginner = BeginnerMissionInfo::getInstance();
        // The progress and the mission table are separate data, and either one being empty hides
        // the button.
        return beginner != nullptr && !beginner->getProgress().empty() && !beginner->beginnerMissionMastMap.empty();
    }
};

} // namespace

void registerMissionsFeature(feature::FeatureHost& host, std::unique_ptr<missions::MissionsServices> services)
{
    // The host takes ownership and the lambda below keeps the plain pointer, so the services must
    // stay with the host as long as that entry can run. Without services, the beginner dialog is
    // created with null.
    missions::MissionsServices* app = services != nullptr ? &host.keep(std::move(services)) : nullptr;
    host.registerDialog("BeginnerMissionDialog",
        [app](const engine::ValueMap&) -> BaseDialog* { return BeginnerMissionDialog::create(app); });
    host.registerDialog("AreaMissionDialog", &makeAreaMissionDialog);
    host.registerDialog("EventAreaMissionDialog", &makeEventAreaMissionDialog);
    host.registerDialog("AllAreaMissionEventDialog", &makeAllAreaMissionEventDialog);
    host.registerDialog("MissionEventDialog",
        [](const engine::ValueMap& args) -> BaseDialog* { return MissionEventDialog::create(stringArgument(args, "eventId")); });
    host.registerDialog("EventFlagChallengeMissionDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return EventFlagChallengeMissionDialog::create(stringArgument(args, "eventId"));
    });
    host.registerDialog("GiftGetCloverEndlessAskDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return GiftGetCloverEndlessAskDialog::create(); });
    host.registerDialog("EventPowerDailyMissionDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return EventPowerDailyMissionDialog::create(); });
    host.registerDialog("EventPowerDailyMissionAchievementDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return EventPowerDailyMissionAchievementDialog::create(); });
    host.registerDialog("CraftMissionDialog", [](const engine::ValueMap&) -> BaseDialog* { return CraftMissionDialog::create(); });
    host.registerDialog(
        "OtomoMissionListDialog", [](const engine::ValueMap&) -> BaseDialog* { return OtomoMissionListDialog::create(); });
    // The map names the reward's commodity in its event-id argument.
    host.registerDialog("OtomoMissionRewardGetDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        // As with the area list, "commodityId" is used whenever it is present, "eventId"
        // otherwise, and 0 when neither is given.
        return OtomoMissionRewardGetDialog::create(intArgument(args, args.count("commodityId") != 0 ? "commodityId" : "eventId", 0));
    });
    // Kept by the host because the dialog entry holds a reference and the answer registration a
    // pointer to it. Two separate objects would break the hand-over: the record would be stored in
    // one and looked for in the other.
    MissionsNotices& notices = host.keep(std::make_unique<MissionsNotices>());
    host.registerDialog("DailyMissionDialog",
        [&notices](const engine::ValueMap& args) { return makeDailyMissionDialog(notices, args); });
    // The names repeat the methods MissionsNotices overrides. They are plain text that the
    // compiler does not compare with the class, so renaming or adding an override means changing
    // this list by hand.
    host.answer<maprole::MapNotices>(
        &notices, { "isDailyMissionComplete", "takeJustAchievedDailyMission", "hasPowerDailyMissionAchievement" });
    // Holds no data of its own, unlike the notices, so no dialog entry needs a reference to it.
    // Its name list has to follow its overrides in the same way.
    MissionsMapState& state = host.keep(std::make_unique<MissionsMapState>());
    host.answer<maprole::MapFeatureState>(
        &state, { "hasBeginnerMissions", "isDailyMissionLotDue", "isPowerDailyMissionOn" });
}

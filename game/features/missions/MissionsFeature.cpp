#include "game/features/missions/MissionsFeature.h"

#include "game/api/BeginnerMissionInfo.h"
#include "game/api/GameData.h"
#include "game/api/EventInfo.h"
#include "game/features/missions/AllAreaMissionEventDialog.h"
#include "game/features/missions/AreaMissionDialog.h"
#include "game/features/missions/BeginnerMissionDialog.h"
#include "game/features/missions/EventAreaMissionDialog.h"
#include "game/features/missions/EventFlagChallengeMissionDialog.h"
#include "game/features/missions/MissionAskDialogs.h"
#include "game/features/missions/MissionEventDialog.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/FeatureDirectory.h"

#include <charconv>
#include <memory>

namespace {

// A whole-number argument given as a number or as its decimal text; absent or unreadable is fallback.
int intArgument(const engine::ValueMap& args, const char* key, int fallback)
{
    const auto found = args.find(key);
    if (found == args.end())
        return fallback;
    if (found->second.getType() != engine::Value::Type::STRING)
        return found->second.asInt();
    const std::string text = found->second.asString();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// The map names the area in its event-id argument; the list follows the play mode's map kind.
BaseDialog* makeAreaMissionDialog(const engine::ValueMap& args)
{
    const int areaId = intArgument(args, args.count("areaId") != 0 ? "areaId" : "eventId", 0);
    const GameData* game = GameData::getInstance();
    const int playType = game != nullptr && game->isDinnerMode() ? AreaMissionDialog::kDinnerMapType : 0;
    return AreaMissionDialog::create(areaId, intArgument(args, "mapType", playType));
}

std::string stringArgument(const engine::ValueMap& args, const char* key)
{
    const auto found = args.find(key);
    return found != args.end() ? found->second.asString() : std::string();
}

// The event map opens its area's list with type 1, the board-game map (its play mode) with 25.
BaseDialog* makeEventAreaMissionDialog(const engine::ValueMap& args)
{
    const GameData* game = GameData::getInstance();
    const int playType = game != nullptr && game->isSugorokuMode() ? 25 : 1;
    return EventAreaMissionDialog::create(stringArgument(args, "eventId"), intArgument(args, "type", playType));
}

// The event button names only the event: the list takes the kind of all-area missions the event
// holds (the garden's, the art event's, else the plain one).
BaseDialog* makeAllAreaMissionEventDialog(const engine::ValueMap& args)
{
    const std::string eventId = stringArgument(args, "eventId");
    int heldType = AllAreaMissionEventDialog::kKimagureType;
    if (const EventInfo* events = EventInfo::getInstance())
        for (int type : { AllAreaMissionEventDialog::kGardenType, AllAreaMissionEventDialog::kArtEventType })
            if (events->getEventDataByType(eventId, type) != nullptr) {
                heldType = type;
                break;
            }
    return AllAreaMissionEventDialog::create(eventId, intArgument(args, "type", heldType));
}

// The map's state calls this feature answers; the others are never routed here.
class MissionsMapState final : public maprole::NeutralMapFeatureState {
public:
    // The beginner button stands while there are beginner missions and the player's progress on them.
    bool hasBeginnerMissions() const override
    {
        const BeginnerMissionInfo* beginner = BeginnerMissionInfo::getInstance();
        return beginner != nullptr && !beginner->getProgress().empty() && !beginner->beginnerMissionMastMap.empty();
    }
};

} // namespace

void registerMissionsFeature(feature::FeatureHost& host, std::unique_ptr<missions::MissionsServices> services)
{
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
    MissionsMapState& state = host.keep(std::make_unique<MissionsMapState>());
    host.answer<maprole::MapFeatureState>(&state, { "hasBeginnerMissions" });
}

/*
 * Connects the event modes to the game through the feature host, so callers reach them by role or
 * by dialog name without including their classes. Two role objects answer typed calls from the
 * map, and each dialog is registered as a name with a factory that builds it. Factories that need
 * arguments read them from a ValueMap by key. Names and keys are plain strings shared with the
 * callers, so renaming one here compiles but breaks the lookup at run time.
 */
#include "game/features/eventmodes/EventModesFeature.h"

#include "game/api/DinnerInfo.h"
#include "game/features/eventmodes/activity/QurokatuDialogs.h"
#include "game/features/eventmodes/dinner/DinnerChallengeDialogs.h"
#include "game/features/eventmodes/events/EventBoostDialog.h"
#include "game/features/eventmodes/events/EventCollabDialog.h"
#include "game/features/eventmodes/events/EventFlagDialogs.h"
#include "game/features/eventmodes/events/EventListDialogs.h"
#include "game/features/eventmodes/events/SpecialEventDialogs.h"
#include "game/features/eventmodes/gogo/GogoQuroDialogs.h"
#include "game/features/eventmodes/treasure/EventTreasureBoxDialog.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/FeatureDirectory.h"

#include <memory>

namespace {

int intArg(const engine::ValueMap& args, const char* key, int fallback = 0)
{
    // Looks the key up without inserting it. A missing key gives the fallback, which is 0 for the
    // calls in this file.
    const auto it = args.find(key);
    return it != args.end() ? it->second.asInt() : fallback;
}

std::string stringArg(const engine::ValueMap& args, const char* key)
{
    // A missing key becomes an empty string, so the dialog's create runs anyway and has to cope
    // with an empty id.
    const auto it = args.find(key);
    return it != args.end() ? it->second.asString() : std::string();
}

// The map's result chain asks how many challenges the last dinner result achieved.
class EventModesMapReturn final : public maprole::NeutralMapReturn {
public:
    // Answers 0 when there is no dinner info, the same as when no challenge was achieved.
    int countNewlyClearedDinnerChallenges() const override
    {
        const DinnerInfo* dinner = DinnerInfo::getInstance();
        return dinner != nullptr ? dinner->getJustAchievedChallengeCount() : 0;
    }
};

// The map's "more" list over its own buttons.
class EventModesMapDialogs final : public maprole::NeutralMapDialogs {
public:
    // The typed call exists because the button pointers and the callback are handed over directly
    // here, while the by-name factory for the same dialog passes neither.
    BaseDialog* createEventListButtonDialog(const std::vector<EventButtonInfo*>& buttons,
        const std::function<void(EventButtonInfo*)>& onChosen) override
    {
        return EventListButtonDialog::create(buttons, onChosen);
    }
};

} // namespace

void registerEventModesFeature(feature::FeatureHost& host)
{
    // The host owns the object from here on. It has to be kept before its address is given to
    // answer, because the map calls it long after this function has returned.
    auto& mapReturn = host.keep(std::make_unique<EventModesMapReturn>());
    // The list names the calls this object answers. A new override in the class needs its name
    // added here as well.
    host.answer<maprole::MapReturn>(&mapReturn, { "countNewlyClearedDinnerChallenges" });
    auto& mapDialogs = host.keep(std::make_unique<EventModesMapDialogs>());
    host.answer<maprole::MapDialogs>(&mapDialogs, { "createEventListButtonDialog" });
    // The return type is spelled out because create returns the derived dialog, while the
    // factories are registered as returning BaseDialog*.
    host.registerDialog("ArcadeEventListDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return ArcadeEventListDialog::create(); });
    // This dialog needs the event's id, while the great flag dialog below is created without
    // arguments.
    host.registerDialog("EventFlagChallengeDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return EventFlagChallengeDialog::create(stringArg(args, "eventId"));
    });
    host.registerDialog("EventGreatFlagChallengeDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return EventGreatFlagChallengeDialog::create(); });
    host.registerDialog("EventCollabDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return EventCollabDialog::create(stringArg(args, "eventId"));
    });
    host.registerDialog("EventRevivalDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return EventRevivalDialog::create(); });
    // By name the list has no buttons to show; the map goes through its typed call.
    host.registerDialog("EventListButtonDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return EventListButtonDialog::create({}, nullptr); });
    // Both take the dinner stage as "stageId".
    host.registerDialog("DinnerChallengeDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        // Without "stageId" the stage is 0, and the same holds for the clear dialog below.
        return DinnerChallengeDialog::create(intArg(args, "stageId"));
    });
    host.registerDialog("DinnerChallengeClearDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return DinnerChallengeClearDialog::create(intArg(args, "stageId"));
    });
    // The track of "treasureId" in the event "eventId".
    host.registerDialog("EventTreasureBoxDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        // With "eventId" set to "a" and "treasureId" to 3 this calls create("a", 3). Leaving out
        // "treasureId" gives create("a", 0), so a caller's omission is not reported here.
        return EventTreasureBoxDialog::create(stringArg(args, "eventId"), intArg(args, "treasureId"));
    });
    // The boost characters of "eventId"; the map acts on 254 and 255.
    host.registerDialog("EventBoostDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return EventBoostDialog::create(stringArg(args, "eventId"));
    });
    host.registerDialog("SpecialEventGetDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return SpecialEventGetDialog::create(); });
    host.registerDialog("SpecialEventEndDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return SpecialEventEndDialog::create(); });
    host.registerDialog("GogoQuroRewardDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return GogoQuroRewardDialog::create(); });
    host.registerDialog("GogoQuroMemberFailDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return GogoQuroMemberFailDialog::create(); });
    host.registerDialog("GogoQuroMemberEndDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return GogoQuroMemberEndDialog::create(); });
    host.registerDialog("GogoQuroTutoEventStartDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return GogoQuroTutoEventStartDialog::create(); });
    // The list takes no arguments because it fetches its activity from the server itself once it
    // is open.
    host.registerDialog("QurokatuListDialog", [](const engine::ValueMap&) -> BaseDialog* {
        return QurokatuListDialog::create();
    });
}

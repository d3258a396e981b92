/*
 * Registers the event feature's role objects, dialogs and ranking tab pages with the host. Each
 * role object is handed to the host to keep and then registered by address, together with the
 * names of the calls it answers. Dialogs and pages are registered under a name with a factory that
 * reads its arguments from a map, where a missing key yields a default.
 */
#include "game/features/event/EventFeature.h"

#include "engine/core/CCLog.h"
#include "game/api/EventInfo.h"
#include "game/features/event/EventRainbowFlagDialog.h"
#include "game/features/event/EventRoleAnswers.h"
#include "game/features/event/QurokorogashiResultDialog.h"
#include "game/features/event/fest/FestPointRankingDialogs.h"
#include "game/features/event/fest/FestRankUpDialog.h"
#include "game/features/event/fest/FestRankingMissionDialog.h"
#include "game/features/event/fest/FestRankingTabs.h"
#include "game/features/event/fest/FestResultDialogs.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeaturePages.h"

#include <memory>

namespace {

// An argument of a dialog's map; the fallback when it is missing.
int intArg(const engine::ValueMap& args, const char* key, int fallback = 0)
{
    const auto it = args.find(key);
    // The fallback stands in for a missing key only; a key that is present with the value 0 gives
    // 0.
    return it != args.end() ? it->second.asInt() : fallback;
}

std::string stringArg(const engine::ValueMap& args, const char* key)
{
    const auto it = args.find(key);
    return it != args.end() ? it->second.asString() : std::string();
}

} // namespace

void registerEventFeature(feature::FeatureHost& host)
{
    using namespace eventfeature;
    // The host takes ownership and gives back a reference. The address is passed on in the next
    // call, so the object has to live on after this function returns and can't be a local.
    auto& state = host.keep(std::make_unique<EventMapState>());
    // The names match the overrides of EventMapState one for one. The rest of the role is
    // inherited as neutral answers, so an override added to the class belongs in this list as
    // well.
    host.answer<maprole::MapFeatureState>(&state,
        { "getRainbowChallengeState", "hasEventBoostList", "isEventBonusPending", "findFestGraceMinutes",
            "findRunningRainbowFlagEvent", "hasEventButtonReward", "getCurrentEventList", "getEventMasterDispOrder",
            "getEventCompletionRate", "countOpenEventMaps", "getFirstRainbowChallengeStageId", "getEventImageBase",
            "isRollingDrawDue" });
    auto& mapReturn = host.keep(std::make_unique<EventMapReturn>());
    host.answer<maprole::MapReturn>(&mapReturn, { "getEventMapBgm", "hasGreatFlagEntry" });
    auto& dialogs = host.keep(std::make_unique<EventMapDialogs>());
    host.answer<maprole::MapDialogs>(&dialogs, { "requestRainbowChallengeStage" });
    auto& rolling = host.keep(std::make_unique<EventMapRolling>());
    // EventMapRolling implements the whole role, but its empty stubs, such as getSelectedQuroIds
    // and createQuroAnime, are left out of the names.
    host.answer<maprole::MapRolling>(
        &rolling, { "createResultDialog", "requestDrawLots", "getResults", "getSkillLane" });
    auto& rewards = host.keep(std::make_unique<EventRewardRows>());
    // The two craft calls are stubs in EventRewardRows and are therefore not named here.
    host.answer<uirole::EventRewards>(&rewards,
        { "hasFesRankingRewards", "getFesRankingRewardList", "getFesLuckyRewardList", "getCurrentFestTermId",
            "getEventRewardList" });

    host.registerDialog("EventRainbowFlagDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return EventRainbowFlagDialog::create(); });
    // A letter text (the board game's letter square) or the lane of the last rolling draw.
    host.registerDialog("QurokorogashiResultDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        // Only the presence of the key is tested, so a letter wins over an index even when its
        // text is empty. With neither key the index is -1.
        if (args.count("letter") != 0)
            return QurokorogashiResultDialog::createWithLetter(stringArg(args, "letter"));
        return QurokorogashiResultDialog::create(intArg(args, "index", -1));
    });
    // The fest map's term results: term, rank and reward kind as keys; term 4 the point ranking's.
    host.registerDialog("FestRankResultDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return FestRankResultDialog::create(stringArg(args, "eventId"), intArg(args, "term"));
    });
    host.registerDialog("FestRewardGetListDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        const int term = intArg(args, "term");
        const int kind = intArg(args, "kind", 1);
        // Either condition leads to the point reward, which is created without a term. Term 2 with
        // kind 3 goes this way; term 2 with no kind given takes kind 1 and the ordinary create
        // below.
        if (term == 4 || kind == 3)
            return FestRewardGetListDialog::createWithPointReward(intArg(args, "rank"), kind);
        return FestRewardGetListDialog::create(term, intArg(args, "rank"), kind);
    });
    host.registerDialog("FestPointRankingDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return FestPointRankingDialog::create(stringArg(args, "eventId"));
    });
    // The fest map's mission button.
    host.registerDialog("FestRankingMissionDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return FestRankingMissionDialog::create(stringArg(args, "eventId"));
    });
    // After a fest stage: the ranks of the stage's answer unless given.
    host.registerDialog("FestRankUpDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        const EventInfo* events = EventInfo::getInstance();
        // The held ranks only fill in for missing keys, each on its own, so a caller may give one
        // rank and leave the other. Without EventInfo a missing rank becomes 0.
        const int pre = intArg(args, "preRank", events != nullptr ? events->getFestPreRank() : 0);
        const int now = intArg(args, "nowRank", events != nullptr ? events->getFestNowRank() : 0);
        return FestRankUpDialog::create(pre, now);
    });
    // The pages the rankings' fest tab dialogs host, one per term.
    feature::registerPage(host, "FestRankingTab", [](anim::Player* page, const engine::ValueMap& args) -> TabSubLayer* {
        // A missing term opens term 1 here, while the result dialogs above read it as 0.
        return FestRankingTab::create(page, intArg(args, "term", 1));
    });
    feature::registerPage(
        host, "FestRankRewardTab", [](anim::Player* page, const engine::ValueMap& args) -> TabSubLayer* {
            return FestRankRewardTab::create(page, intArg(args, "term", 1));
        });
}

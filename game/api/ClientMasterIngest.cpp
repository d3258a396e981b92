/*
 * Replaces the client's master tables with those of a server answer. The answer's outer shape is
 * checked before anything is cleared, so a malformed one leaves the old tables in use. Past that
 * check there is no rollback: holder after holder is emptied and refilled, most through the shared
 * template, a few by hand because their loaders have other names or need a fixed order.
 */
#include "game/api/ClientMasterIngest.h"

#include "engine/core/CCLog.h"
#include "game/api/BeginnerMissionInfo.h"
#include "game/api/BossInfo.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/CraftInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/FriendInviteInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/GimmickInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/json/CheckedJson.h"

namespace {

// The common shape: clear, then the holder's loaders in table order.
template <class Holder> void reload(Holder& holder, const rapidjson::Value& masterData)
{
    // Without the clear, rows that the new answer no longer contains could survive among the new
    // ones.
    holder.clearMasterData();
    holder.addMasterTables(masterData);
}

} // namespace

bool ingestClientMasterData(ClientState& state, const rapidjson::Value& answer, std::string& masterVersion)
{
    // Both lookups run before any write, so rejection has no side effects.
    const rapidjson::Value* version = checkedjson::findMember(answer, "masterVersion");
    const rapidjson::Value* masterData = checkedjson::findObject(answer, "masterData");
    if (!version || !version->IsString() || !masterData) {
        engine::log("client master data: answer without a string \"masterVersion\" and an object "
                    "\"masterData\"; the tables of version \"%s\" stay",
            masterVersion.c_str());
        return false;
    }
    // Reached only by an accepted answer, so a rejected one leaves the old version string paired
    // with the old tables. Passing the length keeps a string with an embedded null character
    // whole.
    masterVersion.assign(version->GetString(), version->GetStringLength());
    const rapidjson::Value& data = *masterData;

    GameInfo& game = *state.getGameInfo();
    game.clearMasterData();
    game.addResourceMastFromJson(data);
    game.AddTitleMastFromJson(data);

    QuroInfo& quro = *state.getQuroInfo();
    quro.clearMasterData();
    quro.AddQuroMastFromJson(data);
    // Has to come after AddQuroMastFromJson: earlier, the rows it works on would still be cleared.
    quro.fillInheritedTexts();
    quro.AddQuroSkillMastFromJson(data);
    quro.AddQuroLevelupCostMastFromJson(data);
    quro.AddQuroSkillGrowthMastFromJson(data);
    quro.AddQurogamiLetterTextMastFromJson(data);

    reload(*state.getStageInfo(), data);

    // reload needs a member called addMasterTables; this holder is filled through its own loader,
    // so the two steps are written out.
    EventStageInfo& eventStages = *state.getEventStageInfo();
    eventStages.clearMasterData();
    eventStages.addEventStageInfoFromJson(data);

    reload(*state.getMapInfo(), data);
    reload(*state.getGimmickInfo(), data);
    reload(*state.getBossInfo(), data);
    reload(*state.getCommodityInfo(), data);
    reload(*state.getPurchaseProductInfo(), data);
    reload(*state.getGachaInfo(), data);
    reload(*state.getTutorialInfo(), data);
    reload(*state.getNoticeInfo(), data);
    reload(*state.getMissionInfo(), data);

    EventInfo& events = *state.getEventInfo();
    events.clearMasterData();
    events.addAllMastFromJson(data);

    reload(*state.getEventTutorialInfo(), data);
    reload(*state.getFriendInviteInfo(), data);
    reload(*state.getGardeningInfo(), data);
    reload(*state.getDojoInfo(), data);
    reload(*state.getCraftInfo(), data);
    reload(*state.getDinnerInfo(), data);
    reload(*state.getDinnerMissionInfo(), data);
    reload(*state.getBeginnerMissionInfo(), data);
    reload(*state.getSugorokuInfo(), data);
    reload(*state.getGogoQuroInfo(), data);
    // Tells only that the outer shape was valid; no outcome of a single table's loading is
    // examined.
    return true;
}

/*
 * Runs one dialog class for several kinds of event mission list, with eventType choosing the
 * project, animation, list part and extra buttons. Opening starts with empty rows and sends the
 * progress request; a successful answer fills them through reloadMissionList. A claim goes from
 * touchRowButton or reqGetAllReward into reqGetReward, whose answer updates holdings, progress and
 * counts, then rebuilds the rows, then runs the caller's callback. That order matters, because the
 * rows are rebuilt from EventInfo and the get-all reward dialogs read rewardList.
 */
#include "game/features/missions/AllAreaMissionEventDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/features/missions/MissionAskDialogs.h"
#include "game/features/missions/MissionCommon.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <map>

namespace {

constexpr int kAllAreaCountMissionType = 9100;
using missions::kOverLimit;
constexpr int kAllAreaGardenMaterial = 1101;
constexpr int kKimagureTutorial = 201;
constexpr const char* kAllAreaEventWho = "AllAreaMissionEventDialog";

} // namespace

AllAreaMissionEventDialog* AllAreaMissionEventDialog::create(const std::string& eventId, int eventType)
{
    return makeDialogWith<AllAreaMissionEventDialog>(
        [&eventId, eventType](AllAreaMissionEventDialog* dialog) { return dialog->initWithEventId(eventId, eventType); });
}

// Type 15 alone has its own project. Every other value, not just 6 and 9, falls through to the
// menu mission one, and getDataKey and getAnimePackName split the same way.
std::string AllAreaMissionEventDialog::getProjectFile() const
{
    return eventType == kGardenType ? "ui/ui_garden_mission.abp" : "ui/ui_menu_mission.abp";
}

std::string AllAreaMissionEventDialog::getDataKey() const
{
    return eventType == kGardenType ? "ui_garden_mission" : "ui_menu_mission";
}

std::string AllAreaMissionEventDialog::getAnimePackName() const
{
    return eventType == kGardenType ? "anm_dlg_mission_garden" : "anm_dlg_mission_event";
}

// Type 6 shares project and pack with type 9; among the name overrides it differs only here and in
// getListPartName.
std::string AllAreaMissionEventDialog::getAnimationName() const
{
    if (eventType == kGardenType)
        return "dlg_mission_garden";
    return eventType == kKimagureType ? "dlg_mission_kimagure" : "dlg_mission_event";
}

std::string AllAreaMissionEventDialog::getListPartName() const
{
    if (eventType == kGardenType)
        return "dlg_mission_garden";
    return eventType == kKimagureType ? "dlg_mission_event_dlg_mission__2" : "dlg_mission_event_dlg_mission__1";
}

// Null when the player or the part is missing. The part is looked up before its player is asked
// for, and initWithEventId and onProgressAnswer skip their list work on null.
anim::Player* AllAreaMissionEventDialog::listPlayer() const
{
    const std::string part = getListPartName();
    return player != nullptr && player->getPart(part) != nullptr ? player->getPartPlayer(part) : nullptr;
}

ListLayer* AllAreaMissionEventDialog::createTableView()
{
    return hangTable(listPlayer(), new MissionEventDataSource(rows, getDataKey()));
}

bool AllAreaMissionEventDialog::initWithEventId(const std::string& eventId_, int eventType_)
{
    // Both are stored ahead of init, because the overrides that name the project, animation and
    // list part decide by eventType.
    eventId = eventId_;
    eventType = eventType_;
    const ConfigInfo* config = ConfigInfo::getInstance();
    // The reset has to precede the format flag, since it replaces the whole object and would wipe
    // a flag set earlier. Without a ConfigInfo the grouped format is used.
    rows = {};
    rows.isGroupedFormat = config == nullptr || !config->isOn("MISSION_OLD_DISPLAY_FORMAT");
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);

    anim::Player* list = listPlayer();
    const EventInfo* events = EventInfo::getInstance();
    if (eventType == kArtEventType && list != nullptr) {
        const EventMast* mast = events != nullptr ? events->eventMastMap.find(eventId) : nullptr;
        // The art may be filed under another id: a non-empty extraId in the event's master row
        // wins, otherwise the event's own id serves.
        artEventId = mast != nullptr && !mast->extraId.empty() ? mast->extraId : eventId;
        setEventBaseArt(list, artEventId);
    }
    if (list != nullptr) {
        makeButton(list, "button_all_get_all", [this](anim::CustomSprite*) { reqGetAllReward(false); });
        // Hidden until the progress answer, since nothing can be selected from empty rows;
        // onProgressAnswer then decides.
        list->setPartVisible("button_all_get_all", false);
        if (eventType == kArtEventType)
            makeButton(list, "button_all_event_tuto_1", [this](anim::CustomSprite*) {
                openDialogOnTop(BannerEventDialog::create(eventId, artEventId), nullptr);
            });
    }
    const GameData* game = GameData::getInstance();
    if (game != nullptr && game->isSugorokuMode()) {
        makeButton(player, "button_sugoroku_goal_reward", [this](anim::CustomSprite*) {
            if (BaseDialog* shown = createFeatureDialog("SugorokuPointRewardDialog", {}))
                openDialogOnTop(shown, nullptr);
            else
                engine::log("%s: no \"SugorokuPointRewardDialog\" to open", kAllAreaEventWho);
        });
    } else if (player != nullptr) {
        player->setPartVisible("button_sugoroku_goal_reward", false);
    }
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);

    if (HttpInfo* http = HttpInfo::getInstance()) {
        // The answer can arrive after the dialog has gone, so the callback holds only a weak
        // pointer and tests it before using this. An expired pointer and a null inside it both
        // mean the dialog is gone.
        std::weak_ptr<BaseWnd*> alive = _alive;
        http->reqGetEventAllAreaMissionProgress([this, alive](HttpData* answer) {
            const std::shared_ptr<BaseWnd*> self = alive.lock();
            if (self == nullptr || *self == nullptr) {
                engine::log("%s: the progress answer came after the list closed; ignored", kAllAreaEventWho);
                return;
            }
            // On a missing answer or a non-zero result code nothing is reloaded, so the rows stay
            // empty and the get-all button stays hidden.
            if (answer != nullptr && answer->getSystemResultCode() == 0)
                onProgressAnswer();
        });
    }
    return true;
}

void AllAreaMissionEventDialog::onProgressAnswer()
{
    // Comes first because reqGetAllReward(true) below selects from the rows this rebuilds.
    reloadMissionList();
    anim::Player* list = listPlayer();
    if (list == nullptr)
        return;
    const EventInfo* events = EventInfo::getInstance();
    if (const EventData* event = events != nullptr ? events->getEventDataByType(eventId, eventType) : nullptr)
        CommonUtil::setEndDate(list, event->getEndDate(), nullptr, 28);
    list->setPartVisible("button_all_get_all", reqGetAllReward(true));
}

void AllAreaMissionEventDialog::opened()
{
    MissionListDialog::opened();
    setActive(true);
    if (eventType != kKimagureType)
        return;
    const GameData* game = GameData::getInstance();
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    // The tutorial starts only outside event mode, when its step exists and has not been cleared.
    if ((game == nullptr || !game->isEventMode()) && tutorials != nullptr
        && tutorials->findStep(kKimagureTutorial) != nullptr && !tutorials->isCleared(kKimagureTutorial))
        startTutorial(kKimagureTutorial);
}

void AllAreaMissionEventDialog::reloadMissionList()
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* event = events != nullptr ? events->getEventDataByType(eventId, eventType) : nullptr;
    // An event is over only when its end lies strictly before the server time: with an end of 1000
    // it still runs at 1000 and is over at 1001. An unknown event counts as not over.
    rows.isEventOver = event != nullptr && event->getEndDate() < uirole::serverClock().getServerTime();
    // Each mission is paired with the progress EventInfo holds at this moment, so new progress
    // must be stored before the reload. Without EventInfo the former rows remain.
    if (events != nullptr)
        rows.rebuild(
            rows.isGroupedFormat ? events->getAllAreaMissionList(eventId) : events->getCurrentAllAreaMissionList(eventId),
            [events](const EventAllAreaMissionMast& mast) {
                return missionRowOf(
                    mast.eventAllAreaMissionId, mast, events->getAllAreaMissionProgress(mast.eventAllAreaMissionId));
            });
    if (tableView != nullptr) {
        tableView->reloadKeepingTop();
        refreshScrollBar();
    }
}

void AllAreaMissionEventDialog::touchRowButton(std::int64_t index, const std::string& partName)
{
    if (!isActive() || partName.empty())
        return;
    bool regroup = false;
    // The row comes back by value, so it stays valid when the reload below replaces the rows. A
    // touch may ask for regrouping without yielding a mission; it then ends after the reload.
    const std::optional<MissionData> row = rows.touchedRow(index, partName, regroup, kAllAreaEventWho);
    if (regroup)
        reloadMissionList();
    if (!row)
        return;
    const MissionData mission = *row;
    if (missionrow::isUnlimitedClover(mission.rewardCommodityId)) {
        // This reward is requested only after an OK. The mission is captured by value because the
        // dialog answers after this method has returned.
        openDialogOnTop(GiftGetCloverEndlessAskDialog::create(), whileAlive([this, mission](EResultCode result) {
            if (result == RESULT_OK)
                getOneReward(mission);
        }));
        return;
    }
    getOneReward(mission);
}

void AllAreaMissionEventDialog::getOneReward(const MissionData& row)
{
    const PlayerData* me = playerData();
    // Measured before the request, because applyReceivedRewards adds the reward to the holdings
    // before the callback runs. Holding 95 with a reward of 5, a check made in the callback would
    // already start from 100.
    const int limit = me != nullptr ? me->checkCommodityLimit(row.rewardCommodityId, row.rewardAmount) : 22;
    reqGetReward({ row.missionId }, [this, row, limit] {
        const std::function<void()> reactivate = reactivator();
        // Being over the limit does not hold back the request; it only replaces the reward dialog
        // with the limit message.
        if (limit == kOverLimit) {
            showHoldingLimitMessage();
            return;
        }
        const EventInfo* events = EventInfo::getInstance();
        const EventAllAreaMissionMast* mast
            = events != nullptr ? events->eventAllAreaMissionMastMap.find(row.missionId) : nullptr;
        if (mast == nullptr) {
            engine::log("%s: received mission %d has no row", kAllAreaEventWho, row.missionId);
            // No dialog opens on this path whose closing could wake the list, and touchRowButton
            // ignores touches while it is inactive.
            setActive(true);
            return;
        }
        if (mast->rewardCommodityId == kAllAreaGardenMaterial) {
            openDialogOnTop(GardenRewardDialog::create(kAllAreaGardenMaterial, mast->rewardAmount, mast->rewardParamId), nullptr);
        } else if (mast->rewardCommodityId == missionrow::kCharacterCommodity) {
            // The character's dialogs open over this list; when none opens the list still comes back.
            CommonUtil::onGetQuro(this, mast->rewardParamId, [reactivate](int) { reactivate(); });
        } else {
            openDialogOnTop(
                RewardGetDialog::create(mast->rewardCommodityId, mast->rewardAmount, mast->rewardParamId), nullptr);
        }
    });
}

// With checkOnly it stops after the selection, opening no dialog and sending nothing. Otherwise
// true means that the question was opened, not that rewards have arrived.
bool AllAreaMissionEventDialog::reqGetAllReward(bool checkOnly)
{
    const PlayerData* me = playerData();
    const std::vector<int> ids = rows.selectForGetAll([](int commodityId) { return PlayerData::isCommodityCountable(commodityId); },
        [me](int commodityId, int sum) { return me != nullptr ? me->checkCommodityLimit(commodityId, sum) : 22; });
    if (checkOnly)
        return !ids.empty();
    if (ids.empty()) {
        openDialogOnTop(GiftFailGetAllDialog::create(), nullptr);
        return false;
    }
    // The selected ids travel by value into the callback, so what is requested is the selection
    // made when the question opened.
    openDialogOnTop(GiftAskGetAllDialog::create(), whileAlive([this, ids](EResultCode result) {
        if (result != RESULT_OK)
            return;
        reqGetReward(ids, [this] {
            if (eventType == kGardenType)
                openDialogOnTop(GardenRewardGetListDialog::create(rewardList), nullptr);
            else
                openDialogOnTop(RewardGetListDialog::create(rewardList), nullptr);
        });
    }));
    return true;
}

void AllAreaMissionEventDialog::reqGetReward(const std::vector<int>& ids, const std::function<void()>& done)
{
    const std::vector<int32_t> requested(ids.begin(), ids.end());
    sendRewardRequest(
        kAllAreaEventWho, { kEventEndedResult },
        [this, requested](HttpInfo& http, const HttpInfo::Callback& answered) {
            http.reqGetAllAreaMissionReward(answered, requested, eventId);
        },
        [this, ids, done](HttpData*) {
            // Holdings and progress change first, the rows are then rebuilt from them, and done
            // comes last because it may show rewardList.
            applyReceivedRewards(ids);
            reloadMissionList();
            if (done)
                done();
        });
}

void AllAreaMissionEventDialog::applyReceivedRewards(const std::vector<int>& ids)
{
    rewardList.clear();
    EventInfo* events = EventInfo::getInstance();
    PlayerData* me = playerData();
    std::map<int, int> countedByGroup;
    for (int id : ids) {
        // Recorded even when the id has no master row; such an id then changes no holdings,
        // progress or count and adds no reward entry.
        rows.receivedNowIds.push_back(id);
        const EventAllAreaMissionMast* mast = events != nullptr ? events->eventAllAreaMissionMastMap.find(id) : nullptr;
        if (mast == nullptr) {
            engine::log("%s: received mission %d has no row", kAllAreaEventWho, id);
            continue;
        }
        if (me != nullptr)
            me->addCommodity(mast->rewardCommodityId, mast->rewardAmount);
        if (const MissionProgress* progress = events->getAllAreaMissionProgress(id)) {
            // The stored progress is read-only here, so a copy is altered and written back.
            MissionProgress received = *progress;
            received.isReceivedReward = 1;
            // The ticker told of it when it was met; storing it as just met would tell again.
            received.isJustAchieved = 0;
            events->setAllAreaMissionProgress(received);
        }
        mergeReward(rewardList, mast->rewardCommodityId, mast->rewardParamId, mast->rewardAmount);
        // Missions of type 9100 are left out of the count. The others are tallied by group so that
        // each group is raised once: receipts in groups 1, 1 and 2 give +2 for group 1 and +1 for
        // group 2.
        if (mast->missionType != kAllAreaCountMissionType)
            ++countedByGroup[mast->eventAllAreaMissionGroup];
    }
    // Needs no null test on events: a group gets an entry only after a master row was found
    // through it.
    for (const auto& [group, count] : countedByGroup)
        events->addAllAreaMissionCount(eventId, group, count);
}

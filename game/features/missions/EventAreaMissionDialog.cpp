/*
 * Builds an event's area missions into display rows and claims their rewards singly or all at
 * once. EventAreaMissionRows holds the ordering, grouping and selection rules without any view;
 * the data source draws its rows, and the dialog links both to the event data and the server. A
 * claim runs from a touch through limit checks to reqGetReward, whose answer updates the local
 * data, rebuilds the rows and then opens the result dialog. The ids received while the dialog is
 * open are kept across rebuilds, so those rows do not drop to the bottom at once.
 */
#include "game/features/missions/EventAreaMissionDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/missions/MissionAskDialogs.h"
#include "game/features/missions/MissionCommon.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

// Received missions of this type are left out of the number added to the event's mission count.
constexpr int kCountMissionType = 9100;
using missions::kFits;
using missions::kOverLimit;
constexpr const char* kListPart = "dlg_mission_event_dlg_mission__1";

} // namespace

// --- rows ----------------------------------------------------------------------------------------

bool EventAreaMissionRows::isReceivedNow(int missionId) const
{
    return std::find(receivedNowIds.begin(), receivedNowIds.end(), missionId) != receivedNowIds.end();
}

// Done means received before this dialog claimed anything. A row claimed just now has its received
// flag set too, yet is not done, so sorting does not move it to the end under the player's finger.
bool EventAreaMissionRows::isDone(const EventAreaMissionData& row) const
{
    return row.isReceivedReward != 0 && !isReceivedNow(row.missionId);
}

// Gives three ranks: achieved and not done, then not achieved, then done. Rows of equal rank
// compare false both ways, which keeps the ordering valid for sorting and lets the stable sorts
// preserve the incoming order.
bool EventAreaMissionRows::before(const EventAreaMissionData& a, const EventAreaMissionData& b) const
{
    const bool aDone = isDone(a);
    const bool bDone = isDone(b);
    if (!aDone && bDone)
        return true;
    return !aDone && a.isAchieved() && !bDone && !b.isAchieved();
}

MissionRowState EventAreaMissionRows::stateOf(const EventAreaMissionData& row) const
{
    // Tested first, because a row claimed here also carries the received flag and would otherwise
    // look like an old one.
    if (isReceivedNow(row.missionId))
        return MissionRowState::ReceivedNow;
    if (row.isReceivedReward != 0)
        return MissionRowState::Received;
    if (row.isAchieved())
        return MissionRowState::Claimable;
    // The end of the event only turns unmet missions into failed ones; an achieved, unreceived row
    // has already returned as claimable above.
    return isEventOver ? MissionRowState::Failed : MissionRowState::NotAchieved;
}

void EventAreaMissionRows::buildGrouped(const std::vector<std::pair<EventAreaMissionData, bool>>& missions)
{
    missionList.clear();
    missionGroupMap.clear();
    noticeMissionList.clear();
    // Each pair is taken by value, so setting cellKind changes the copy and not the caller's list.
    for (auto [row, notice] : missions) {
        // The lookup creates the group even when the row turns out to be a notice, so a group
        // holding only notices stays empty. That is why empty groups are skipped below before
        // front() is used.
        std::vector<EventAreaMissionData>& group = missionGroupMap[row.missionGroupId];
        row.cellKind = kCellAlone;
        if (notice) {
            row.cellKind = kCellNotice;
            // Notices stand newest first.
            noticeMissionList.insert(noticeMissionList.begin(), row);
        } else {
            group.push_back(row);
        }
    }
    const auto order = [this](const EventAreaMissionData& a, const EventAreaMissionData& b) { return before(a, b); };
    // Pointers spare copying the groups while they are ordered. They stay good because the map
    // gets no new entries after the first loop.
    std::vector<const std::vector<EventAreaMissionData>*> groups;
    for (auto& [id, group] : missionGroupMap) {
        std::stable_sort(group.begin(), group.end(), order);
        if (!group.empty())
            groups.push_back(&group);
    }
    // Each group is already sorted, so its front row is its best one and stands for the whole
    // group. A group with one claimable row therefore comes before a group with none.
    std::stable_sort(
        groups.begin(), groups.end(), [&order](const auto* a, const auto* b) { return order(a->front(), b->front()); });

    for (const EventAreaMissionData& notice : noticeMissionList)
        missionList.emplace_back(notice);
    for (const std::vector<EventAreaMissionData>* group : groups) {
        // A group of one is shown as a plain row, whatever openedGroups says about it, since there
        // is nothing to unfold.
        if (group->size() == 1) {
            missionList.emplace_back(group->front());
            continue;
        }
        // find is used so that looking does not add an entry; a group never touched counts as
        // closed.
        const auto opened = openedGroups.find(group->front().missionGroupId);
        if (opened != openedGroups.end() && opened->second) {
            for (size_t i = 0; i < group->size(); ++i) {
                // The cell kind is set on a copy, so the rows kept in missionGroupMap stay neutral
                // and only the display list knows about open and closed.
                EventAreaMissionData row = (*group)[i];
                row.cellKind = i == 0 ? kCellGroupOpen : kCellGroupInside;
                missionList.emplace_back(row);
            }
        } else {
            // A closed group shows just its front row. The others stay in missionGroupMap, where
            // candidates still finds them.
            EventAreaMissionData head = group->front();
            head.cellKind = kCellGroupClosed;
            missionList.emplace_back(head);
        }
    }
    const auto received = [](const EventAreaMissionData& row) { return row.isReceivedReward != 0; };
    // The raw flag is used here and not isDone, so claiming the last reward brings up the complete
    // row right away.
    isAllReceived = std::all_of(noticeMissionList.begin(), noticeMissionList.end(), received);
    for (const auto& [id, group] : missionGroupMap)
        isAllReceived = isAllReceived && std::all_of(group.begin(), group.end(), received);
    // The empty entry shifts every mission down by one: mission 0 is then row 1. Code that takes a
    // row index must work on missionList itself and check for the empty entry.
    if (isAllReceived)
        missionList.insert(missionList.begin(), std::nullopt);
}

// The ungrouped format: one flat list in the same three ranks. The group and notice containers are
// emptied so nothing from a grouped build remains.
void EventAreaMissionRows::buildOld(const std::vector<EventAreaMissionData>& missions)
{
    missionList.clear();
    missionGroupMap.clear();
    noticeMissionList.clear();
    std::vector<EventAreaMissionData> sorted = missions;
    for (EventAreaMissionData& row : sorted)
        row.cellKind = kCellAlone;
    std::stable_sort(sorted.begin(), sorted.end(),
        [this](const EventAreaMissionData& a, const EventAreaMissionData& b) { return before(a, b); });
    missionList.assign(sorted.begin(), sorted.end());
    // all_of is true for an empty range, so the extra check keeps an empty list from claiming that
    // everything was received.
    isAllReceived = !sorted.empty()
        && std::all_of(sorted.begin(), sorted.end(), [](const auto& row) { return row.isReceivedReward != 0; });
    if (isAllReceived)
        missionList.insert(missionList.begin(), std::nullopt);
}

// In the grouped format the rows come from the notices and the groups, not from missionList,
// because a closed group lists only its front row and its hidden rewards would be missed. The flat
// format has everything in missionList and only skips the empty entry.
std::vector<EventAreaMissionData> EventAreaMissionRows::candidates() const
{
    std::vector<EventAreaMissionData> all;
    if (!isGroupedFormat) {
        for (const auto& row : missionList)
            if (row)
                all.push_back(*row);
        return all;
    }
    all = noticeMissionList;
    for (const auto& [id, group] : missionGroupMap)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Chooses greedily in candidate order, testing the limit against the running total per commodity
// and not against each reward alone. With room for 100 and rewards of 60, 50 and 30, the 60 is
// taken, the 50 is skipped at 110, and the 30 still fits at 90.
std::vector<int> EventAreaMissionRows::selectForGetAll(
    const std::function<bool(int)>& takes, const std::function<int(int, int)>& limit) const
{
    std::vector<int> ids;
    std::map<int, int> sums;
    for (const EventAreaMissionData& row : candidates()) {
        if (row.isReceivedReward != 0 || !row.isAchieved() || !takes(row.rewardCommodityId))
            continue;
        const int sum = sums[row.rewardCommodityId] + row.rewardAmount;
        if (limit(row.rewardCommodityId, sum) != kFits)
            continue;
        // The total grows only for a reward that is taken; a skipped one must not use up room for
        // those after it.
        ids.push_back(row.missionId);
        sums[row.rewardCommodityId] = sum;
    }
    return ids;
}

// Returns a row only for the get button of a claimable mission. An arrow touch just records the
// group's open state and sets regroup, leaving the caller to rebuild the list. The row is returned
// as a copy, so it survives such a rebuild.
std::optional<EventAreaMissionData> EventAreaMissionRows::touchedRow(
    std::int64_t index, const std::string& partName, bool& regroup, const char* who)
{
    regroup = false;
    if (index < 0 || index >= static_cast<std::int64_t>(missionList.size())) {
        engine::log("%s: a touch on row %lld of %zu", who, static_cast<long long>(index), missionList.size());
        return std::nullopt;
    }
    const std::optional<EventAreaMissionData>& row = missionList[static_cast<size_t>(index)];
    // The complete row has nothing to receive or open.
    if (!row)
        return std::nullopt;
    if (partName == "button_mission_arrow_open_1" || partName == "button_mission_arrow_close_1") {
        // The open arrow stores true and the close arrow false, so repeating a touch does no harm,
        // unlike a toggle.
        openedGroups[row->missionGroupId] = partName == "button_mission_arrow_open_1";
        regroup = true;
        return std::nullopt;
    }
    if (partName != missionrow::kGetButton || stateOf(*row) != MissionRowState::Claimable)
        return std::nullopt;
    return row;
}

// --- the source ----------------------------------------------------------------------------------

std::string MissionEventDataSource::getAnimeKey(std::int64_t index) const
{
    // The range test must come first, as isEmptyEntry indexes the list unchecked. Past this line
    // the index is valid and the entry holds a mission, which the switch below relies on.
    if (!isRowIndex(index) || isEmptyEntry(index))
        return MissionRowDataSource::getAnimeKey(index);
    if (!_rows.isGroupedFormat)
        return missionrow::kRowAnime;
    switch (_rows.missionList[static_cast<size_t>(index)]->cellKind) {
    case kCellNotice:
        return "set_mission/set_mission_attention";
    case kCellGroupClosed:
        return "set_mission/set_mission_storage_closed";
    case kCellGroupInside:
        return "set_mission/set_mission_storage_inside";
    case kCellGroupOpen:
        return "set_mission/set_mission_storage_opend";
    default:
        return missionrow::kRowAnime;
    }
}

void MissionEventDataSource::getButtonNames(std::vector<const char*>& names) const
{
    MissionRowDataSource::getButtonNames(names);
    names.push_back("button_mission_arrow_open_1");
    names.push_back("button_mission_arrow_close_1");
}

bool MissionEventDataSource::isEmptyEntry(std::int64_t index) const
{
    return !_rows.missionList[static_cast<size_t>(index)].has_value();
}

// The entry must hold a mission: the optional is dereferenced unchecked, so the complete row may
// not come here.
void MissionEventDataSource::fillRow(anim::Player* player, std::int64_t index)
{
    const EventAreaMissionData& row = *_rows.missionList[static_cast<size_t>(index)];
    missionrow::setReward(player, row.rewardCommodityId, row.rewardAmount, row.rewardParamId);
    missionrow::setTexts(player, row.missionText, std::min(row.currentCount, row.count), row.count);
    missionrow::applyState(player, _rows.stateOf(row));
}

// --- the dialog ----------------------------------------------------------------------------------

EventAreaMissionDialog* EventAreaMissionDialog::create(const std::string& eventId, int eventType)
{
    return makeDialogWith<EventAreaMissionDialog>(
        [&eventId, eventType](EventAreaMissionDialog* dialog) { return dialog->initWithEventId(eventId, eventType); });
}

anim::Player* EventAreaMissionDialog::listPlayer() const
{
    return player != nullptr && player->getPart(kListPart) != nullptr ? player->getPartPlayer(kListPart) : nullptr;
}

bool EventAreaMissionDialog::initWithEventId(const std::string& eventId_, int eventType_)
{
    eventType = eventType_;
    const ConfigInfo* config = ConfigInfo::getInstance();
    rows = {};
    // Grouping is the default, also without a config; only the switched-on option brings back the
    // flat list.
    rows.isGroupedFormat = config == nullptr || !config->isOn("MISSION_OLD_DISPLAY_FORMAT");
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    const EventInfo* events = EventInfo::getInstance();
    const EventData* event = events != nullptr ? events->getEventDataByType(eventId_, eventType) : nullptr;
    // reloadMissionList looks the event up by id, type and sub id, so all three are set before it
    // runs. An unknown event leaves the sub id at 0.
    eventId = eventId_;
    eventSubId = event != nullptr ? event->getEventSubId() : 0;
    reloadMissionList();

    anim::Player* list = listPlayer();
    if (list != nullptr) {
        setEventBaseArt(list, eventId);
        // Touches count only while this dialog is active, so a second tap cannot start another
        // claim beneath an open dialog.
        makeButton(list, "button_all_get_all", [this](anim::CustomSprite*) {
            if (isActive())
                reqGetAllReward();
        });
        makeButton(list, "button_all_event_tuto_1", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            const GameData* game = GameData::getInstance();
            engine::ValueMap args;
            args["eventId"] = engine::Value(eventId);
            // The same help button opens the board-mode tutorial or the general event explanation,
            // depending on the game mode at the time of the touch.
            const char* name
                = game != nullptr && game->isSugorokuMode() ? "SugorokuTutorialDialog" : "BannerEventDialog";
            if (BaseDialog* shown = createFeatureDialog(name, args))
                openDialogOnTop(shown, nullptr);
            else
                engine::log("EventAreaMissionDialog: no \"%s\" to open", name);
        });
    }
    const GameData* game = GameData::getInstance();
    if (game != nullptr && game->isSugorokuMode()) {
        makeButton(player, "button_sugoroku_goal_reward", [this](anim::CustomSprite*) {
            if (BaseDialog* shown = createFeatureDialog("SugorokuPointRewardDialog", {}))
                openDialogOnTop(shown, nullptr);
            else
                engine::log("EventAreaMissionDialog: no \"SugorokuPointRewardDialog\" to open");
        });
    } else if (player != nullptr) {
        // Outside that mode the button has no handler, so it is hidden.
        player->setPartVisible("button_sugoroku_goal_reward", false);
    }
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

ListLayer* EventAreaMissionDialog::createTableView()
{
    return hangTable(listPlayer(), new MissionEventDataSource(rows));
}

// Rebuilds the rows from the current event data and redraws the table. It runs at init, after an
// arrow touch and after every received reward, so it must keep working when called repeatedly;
// open groups and just-received ids live in rows for that reason.
void EventAreaMissionDialog::reloadMissionList()
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* event = events != nullptr ? events->getEventDataByType(eventId, eventType) : nullptr;
    // Both times are compared unscaled, so the end date is in milliseconds like the server clock.
    // An event that is not found counts as still running.
    rows.isEventOver = event != nullptr && event->getEndDate() < uirole::serverClock().getServerTime();
    if (events != nullptr)
        rows.rebuild(rows.isGroupedFormat ? events->getAreaMissionList(eventId, eventSubId)
                                          : events->getCurrentAreaMissionList(eventId, eventSubId),
            [events](const EventAreaMissionMast& mast) {
                return missionRowOf(
                    mast.eventAreaMissionId, mast, events->getAreaMissionProgress(mast.eventAreaMissionId));
            });
    if (tableView != nullptr) {
        // Rows on screen keep their place when a group opens or closes or a reward comes in.
        tableView->reloadKeepingTop();
        refreshScrollBar();
    }
    updateCompletionRate();
}

void EventAreaMissionDialog::updateCompletionRate()
{
    anim::Player* list = listPlayer();
    const EventInfo* events = EventInfo::getInstance();
    if (list == nullptr || events == nullptr)
        return;
    const std::string text = uitext::format(uirole::textSource().getText("LS_TEXT_EVENT_MISSION_RATE_MISSION_DIALOG"),
        { events->getEventCompletionRate(eventId) });
    list->setPartLabel("ui_systemfont_date", text, engine::Color3B(255, 255, 255), 1, 1, 30);
}

// One touch leads to at most one of four things: a rebuild for an arrow, a clover question, a
// point-limit question, or the claim itself. Both questions claim only on RESULT_OK.
void EventAreaMissionDialog::touchRowButton(std::int64_t index, const std::string& partName)
{
    if (!isActive() || partName.empty())
        return;
    bool regroup = false;
    const std::optional<EventAreaMissionData> row = rows.touchedRow(index, partName, regroup, "EventAreaMissionDialog");
    if (regroup)
        reloadMissionList();
    if (!row)
        return;
    // The callback captures its own copy of the mission, since the answer can arrive after this
    // function's locals are gone.
    const EventAreaMissionData mission = *row;
    const auto afterAsking = whileAlive([this, mission](EResultCode result) {
        if (result == RESULT_OK)
            getOneReward(mission);
    });
    if (missionrow::isUnlimitedClover(mission.rewardCommodityId)) {
        openDialogOnTop(GiftGetCloverEndlessAskDialog::create(), afterAsking);
        return;
    }
    // Event points over the limit are asked about before the claim. Other commodities over their
    // limit are claimed without asking, and getOneReward tells the player afterwards.
    if (mission.rewardCommodityId == kPointCommodity
        && checkRewardLimit(kPointCommodity, mission.rewardAmount) == kOverLimit) {
        openDialogOnTop(EventPointFullDialog::create(), afterAsking);
        return;
    }
    getOneReward(mission);
}

// The event's own point limit decides first. A verdict of 30 passes the question on to the
// player's general commodity limit, and is also assumed when there is no event data. Without
// player data the amount counts as fitting.
int EventAreaMissionDialog::checkRewardLimit(int commodityId, int amount) const
{
    const EventInfo* events = EventInfo::getInstance();
    const int verdict = events != nullptr ? events->checkEventPointLimit(eventId, commodityId, amount) : 30;
    if (verdict != 30)
        return verdict;
    const PlayerData* me = playerData();
    return me != nullptr ? me->checkCommodityLimit(commodityId, amount) : kFits;
}

void EventAreaMissionDialog::getOneReward(const EventAreaMissionData& row)
{
    // Event points were asked about before.
    const int limit
        = row.rewardCommodityId == kPointCommodity ? kFits : checkRewardLimit(row.rewardCommodityId, row.rewardAmount);
    reqGetReward({ row.missionId }, [this, row, limit] {
        const std::function<void()> reactivate = reactivator();
        if (limit == kOverLimit) {
            showHoldingLimitMessage();
            return;
        }
        if (row.rewardCommodityId == kCharacterCommodity) {
            // The character's dialogs open over this list; when none opens the list still comes back.
            CommonUtil::onGetQuro(this, row.rewardParamId, [reactivate](int) { reactivate(); });
            return;
        }
        openDialogOnTop(RewardGetDialog::create(row.rewardCommodityId, row.rewardAmount, row.rewardParamId), nullptr);
    });
}

void EventAreaMissionDialog::reqGetAllReward()
{
    // Get-all takes event points and countable commodities; rewards such as characters must be
    // claimed from their own row. The limit function receives the running total, not one reward's
    // amount.
    const std::vector<int> ids = rows.selectForGetAll(
        [](int commodityId) { return commodityId == kPointCommodity || PlayerData::isCommodityCountable(commodityId); },
        [this](int commodityId, int sum) { return checkRewardLimit(commodityId, sum); });
    if (ids.empty()) {
        openDialogOnTop(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    // The ids are fixed before the question is asked, so the player confirms exactly this
    // selection.
    openDialogOnTop(GiftAskGetAllDialog::create(), whileAlive([this, ids](EResultCode result) {
        if (result != RESULT_OK)
            return;
        reqGetReward(ids, [this] {
            // rewardList was refilled by applyReceivedRewards before this callback runs, so it
            // holds the rewards of this request only.
            openDialogOnTop(RewardGetListDialog::create(rewardList), nullptr);
            updateCompletionRate();
        });
    }));
}

void EventAreaMissionDialog::reqGetReward(const std::vector<int>& ids, const std::function<void()>& done)
{
    const std::vector<int32_t> requested(ids.begin(), ids.end());
    sendRewardRequest(
        "EventAreaMissionDialog", { kEventEndedResult },
        [this, requested](HttpInfo& http, const HttpInfo::Callback& answered) {
            http.reqGetEventAreaMissionReward(answered, requested, eventId);
        },
        [this, ids, done](HttpData*) {
            // The order matters: the progress and the just-received ids must be updated before the
            // rows are rebuilt from them, and listeners and the result dialog come last so that
            // they meet finished data.
            applyReceivedRewards(ids);
            reloadMissionList();
            post("event_UpdateAreaMission");
            if (done)
                done();
        });
}

// Brings the local data in line with a successful answer: marks progress as received, adds
// commodities and gathers the reward list. It works from the requested ids, not from the answer's
// contents, so it must run once per successful request.
void EventAreaMissionDialog::applyReceivedRewards(const std::vector<int>& ids)
{
    rewardList.clear();
    EventInfo* events = EventInfo::getInstance();
    PlayerData* me = playerData();
    int counted = 0;
    for (int id : ids) {
        // Remembered before the row lookup, so even an id without a row is marked as received in
        // this dialog.
        rows.receivedNowIds.push_back(id);
        // A found row also proves that events is not null, which the progress lookup below depends
        // on.
        const EventAreaMissionMast* mast = events != nullptr ? events->findEventAreaMission(id) : nullptr;
        if (mast == nullptr) {
            engine::log("EventAreaMissionDialog: received mission %d has no row", id);
            continue;
        }
        // Event points are not added to the player's commodities here; the posted event lets
        // listeners refresh their point display.
        if (mast->rewardCommodityId == kPointCommodity)
            post("event_UpdateEventPoint");
        else if (me != nullptr)
            me->addCommodity(mast->rewardCommodityId, mast->rewardAmount);
        if (const MissionProgress* progress = events->getAreaMissionProgress(id)) {
            // The stored progress is read-only through this pointer, so a changed copy is written
            // back.
            MissionProgress received = *progress;
            received.isReceivedReward = 1;
            // The ticker told of it when it was met; storing it as just met would tell again.
            received.isJustAchieved = 0;
            events->setAreaMissionProgress(received);
        }
        mergeReward(rewardList, mast->rewardCommodityId, mast->rewardParamId, mast->rewardAmount);
        if (mast->missionType != kCountMissionType)
            ++counted;
    }
    // Added once for the whole batch: three received missions with one of type 9100 raise the
    // count by 2. Missions without a row were skipped and do not count.
    if (counted > 0 && events != nullptr)
        events->addAreaMissionCount(eventId, eventSubId, counted);
}

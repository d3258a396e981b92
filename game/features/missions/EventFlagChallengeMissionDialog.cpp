/*
 * Shows the rewards of a type 33 event as mission rows and receives them one at a time or in one
 * batch. Initialisation finds the event's sub id and map, reloadMissionList fetches and sorts the
 * master rows, and the data source draws them through a reference to the dialog's `rows`. A row's
 * state is not stored: it is worked out on demand from the stage records in EventStageInfo and the
 * received rewards in EventInfo. An answered request therefore marks EventInfo first and redraws
 * afterwards, which turns the same rows to received without a new sort.
 */
#include "game/features/missions/EventFlagChallengeMissionDialog.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/features/missions/MissionCommon.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

constexpr int kFlagsNeeded = 4;
using missions::kOverLimit;
constexpr const char* kFlagListPart = "dlg_s_flag_chg_mission";
constexpr const char* kFlagChallengeWho = "EventFlagChallengeMissionDialog";

// A stage the player has no record of counts as unreached; with a record, star 3 fails while 4 or
// 5 passes.
bool hasFlags(EventStageInfo& stages, int stageId)
{
    const PlayerEventStage* record = stages.findPlayerStage(stageId);
    return record != nullptr && record->star >= kFlagsNeeded;
}

// Keeps a reference and no copy, so a reloaded list is seen at once; the rows it was given must
// outlive it.
class FlagChallengeDataSource : public MissionRowDataSource {
public:
    explicit FlagChallengeDataSource(const FlagChallengeRows& rows)
        : _rows(rows)
    {
    }

protected:
    std::int64_t rowCount() const override { return static_cast<std::int64_t>(_rows.missionList.size()); }
    // fillRow dereferences its entry without a check, so a null pointer has to be reported as
    // empty here.
    bool isEmptyEntry(std::int64_t index) const override
    {
        return _rows.missionList[static_cast<size_t>(index)] == nullptr;
    }
    void fillRow(anim::Player* player, std::int64_t index) override
    {
        const EventRewardMast& row = *_rows.missionList[static_cast<size_t>(index)];
        missionrow::setReward(player, row.commodityId, row.amount, 0);
        if (player != nullptr)
            player->setPartVisible("layout_set_gift_set_gift_quro_1", false);
        const auto [done, target] = _rows.achievement(row);
        missionrow::setTexts(player, row.eventText, done, target);
        missionrow::applyState(player, _rows.stateOf(row));
    }

private:
    const FlagChallengeRows& _rows;
};

} // namespace

// --- rows ----------------------------------------------------------------------------------------

bool FlagChallengeRows::isReceived(const EventRewardMast& row) const
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->isRewardAlreadyGot(row.eventId, row.eventSubId, row.rewardBoxId, row.index);
}

bool FlagChallengeRows::isAchieved(const EventRewardMast& row) const
{
    EventStageInfo* stages = EventStageInfo::getInstance();
    if (stages == nullptr)
        return false;
    // From 2 up the box number is itself the stage id: box 7 is reached when stage 7 has its
    // flags, whatever the other stages have.
    if (row.rewardBoxId >= 2)
        return hasFlags(*stages, row.rewardBoxId);
    // "Every stage" of a map without stages is no goal met.
    const std::vector<const EventStageMast*> map = stages->getMapStageListByMapId(mapId);
    // all_of answers true for an empty range, so the empty check is what keeps such a map from
    // counting as completed.
    return !map.empty()
        && std::all_of(map.begin(), map.end(), [stages](const EventStageMast* stage) {
               return hasFlags(*stages, stage->eventStageId);
           });
}

MissionRowState FlagChallengeRows::stateOf(const EventRewardMast& row) const
{
    // Tested first because a received row usually still meets its goal and would otherwise show as
    // claimable again.
    if (isReceived(row))
        return MissionRowState::Received;
    return isAchieved(row) ? MissionRowState::Claimable : MissionRowState::NotAchieved;
}

std::pair<int, int> FlagChallengeRows::achievement(const EventRewardMast& row) const
{
    if (row.rewardBoxId >= 2)
        return { isAchieved(row) ? 1 : 0, 1 };
    EventStageInfo* stages = EventStageInfo::getInstance();
    if (stages == nullptr)
        return { 0, 0 };
    const std::vector<const EventStageMast*> map = stages->getMapStageListByMapId(mapId);
    const auto flagged = std::count_if(map.begin(), map.end(),
        [stages](const EventStageMast* stage) { return hasFlags(*stages, stage->eventStageId); });
    // With 10 stages on the map and 7 of them at 4 flags the row reads 7/10. A map without stages
    // gives 0/0, which isAchieved still treats as not met.
    return { static_cast<int>(flagged), static_cast<int>(map.size()) };
}

void FlagChallengeRows::sort()
{
    // A received box 1, an unreached box 3 and a claimable box 5 come out as 5, 3, 1: the box
    // number decides only between rows of the same state.
    std::stable_sort(missionList.begin(), missionList.end(), [this](const EventRewardMast* a, const EventRewardMast* b) {
        const bool aClaimable = isClaimable(*a);
        const bool bClaimable = isClaimable(*b);
        if (aClaimable != bClaimable)
            return aClaimable;
        const bool aReceived = isReceived(*a);
        const bool bReceived = isReceived(*b);
        if (aReceived != bReceived)
            return !aReceived;
        return a->rewardBoxId < b->rewardBoxId;
    });
}

// --- the dialog ----------------------------------------------------------------------------------

EventFlagChallengeMissionDialog* EventFlagChallengeMissionDialog::create(const std::string& eventId)
{
    return makeDialogWith<EventFlagChallengeMissionDialog>(
        [&eventId](EventFlagChallengeMissionDialog* dialog) { return dialog->initWithEventId(eventId); });
}

void EventFlagChallengeMissionDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2", RESULT_CANCEL });
}

// Only a cancel after something was received is turned into OK; every other result passes through
// unchanged.
void EventFlagChallengeMissionDialog::close(EResultCode result)
{
    // The map refreshes its flag box only after something changed.
    MissionListDialog::close(result == RESULT_CANCEL && hasReceived ? RESULT_OK : result);
}

anim::Player* EventFlagChallengeMissionDialog::listPlayer() const
{
    return player != nullptr && player->getPart(kFlagListPart) != nullptr ? player->getPartPlayer(kFlagListPart) : nullptr;
}

ListLayer* EventFlagChallengeMissionDialog::createTableView()
{
    // The dialog itself plays from another project, so the mission project is added separately
    // before the table is hung.
    anim::ResourceManager::getInstance()->addData("ui/ui_menu_mission.abp");
    return hangTable(listPlayer(), new FlagChallengeDataSource(rows));
}

bool EventFlagChallengeMissionDialog::initWithEventId(const std::string& eventId_)
{
    eventId = eventId_;
    // Assigning in place keeps the same object, so a data source that refers to `rows` stays
    // valid.
    rows = {};
    rows.eventId = eventId;
    const EventInfo* events = EventInfo::getInstance();
    const EventData* event = events != nullptr ? events->getEventDataByType(eventId, kFlagChallengeType) : nullptr;
    // An event that is not found leaves the map at 0 and the list empty; initialisation still goes
    // on, just without an end date.
    if (event != nullptr) {
        eventSubId = event->getEventSubId();
        // Without the first area's row the goal has no map: map 0 has no stages.
        const EventAreaOpenMast* area = events->findEventAreaOpen(eventId, 1);
        rows.mapId = area != nullptr ? area->mapId : 0;
    }
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    if (anim::Player* list = listPlayer()) {
        if (event != nullptr)
            CommonUtil::setEndDate(list, event->getEndDate(), "ui_systemfont_date", 28);
        makeButton(list, "button_all_get_all", [this](anim::CustomSprite*) { reqGetAllReward(); });
        makeButton(list, "button_all_event_tuto", [this](anim::CustomSprite*) {
            if (BaseDialog* help = createFeatureDialog("EventGreatFlagChallengeDialog", {}))
                openDialogOnTop(help, nullptr);
            else
                engine::log("%s: no \"EventGreatFlagChallengeDialog\" to open", kFlagChallengeWho);
        });
    }
    reloadMissionList();
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

// The only place where the row order changes. The entries are plain pointers to master rows, which
// the dialog neither owns nor deletes.
void EventFlagChallengeMissionDialog::reloadMissionList()
{
    // Cleared before the lookup, so an event that has meanwhile gone leaves an empty list and no
    // stale rows.
    rows.missionList.clear();
    const EventInfo* events = EventInfo::getInstance();
    if (events != nullptr && events->getEventDataByType(eventId, kFlagChallengeType) != nullptr)
        rows.missionList = events->getEventRewardListBySubId(eventId, eventSubId);
    rows.sort();
    if (tableView != nullptr) {
        tableView->reloadData();
        refreshScrollBar();
    }
}

void EventFlagChallengeMissionDialog::touchRowButton(std::int64_t index, const std::string& partName)
{
    if (!isActive() || partName != missionrow::kGetButton)
        return;
    if (index < 0 || index >= static_cast<std::int64_t>(rows.missionList.size())) {
        engine::log("%s: a touch on row %lld of %zu", kFlagChallengeWho, static_cast<long long>(index),
            rows.missionList.size());
        return;
    }
    const EventRewardMast* row = rows.missionList[static_cast<size_t>(index)];
    if (row == nullptr || !rows.isClaimable(*row))
        return;
    const PlayerData* me = playerData();
    // Asked before the request, against the holdings as they are now, and carried along to the
    // answer. It does not stop the request; it only chooses between the holding-limit message and
    // the reward dialog.
    const int limit = me != nullptr ? me->checkCommodityLimit(row->commodityId, row->amount) : 22;
    // Copied out of the row because the answer comes later and should not depend on the row
    // pointer.
    const RewardValue reward { row->commodityId, row->paramId, row->amount };
    reqGetReward({ EventGetRewardData(row->eventSubId, row->rewardBoxId, row->index) }, [this, reward, limit] {
        if (limit == kOverLimit) {
            showHoldingLimitMessage();
            return;
        }
        openDialogOnTop(RewardBagGetListDialog::create({ reward }), nullptr);
    });
}

void EventFlagChallengeMissionDialog::reqGetAllReward()
{
    // reqGetReward appends to this list, so it is emptied here for the reward dialog to show this
    // batch alone.
    rewardList.clear();
    std::vector<EventGetRewardData> targets;
    for (const EventRewardMast* row : rows.missionList)
        if (row != nullptr && rows.isClaimable(*row))
            targets.emplace_back(row->eventSubId, row->rewardBoxId, row->index);
    if (targets.empty())
        return;
    reqGetReward(targets, [this] { openDialogOnTop(RewardGetListDialog::create(rewardList), nullptr); });
}

void EventFlagChallengeMissionDialog::reqGetReward(
    const std::vector<EventGetRewardData>& targets, const std::function<void()>& done)
{
    // The callbacks hold their own copies of `targets` and `done`, since the caller's objects may
    // be gone when the answer comes.
    sendRewardRequest(
        kFlagChallengeWho, { kEventEndedResult },
        [this, targets](HttpInfo& http, const HttpInfo::Callback& answered) {
            http.reqEventGetReward(answered, eventId, targets);
        },
        [this, targets, done](HttpData*) {
            EventInfo* events = EventInfo::getInstance();
            for (const EventGetRewardData& target : targets) {
                const EventRewardMast* row = events != nullptr
                    ? events->findEventReward(eventId, eventSubId, target.getRewardBoxId(), target.getIndex())
                    : nullptr;
                // A reward whose master row is not found adds nothing to the shown list but is
                // still marked as received below.
                if (row != nullptr)
                    rewardList.push_back({ row->commodityId, row->paramId, row->amount });
                // isReceived reads this mark, so it must be set before the table reloads;
                // otherwise the row would be drawn as claimable again.
                if (events != nullptr)
                    events->addAlreadyGotReward(eventId, eventSubId, target.getRewardBoxId(), target.getIndex());
            }
            hasReceived = true;
            // Received rows keep their places and show as received.
            if (tableView != nullptr)
                tableView->reloadData();
            // Runs last because the get-all dialog is built from rewardList, which is complete
            // only now.
            if (done)
                done();
        });
}

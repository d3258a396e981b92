/*
 * Lists the point rewards of one event and receives them singly or all together. buildRewardList
 * copies the master rows and the player's points into `rows` during initialisation; after that the
 * dialog works on these copies, and reloadRewardList only sorts and redraws them. A touched row or
 * the get-all button leads to reqGetReward, whose answer marks the copies as received, fills
 * rewardList, sorts again and then opens a reward dialog. The data source draws from the same
 * `rows` by reference.
 */
#include "game/features/missions/MissionEventDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/features/missions/MissionAskDialogs.h"
#include "game/features/missions/MissionCommon.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

using missions::kOverLimit;
constexpr const char* kMissionEventPagePart = "dlg_mission_event_dlg_mission__1";
constexpr const char* kMissionEventWho = "MissionEventDialog";

// Only the currencies this list keeps count of locally; the rest come with the next answer.
bool isHeldCounter(int commodityId)
{
    return commodityId == 502 || commodityId == 503 || commodityId == 511 || commodityId == 512;
}

// Refers to the dialog's rows without owning them, so it must not be used after the dialog has
// gone.
class EventRewardDataSource : public MissionRowDataSource {
public:
    explicit EventRewardDataSource(const EventRewardRows& rows)
        : _rows(rows)
    {
    }

protected:
    std::int64_t rowCount() const override { return static_cast<std::int64_t>(_rows.missionList.size()); }
    std::string getCompleteAnimeKey() const override { return "set_mission_complete/set_event_complete"; }
    // An entry without a value is the complete row that sort puts at index 0; fillRow would have
    // nothing to dereference there.
    bool isEmptyEntry(std::int64_t index) const override
    {
        return !_rows.missionList[static_cast<size_t>(index)].has_value();
    }
    void fillRow(anim::Player* player, std::int64_t index) override
    {
        const EventRewardData& row = *_rows.missionList[static_cast<size_t>(index)];
        if (player != nullptr)
            player->setPartVisible("layout_set_gift_set_gift_quro_1", false);
        missionrow::setReward(player, row.commodityId, row.amount, 0);
        // Points beyond the goal are cut off for display: 350 points on a goal of 200 read
        // 200/200.
        missionrow::setTexts(player, row.eventText, std::min(row.currentPoint, row.needPoint), row.needPoint);
        missionrow::applyState(player, _rows.stateOf(row));
    }

private:
    const EventRewardRows& _rows;
};

} // namespace

// --- rows ----------------------------------------------------------------------------------------

bool EventRewardRows::isReceivedNow(const EventRewardData& row) const
{
    return std::any_of(receivedNowRewards.begin(), receivedNowRewards.end(), [&row](const EventGetRewardData& got) {
        return got.getEventSubId() == row.eventSubId && got.getIndex() == row.index;
    });
}

// The order of the tests matters. An achieved row stays claimable even after the event has ended;
// only a row that missed its goal turns from not achieved to failed at that time.
MissionRowState EventRewardRows::stateOf(const EventRewardData& row) const
{
    if (row.isReceived != 0)
        return isReceivedNow(row) ? MissionRowState::ReceivedNow : MissionRowState::Received;
    if (row.isAchieved())
        return MissionRowState::Claimable;
    return isEventOver ? MissionRowState::Failed : MissionRowState::NotAchieved;
}

void EventRewardRows::sort(bool allReceived)
{
    std::vector<EventRewardData> sorted;
    // Skipping entries without a value drops the complete row of the previous sort, so repeated
    // sorts never pile up a second one.
    for (const auto& row : missionList)
        if (row)
            sorted.push_back(*row);
    // The order is a strict weak one; a stable sort keeps equal rows as they came.
    std::stable_sort(sorted.begin(), sorted.end(), [this](const EventRewardData& a, const EventRewardData& b) {
        // Done rows go last, and among the others the achieved ones lead. For a done A, an
        // unreached B and an achieved C the result is C, B, A.
        const bool aDone = isDone(a);
        const bool bDone = isDone(b);
        if (!aDone && bDone)
            return true;
        return !aDone && a.isAchieved() && !bDone && !b.isAchieved();
    });
    isAllReceived = allReceived;
    missionList.assign(sorted.begin(), sorted.end());
    // Added only after sorting, since it has no data to compare. It moves every reward down by
    // one, so indices from before this call no longer fit.
    if (isAllReceived)
        missionList.insert(missionList.begin(), std::nullopt);
}

// --- the dialog ----------------------------------------------------------------------------------

MissionEventDialog* MissionEventDialog::create(const std::string& eventId)
{
    return makeDialogWith<MissionEventDialog>(
        [&eventId](MissionEventDialog* dialog) { return dialog->initWithEventId(eventId); });
}

anim::Player* MissionEventDialog::pagePlayer() const
{
    return player != nullptr && player->getPart(kMissionEventPagePart) != nullptr
        ? player->getPartPlayer(kMissionEventPagePart)
        : nullptr;
}

// The event may be stored under type 2 or type 3; type 2 wins when both exist, and null means
// there is no point data.
const EventData* MissionEventDialog::pointEvent() const
{
    const EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return nullptr;
    const EventData* event = events->getEventDataByType(eventId, 2);
    return event != nullptr ? event : events->getEventDataByType(eventId, 3);
}

ListLayer* MissionEventDialog::createTableView()
{
    return hangTable(pagePlayer(), new EventRewardDataSource(rows));
}

bool MissionEventDialog::initWithEventId(const std::string& eventId_)
{
    eventId = eventId_;
    // The same object is reset and not replaced, so references to `rows` held by the table's data
    // source stay good.
    rows = {};
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    const EventData* event = pointEvent();
    if (anim::Player* page = pagePlayer()) {
        setEventBaseArt(page, eventId);
        // Without point data there is no end to show.
        if (event != nullptr)
            CommonUtil::setEndDate(page, event->getEndDate(), nullptr, 28);
        makeButton(page, "button_all_get_all", [this](anim::CustomSprite*) { reqGetAllReward(); });
        makeButton(page, "button_all_event_tuto_1",
            [this](anim::CustomSprite*) { openDialogOnTop(BannerEventDialog::create(eventId), nullptr); });
    }
    if (player != nullptr)
        player->setPartVisible("button_sugoroku_goal_reward", false);
    rows.receivedNowRewards.clear();
    // Building comes first because reloadRewardList fetches no rewards; it only orders what is
    // already in the list.
    buildRewardList();
    reloadRewardList();
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

void MissionEventDialog::buildRewardList()
{
    rows.missionList.clear();
    const EventInfo* events = EventInfo::getInstance();
    const MastList<EventRewardMast>* rewards = events != nullptr ? events->getEventRewardList(eventId) : nullptr;
    if (rewards == nullptr)
        return;
    for (const auto& reward : *rewards) {
        // Points are looked up by each reward's sub id, so rewards of one event can count against
        // different totals.
        const EventData* data = events->getEventDataBySubId(eventId, reward->eventSubId);
        EventRewardData row;
        row.eventSubId = reward->eventSubId;
        row.rewardBoxId = reward->rewardBoxId;
        row.index = reward->index;
        row.eventText = reward->eventText;
        // Type 2 counts the current points and type 3 the highest: with 120 points now and a
        // maximum of 300, a goal of 200 is reached under type 3 but not under type 2. Other types
        // count as 0.
        if (data != nullptr)
            row.currentPoint = data->getType() == 2 ? data->getPoint() : data->getType() == 3 ? data->getMaxPoint() : 0;
        row.needPoint = reward->needPoint;
        row.commodityId = reward->commodityId;
        row.amount = reward->amount;
        row.isReceived
            = events->isRewardAlreadyGot(eventId, reward->eventSubId, reward->rewardBoxId, reward->index) ? 1 : 0;
        rows.missionList.emplace_back(row);
    }
}

void MissionEventDialog::reloadRewardList()
{
    const EventData* event = pointEvent();
    // The comparison is strict, so at the exact end time the event still counts as running.
    // Without point data it never counts as over.
    rows.isEventOver = event != nullptr && event->getEndDate() < uirole::serverClock().getServerTime();
    const EventInfo* events = EventInfo::getInstance();
    rows.sort(events != nullptr && events->isAllRewardReceived(eventId));
    if (tableView != nullptr) {
        tableView->reloadKeepingTop();
        refreshScrollBar();
    }
}

void MissionEventDialog::touchRowButton(std::int64_t index, const std::string& partName)
{
    if (!isActive() || partName != missionrow::kGetButton)
        return;
    // The index comes from the table and is checked against the list before use; a touch outside
    // it is logged and dropped.
    if (index < 0 || index >= static_cast<std::int64_t>(rows.missionList.size())) {
        engine::log(
            "%s: a touch on row %lld of %zu", kMissionEventWho, static_cast<long long>(index), rows.missionList.size());
        return;
    }
    // Taken as a copy because the list is sorted again, and its entries moved, when an answer
    // arrives.
    const std::optional<EventRewardData> row = rows.missionList[static_cast<size_t>(index)];
    // The complete row never reaches a reward.
    if (!row || !row->isClaimable())
        return;
    const EventRewardData reward = *row;
    if (missionrow::isUnlimitedClover(reward.commodityId)) {
        // Nothing is requested until the question is answered with OK; any other result leaves the
        // reward claimable.
        openDialogOnTop(GiftGetCloverEndlessAskDialog::create(), whileAlive([this, reward](EResultCode result) {
            if (result == RESULT_OK)
                getOneReward(reward);
        }));
        return;
    }
    getOneReward(reward);
}

void MissionEventDialog::getOneReward(const EventRewardData& row)
{
    const PlayerData* me = playerData();
    // Must be asked before the request: applyReceived may add the reward to the holdings, and a
    // later check would count it twice. With 10 held and a reward of 5, it should judge 10 plus 5
    // and not 15 plus 5.
    const int limit = me != nullptr ? me->checkCommodityLimit(row.commodityId, row.amount) : 22;
    reqGetReward({ row.key() }, [this, row, limit] {
        // The reward has been requested and applied either way; the stored answer only decides
        // which dialog tells the player.
        if (limit == kOverLimit) {
            showHoldingLimitMessage();
            return;
        }
        openDialogOnTop(RewardGetDialog::create(row.commodityId, row.amount), nullptr);
    });
}

void MissionEventDialog::reqGetAllReward()
{
    if (!isActive())
        return;
    std::vector<EventGetRewardData> targets;
    // The complete row has no value and is passed over; the targets follow the order shown in the
    // list.
    for (const auto& row : rows.missionList)
        if (row && row->isClaimable())
            targets.push_back(row->key());
    if (targets.empty())
        return;
    reqGetReward(targets, [this] { openDialogOnTop(RewardGetListDialog::create(rewardList), nullptr); });
}

void MissionEventDialog::reqGetReward(const std::vector<EventGetRewardData>& targets, const std::function<void()>& done)
{
    // Forgets the previous batch, so only the rewards of this request show as received now;
    // earlier ones fall back to plain received.
    rows.receivedNowRewards.clear();
    sendRewardRequest(
        kMissionEventWho, { kEventEndedResult },
        [this, targets](HttpInfo& http, const HttpInfo::Callback& answered) {
            http.reqEventGetReward(answered, eventId, targets);
        },
        [this, targets, done](HttpData*) {
            // The order is fixed: marks and rewardList first, then the sort that relies on those
            // marks, and last `done`, which opens a dialog that may read rewardList.
            applyReceived(targets);
            reloadRewardList();
            if (done)
                done();
        });
}

void MissionEventDialog::applyReceived(const std::vector<EventGetRewardData>& targets)
{
    // Emptied here, so the list describes one answer only, for single rewards as well as for
    // get-all.
    rewardList.clear();
    const EventInfo* events = EventInfo::getInstance();
    PlayerData* me = playerData();
    for (const EventGetRewardData& target : targets) {
        rows.receivedNowRewards.push_back(target);
        // The reward's own box: another box's row would add a wrong amount.
        const EventRewardMast* reward = events != nullptr
            ? events->findEventReward(eventId, target.getEventSubId(), target.getRewardBoxId(), target.getIndex())
            : nullptr;
        // Without a master row the amount is unknown, so holdings and rewardList stay untouched,
        // but the row below is still marked as received.
        if (reward == nullptr) {
            engine::log("%s: received reward %d/%d/%d has no row; nothing added", kMissionEventWho,
                target.getEventSubId(), target.getRewardBoxId(), target.getIndex());
        } else {
            // Other commodities are left alone here, so their shown holdings change only when
            // server data brings them.
            if (me != nullptr && isHeldCounter(reward->commodityId))
                me->addCommodity(reward->commodityId, reward->amount);
            mergeReward(rewardList, reward->commodityId, reward->paramId, reward->amount);
        }
        for (auto& row : rows.missionList)
            if (row && row->eventSubId == target.getEventSubId() && row->index == target.getIndex()) {
                // The rows are copies, so the mark must be set on the copy itself for stateOf to
                // see it.
                row->isReceived = 1;
                break;
            }
    }
}

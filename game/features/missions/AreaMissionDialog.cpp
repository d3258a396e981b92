/*
 * Shows the missions of one map area as a page that can be turned to the other open areas, and
 * claims their rewards. Ordinary and dinner missions are copied into one row type; isDinner then
 * picks the mission table, progress store and request. reloadMissionList sorts the rows, while the
 * data source works out each row's state from the stored progress when asked. A claim goes through
 * reqGetReward to onRewardAnswer, which must store progress and counts before it reloads. page and
 * areaId have to move together, which changePage sees to.
 */
#include "game/features/missions/AreaMissionDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/MapRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScrollBarView.h"

#include <algorithm>

namespace {

// Dinner areas are numbered above this base, and headerNumber takes it off for display.
constexpr int kDinnerAreaBase = 100000;

// Works for both mission tables because their rows name these fields alike. The values are given
// in the order of AreaMissionRow's fields, so a change there has to be followed here.
template <class Mast> AreaMissionRow rowOf(const Mast& mast)
{
    return { mast.areaMissionId, mast.missionText, mast.missionType, mast.areaMapId, mast.count, mast.rewardCommodityId,
        mast.rewardAmount };
}

// Copies the rows, so the list does not depend on the table's pointers afterwards. Entries are
// dereferenced untested and must not be null.
template <class Mast> std::vector<AreaMissionRow> rowsOf(const std::vector<const Mast*>& masts)
{
    std::vector<AreaMissionRow> rows;
    rows.reserve(masts.size());
    for (const Mast* mast : masts)
        rows.push_back(rowOf(*mast));
    return rows;
}

// The held counters the list itself raises; other rewards reach the state through the answers.
void addHeldCounter(int commodityId, int amount)
{
    PlayerData* me = MissionListDialog::playerData();
    if (me == nullptr)
        return;
    // Commodity 502 raises only the first ruby figure, 512 raises both. From 10 and 4, an amount
    // of 5 gives 15 and 4 for 502, but 15 and 9 for 512.
    switch (commodityId) {
    case 502:
        me->setRuby(me->getRuby() + amount, me->getFreeRuby());
        break;
    case 512:
        me->setRuby(me->getRuby() + amount, me->getFreeRuby() + amount);
        break;
    case 511:
        me->setCoin(me->getCoin() + amount);
        break;
    case 503:
        me->setGachaPoint(me->getGachaPoint() + amount);
        break;
    default:
        break;
    }
}

} // namespace

// --- rows ----------------------------------------------------------------------------------------

bool AreaMissionRows::isReceivedNow(int areaMissionId) const
{
    // The ids are cleared only by initWithAreaId, so a mission stays received-now across page
    // turns until the dialog is set up again.
    return std::find(receivedNowIds.begin(), receivedNowIds.end(), areaMissionId) != receivedNowIds.end();
}

// Converts the player's own record into MissionProgress, so that callers treat ordinary and dinner
// missions alike. No player data and no record both give nullopt, which callers read as a count of
// 0.
std::optional<MissionProgress> AreaMissionDataSource::findProgress(int areaMissionId) const
{
    const PlayerData* me = MissionListDialog::playerData();
    const PlayerAreaMissionData* progress = me != nullptr ? me->findAreaMissionProgress(areaMissionId) : nullptr;
    if (progress == nullptr)
        return std::nullopt;
    return MissionProgress { progress->missionId, progress->currentCount, progress->isReceivedReward,
        progress->isJustAchieved };
}

std::optional<MissionProgress> DinnerAreaMissionDataSource::findProgress(int areaMissionId) const
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    const MissionProgress* progress = dinner != nullptr ? dinner->findAreaMissionProgress(areaMissionId) : nullptr;
    if (progress == nullptr)
        return std::nullopt;
    return *progress;
}

// The received flag is tested before the count, as a received mission normally still meets its
// count. For a count of 5, progress 4 is not achieved and 5 is claimable; once received,
// receivedNowIds tells a fresh receipt from an earlier one.
MissionRowState AreaMissionDataSource::stateOf(const AreaMissionRow& mission) const
{
    const std::optional<MissionProgress> progress = findProgress(mission.areaMissionId);
    if (progress && progress->isReceivedReward != 0)
        return _rows.isReceivedNow(mission.areaMissionId) ? MissionRowState::ReceivedNow : MissionRowState::Received;
    if ((progress ? progress->currentCount : 0) >= mission.count)
        return MissionRowState::Claimable;
    return MissionRowState::NotAchieved;
}

// An entry without a value is the all-cleared row that reloadMissionList puts in front. The index
// is used unchecked and must lie within the rows.
bool AreaMissionDataSource::isEmptyEntry(std::int64_t index) const
{
    return !_rows.missions[static_cast<size_t>(index)].has_value();
}

// Dereferences the entry directly, so it may be called only for an index where isEmptyEntry is
// false.
void AreaMissionDataSource::fillRow(anim::Player* player, std::int64_t index)
{
    const AreaMissionRow& mission = *_rows.missions[static_cast<size_t>(index)];
    missionrow::setReward(player, mission.rewardCommodityId, mission.rewardAmount, 0);
    const std::optional<MissionProgress> progress = findProgress(mission.areaMissionId);
    const int current = progress ? progress->currentCount : 0;
    // Progress beyond the goal is cut to it: 12 of 10 is shown as 10 of 10.
    missionrow::setTexts(player, mission.missionText, std::min(current, mission.count), mission.count);
    missionrow::applyState(player, stateOf(mission));
}

// --- the dialog ----------------------------------------------------------------------------------

AreaMissionDialog* AreaMissionDialog::create(int areaId, int mapType)
{
    return makeDialogWith<AreaMissionDialog>(
        [areaId, mapType](AreaMissionDialog* dialog) { return dialog->initWithAreaId(areaId, mapType); });
}

bool AreaMissionDialog::initWithAreaId(int areaId_, int mapType_)
{
    rows = {};
    areaId = areaId_;
    mapType = mapType_;
    // The ids of the open areas, in the order MapInfo gives them, are the pages. The list must be
    // complete before page is derived from it.
    areaList.clear();
    if (const MapInfo* maps = MapInfo::getInstance())
        for (const MapMast* area : maps->getOpenAreaList(mapType))
            areaList.push_back(area->mapId);
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    const auto found = std::find(areaList.begin(), areaList.end(), areaId);
    // Pages count from 1: with open areas 3, 5 and 8, area 5 is at index 1 and becomes page 2. An
    // area that is not in the list gets the number after the last page, here 4.
    page = static_cast<int>(found - areaList.begin()) + 1;
    setPageButtons(player);
    if (anim::Player* holder = pagePlayer(player, "dlg_mission_map_dlg_map_1"))
        makeButton(holder, "button_all_get_all", [this](anim::CustomSprite*) {
            if (isActive())
                reqGetAllReward();
        });
    updatePage();
    reloadMissionList();
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

// Both handlers test the range themselves and move page before calling changePage, which derives
// the new areaId from it.
void AreaMissionDialog::setPageButtons(anim::Player* target)
{
    makeButton(target, "button_common_forward_1", [this](anim::CustomSprite*) {
        if (!isActive() || page >= static_cast<int>(areaList.size()))
            return;
        ++page;
        changePage("anm_dlg_mission_map/dlg_mission_map_next");
    });
    makeButton(target, "button_common_return_1", [this](anim::CustomSprite*) {
        if (!isActive() || page <= 1)
            return;
        --page;
        changePage("anm_dlg_mission_map/dlg_mission_map_return");
    });
}

anim::Player* AreaMissionDialog::pagePlayer(anim::Player* from, const char* part) const
{
    return from != nullptr && from->getPart(part) != nullptr ? from->getPartPlayer(part) : nullptr;
}

ListLayer* AreaMissionDialog::createTableView()
{
    anim::Player* holder = pagePlayer(player, "dlg_mission_map_dlg_map_1");
    if (holder == nullptr)
        return nullptr;
    // Stays unset when the holder part is missing, so the methods that use dataSource check it
    // first. The dinner source replaces findProgress; state and filling are shared.
    dataSource = isDinner() ? new DinnerAreaMissionDataSource(rows) : new AreaMissionDataSource(rows);
    return hangTable(holder, dataSource);
}

void AreaMissionDialog::closed()
{
    UiListBaseDialog::closed();
    post("event_CloseDialogOption");
}

// Dinner area 100012 is shown as 12; for other map types the id is the number.
int AreaMissionDialog::headerNumber(int areaId_, int mapType_)
{
    return mapType_ == kDinnerMapType ? areaId_ - kDinnerAreaBase : areaId_;
}

float AreaMissionDialog::headerNumberX(int number)
{
    // A number below 1 has one digit, like 1 to 9.
    int further = 0;
    // Each digit after the first moves the number 24 to the right, starting at -48: 7 gives -48,
    // 12 gives -24 and 123 gives 0.
    for (int rest = number; rest >= 10; rest /= 10)
        ++further;
    return 24.0f * static_cast<float>(further) - 48.0f;
}

// The arrows follow page and the header follows areaId, so both must already be set for the new
// area.
void AreaMissionDialog::updatePage()
{
    const int count = static_cast<int>(areaList.size());
    if (player != nullptr) {
        player->setPartVisible("button_common_forward_1", page < count);
        player->setPartVisible("button_common_return_1", page > 1);
    }
    setAreaHeader(areaId, pagePlayer(player, "dlg_mission_map_dlg_map_1"));
}

// Takes the area and the player as arguments because a page turn shows two headers at once, the
// new area's and the old one's.
void AreaMissionDialog::setAreaHeader(int shownAreaId, anim::Player* page_)
{
    if (page_ == nullptr)
        return;
    const int number = headerNumber(shownAreaId, mapType);
    // When no texture is available the cell keeps the one it has.
    if (engine::Texture2D* texture = maprole::mapTextures().getAreaMissionTexture(number, mapType))
        page_->replaceCellMapTexture("ui_mission", texture);
    page_->setPartVisible("ui_mission_head_dummy", true);
    page_->setPartVisible("num_area", false);
    anim::CustomSprite* slot = page_->getPart("num");
    if (slot == nullptr)
        return;
    // The number sprite is looked up by its child name and made only when absent, so repeated
    // calls on one page reuse it instead of stacking numbers.
    auto* shown = dynamic_cast<NumberSpriteCell*>(slot->getChildByName("areaNum"));
    if (shown == nullptr) {
        shown = CommonUtil::makeNumberPlayer(12, number);
        if (shown == nullptr)
            return;
        shown->setPosition(headerNumberX(number), 0);
        page_->addChildToPart("num", shown, 0, "areaNum");
    }
    shown->setNumber(number);
}

// Expects page to hold the target already. Without a usable turn player the page still changes,
// just without the animation.
void AreaMissionDialog::changePage(const std::string& animation)
{
    if (page < 1 || page > static_cast<int>(areaList.size())) {
        engine::log("AreaMissionDialog: page %d is not among the %zu open areas", page, areaList.size());
        return;
    }
    // Kept because the turning copy still has to show the area being left.
    const int oldAreaId = areaId;
    areaId = areaList[static_cast<size_t>(page - 1)];
    // A turn still running is dropped first, so there is never more than one copy on screen.
    if (pageTurnPlayer != nullptr) {
        pageTurnPlayer->removeFromParent();
        pageTurnPlayer = nullptr;
    }
    anim::Player* turn = anim::Player::create();
    if (turn == nullptr || !turn->setData(getDataKey())) {
        updatePage();
        reloadMissionList();
        return;
    }
    addChild(turn);
    pageTurnPlayer = turn;
    // The end of the turn brings the real page back and removes the copy. pageTurnPlayer is
    // cleared only if it still points to the copy that ended, since a newer one may have taken its
    // place.
    turn->setPlayEndCallback([this](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        if (player != nullptr)
            player->setVisible(true);
        ended->removeFromParent();
        if (pageTurnPlayer == ended)
            pageTurnPlayer = nullptr;
    });
    // The copy takes the place of the real page, which is refreshed below while hidden, so its
    // change of rows is not seen.
    if (player != nullptr) {
        turn->setPosition(player->getPosition());
        player->setVisible(false);
    }
    updatePage();
    reloadMissionList();
    turn->play(animation, 1, 0);
    // In the turning copy, part 1 carries the area being entered and part 2 the one being left.
    setAreaHeader(areaId, pagePlayer(turn, "dlg_mission_map_dlg_map_1"));
    setAreaHeader(oldAreaId, pagePlayer(turn, "dlg_mission_map_dlg_map_2"));
    // Empty handlers on the copy: its buttons look as usual but do nothing while the page turns.
    for (const char* part :
        { "button_common_forward_1", "button_common_return_1", "button_common_close2_1", "button_all_get_all" })
        turn->makeButton(part, [](anim::CustomSprite*) {});
    if (anim::Player* holder = pagePlayer(turn, "dlg_mission_map_dlg_map_1"))
        holder->makeButton("button_all_get_all", [](anim::CustomSprite*) {});
    turn->setPartVisible("button_common_forward_1", page < static_cast<int>(areaList.size()));
    turn->setPartVisible("button_common_return_1", page > 1);
}

// Rows for display only. Get-all reads allMissions instead, so it is not bound to the rows on
// show. Both return an empty list when the mission tables are not there.
std::vector<AreaMissionRow> AreaMissionDialog::displayMissions() const
{
    if (isDinner()) {
        const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
        return missions != nullptr ? rowsOf(missions->getDisplayAreaMissionList(areaId))
                                   : std::vector<AreaMissionRow>();
    }
    const MissionInfo* missions = MissionInfo::getInstance();
    return missions != nullptr ? rowsOf(missions->getDisplayAreaMissionList(areaId)) : std::vector<AreaMissionRow>();
}

std::vector<AreaMissionRow> AreaMissionDialog::allMissions() const
{
    if (isDinner()) {
        const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
        return missions != nullptr ? rowsOf(missions->getAreaMissionList(areaId)) : std::vector<AreaMissionRow>();
    }
    const MissionInfo* missions = MissionInfo::getInstance();
    return missions != nullptr ? rowsOf(missions->getAreaMissionList(areaId)) : std::vector<AreaMissionRow>();
}

// Searches by mission id alone, not within the current area or the displayed rows.
std::optional<AreaMissionRow> AreaMissionDialog::findMission(int areaMissionId) const
{
    if (isDinner()) {
        const DinnerMissionInfo* missions = DinnerMissionInfo::getInstance();
        const DinnerAreaMissionMast* mast
            = missions != nullptr ? missions->findAreaMissionMast(areaMissionId) : nullptr;
        return mast != nullptr ? std::optional<AreaMissionRow>(rowOf(*mast)) : std::nullopt;
    }
    const MissionInfo* missions = MissionInfo::getInstance();
    const AreaMissionMast* mast = missions != nullptr ? missions->findAreaMissionMast(areaMissionId) : nullptr;
    return mast != nullptr ? std::optional<AreaMissionRow>(rowOf(*mast)) : std::nullopt;
}

bool AreaMissionDialog::isAreaAllCleared() const
{
    if (isDinner()) {
        const DinnerInfo* dinner = DinnerInfo::getInstance();
        return dinner != nullptr && dinner->isAreaMissionAllCleared(areaId);
    }
    const PlayerData* me = playerData();
    return me != nullptr && me->isAreaMissionAllCleared(areaId);
}

void AreaMissionDialog::reloadMissionList()
{
    const auto& shown = rows.missions;
    // Read before the rows are replaced, to tell a refresh of the same area from a page change.
    // The last row is used because the all-cleared entry, which has no area, stands first; if it
    // stands alone the result is 0.
    const int shownArea = !shown.empty() && shown.back().has_value() ? shown.back()->areaMapId : 0;
    std::vector<AreaMissionRow> missions = displayMissions();
    // Claimable and received-now first, then not achieved, then done.
    const auto group = [this](const AreaMissionRow& mission) {
        // For a goal of 5: progress 5, claimable or received just now, gives 0; progress 2 gives
        // 1; received earlier gives 2. So a mission just claimed does not drop to the end under
        // the player's finger.
        const std::optional<MissionProgress> progress = dataSource->findProgress(mission.areaMissionId);
        const bool received = progress && progress->isReceivedReward != 0;
        if (received && !rows.isReceivedNow(mission.areaMissionId))
            return 2;
        return (progress ? progress->currentCount : 0) >= mission.count ? 0 : 1;
    };
    // The grouping needs dataSource, so without one the table's order is kept. A stable sort also
    // keeps that order within each group.
    if (dataSource != nullptr)
        std::stable_sort(missions.begin(), missions.end(),
            [&group](const AreaMissionRow& a, const AreaMissionRow& b) { return group(a) < group(b); });
    rows.missions.assign(missions.begin(), missions.end());
    rows.isAllCleared = isAreaAllCleared();
    // The entry without a value goes in after sorting, because the grouping can only judge real
    // missions.
    if (rows.isAllCleared)
        rows.missions.insert(rows.missions.begin(), std::nullopt);
    if (tableView == nullptr)
        return;
    if (shownArea == areaId) {
        // After a reward the rows stay where they were on screen.
        tableView->reloadKeepingTop();
    } else {
        // Another area starts afresh, and stopping the scroll keeps a fling on the old page from
        // carrying over to the new one.
        tableView->reloadData();
        tableView->stopScrolling();
    }
    refreshScrollBar();
}

void AreaMissionDialog::touchRowButton(std::int64_t index, const std::string& partName)
{
    if (!isActive() || partName != missionrow::kGetButton)
        return;
    // The index comes from the table and is checked against the present rows before it is used.
    if (index < 0 || index >= static_cast<std::int64_t>(rows.missions.size())) {
        engine::log(
            "AreaMissionDialog: a touch on row %lld of %zu", static_cast<long long>(index), rows.missions.size());
        return;
    }
    const std::optional<AreaMissionRow>& mission = rows.missions[static_cast<size_t>(index)];
    // The complete row has nothing to receive.
    if (!mission.has_value() || dataSource == nullptr || dataSource->stateOf(*mission) != MissionRowState::Claimable)
        return;
    // Copied out because mission refers into rows.missions, which onRewardAnswer rebuilds before
    // the callback opens the dialog.
    const int commodityId = mission->rewardCommodityId;
    const int amount = mission->rewardAmount;
    reqGetReward({ mission->areaMissionId },
        [this, commodityId, amount] { openDialogOnTop(RewardGetDialog::create(commodityId, amount), nullptr); });
}

void AreaMissionDialog::reqGetAllReward()
{
    if (dataSource == nullptr)
        return;
    std::vector<int> ids;
    for (const AreaMissionRow& mission : allMissions()) {
        const std::optional<MissionProgress> progress = dataSource->findProgress(mission.areaMissionId);
        // Only missions with a progress record are considered, and those already received are
        // passed over. If none is left, nothing is sent and no message appears.
        if (progress && progress->isReceivedReward == 0 && progress->currentCount >= mission.count)
            ids.push_back(mission.areaMissionId);
    }
    if (ids.empty())
        return;
    reqGetReward(ids, [this] { openDialogOnTop(RewardGetListDialog::create(rewardList), nullptr); });
}

void AreaMissionDialog::reqGetReward(const std::vector<int>& ids, const std::function<void()>& done)
{
    const std::vector<int32_t> requested(ids.begin(), ids.end());
    sendRewardRequest(
        "AreaMissionDialog", {},
        [this, requested](HttpInfo& http, const HttpInfo::Callback& answered) {
            if (isDinner())
                http.reqDinnerAreaGetReward(answered, requested);
            else
                http.reqGetReward(answered, requested);
        },
        [this, ids, done](HttpData* answer) {
            // Must run before done: it fills rewardList, which the get-all dialog shows.
            onRewardAnswer(ids, answer->getResponse());
            if (done)
                done();
        });
}

// Keeps the current count and sets received to 1 and just achieved to 0. The count matters for
// sorting: reset to 0, a mission received just now would fall among those not achieved.
void AreaMissionDialog::markReceived(int areaMissionId)
{
    const std::optional<MissionProgress> progress
        = dataSource != nullptr ? dataSource->findProgress(areaMissionId) : std::nullopt;
    const int current = progress ? progress->currentCount : 0;
    if (isDinner()) {
        if (DinnerInfo* dinner = DinnerInfo::getInstance())
            dinner->setAreaMissionProgress({ areaMissionId, current, 1, 0 });
    } else if (PlayerData* me = playerData()) {
        me->setAreaMissionProgress(areaMissionId, current, 1, 0);
    }
}

// Raises the count of the area now shown, so it relies on areaId still being the area the claim
// was made in.
void AreaMissionDialog::addRewardCount(int count)
{
    if (isDinner()) {
        if (DinnerInfo* dinner = DinnerInfo::getInstance())
            dinner->addAreaMissionCount(areaId, count);
    } else if (PlayerData* me = playerData()) {
        me->addAreaMissionCount(areaId, count);
    }
}

void AreaMissionDialog::onRewardAnswer(const std::vector<int>& ids, const rapidjson::Value* answer)
{
    rewardList.clear();
    for (int id : ids) {
        // An id without a row is still marked as received and counted below; it only adds no held
        // counter and no reward entry.
        rows.receivedNowIds.push_back(id);
        markReceived(id);
        const std::optional<AreaMissionRow> mission = findMission(id);
        if (!mission) {
            engine::log("AreaMissionDialog: received mission %d has no row", id);
            continue;
        }
        addHeldCounter(mission->rewardCommodityId, mission->rewardAmount);
        // Rewards of one commodity are joined into one entry: 5 and 10 of the same id are shown as
        // 15. The parameter plays no part here and is stored as 0.
        const auto same = std::find_if(rewardList.begin(), rewardList.end(),
            [&mission](const RewardValue& entry) { return entry.commodityId == mission->rewardCommodityId; });
        if (same != rewardList.end())
            same->amount += mission->rewardAmount;
        else
            rewardList.push_back({ mission->rewardCommodityId, 0, mission->rewardAmount });
    }
    // Flags and count are stored before the reload, which reads progress again for the order and
    // asks whether the area is all cleared.
    addRewardCount(static_cast<int>(ids.size()));
    reloadMissionList();
    // The end time is taken from the response itself, so this step is skipped when there is none.
    if (answer != nullptr)
        if (PlayerData* me = playerData())
            me->setUnlimitedCloverEndTime(*answer);
    // Posted last, so that listeners find progress, counts and holdings already updated.
    post("event_UpdateAreaMission");
}

/*
 * Shows the rewards of one craft event in two lists, each with its own points, and receives them
 * singly or all at once. Kind 20 uses index 0 and kind 19 index 1, and that index ties together
 * the rows, the all-received flags, the tables and the scroll bars. init finds the event, hangs
 * one table per list and then fills both through buildMissionList. A touch or get-all goes through
 * request, whose answer marks the rewards as received, rebuilds both lists, posts an event and
 * then shows what was got.
 */
#include "game/features/missions/CraftMissionDialog.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/features/missions/MissionCommon.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

constexpr const char* kCraftPagePart = "dlg_craft_menu_mission_dlg_cra_1";
constexpr const char* kCraftMissionWho = "CraftMissionDialog";
constexpr int kMedal = 1501;
constexpr int kPicture = 1502;
using missions::kTextColor;

// The list of a point kind: 0 for kind 20, 1 for kind 19.
int listOfKind(int kind)
{
    // Kinds other than 19 fall to list 0, so a third kind would overwrite the rows of kind 20.
    return kind == 19 ? 1 : 0;
}

// Reads the dialog's rows by reference, so the rows must outlive it and each change needs a table
// reload. One instance serves one list.
class CraftMissionDataSource : public _ListDataSource {
public:
    CraftMissionDataSource(const CraftMissionRows& rows, int list)
        : _rows(rows)
        , _list(list)
    {
    }
    int getListNumber() const { return _list; }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        // The height and the animation key depend on the same isComplete test; they have to change
        // together, or a row would be drawn at the other one's size.
        return engine::Size(580, isComplete(index) ? 120 : 84);
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 84); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(rows().size()); }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        return isComplete(index) ? "set_craft_mission/set_craft_mission_complete" : "set_craft_mission/set_craft_mission";
    }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back(missionrow::kGetButton); }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        if (player == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows().size())) {
            engine::log("%s: row %lld of %zu", kCraftMissionWho, static_cast<long long>(index), rows().size());
            return;
        }
        const std::optional<EventRewardData>& row = rows()[static_cast<size_t>(index)];
        // An empty entry is the complete row, whose own animation carries no reward, points or
        // button to fill.
        if (!row)
            return;
        missionrow::setReward(player, row->commodityId, row->amount, row->paramId);
        // Points still missing: 500 needed with 320 held gives 180. At 0 or below the label is
        // left unset. The trailing underscore is needed because short is a C++ keyword.
        const int short_ = row->needPoint - row->currentPoint;
        if (short_ > 0)
            player->setPartLabel("ui_systemfont_1",
                uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_CRAFT_POINT_REWARD"), { short_ }),
                kTextColor, 0, 1, 22);
        if (anim::Player* number = player->getPart("num_set_right_num_6digit_1") != nullptr
                ? player->getPartPlayer("num_set_right_num_6digit_1")
                : nullptr)
            CommonUtil::addNumberSprite(number, row->needPoint, 4);
        missionrow::applyState(player, _rows.stateOf(*row));
    }

private:
    const std::vector<std::optional<EventRewardData>>& rows() const { return _rows.lists[static_cast<size_t>(_list)]; }
    bool isComplete(std::int64_t index) const
    {
        // The flag alone is not enough: it can still be true from an earlier build while the list
        // is being refilled. The empty test must come before front(), which is undefined on an
        // empty vector.
        return index == 0 && _rows.isAllReceived[static_cast<size_t>(_list)] && !rows().empty() && !rows().front();
    }

    const CraftMissionRows& _rows;
    int _list;
};

} // namespace

// --- rows ----------------------------------------------------------------------------------------

MissionRowState CraftMissionRows::stateOf(const EventRewardData& row) const
{
    // The order decides: received wins over achieved, and achieved wins over the event's end. A
    // reward reached in time therefore stays claimable afterwards, and only unreached ones turn to
    // Failed.
    if (row.isReceived != 0)
        return MissionRowState::Received;
    if (row.isAchieved())
        return MissionRowState::Claimable;
    return isEventOver ? MissionRowState::Failed : MissionRowState::NotAchieved;
}

// Works on a list with or without a complete row, as empty entries are dropped first and one is
// put back if needed. Sorting twice therefore never leaves two of them.
void CraftMissionRows::sort(std::vector<std::optional<EventRewardData>>& list, bool& allReceived)
{
    std::vector<EventRewardData> plain;
    for (const auto& row : list)
        if (row)
            plain.push_back(*row);
    // Claimable rows come first, then unreached ones, then received ones: received, unreached,
    // claimable becomes claimable, unreached, received. Rows of equal standing keep the order in
    // which they were added.
    std::stable_sort(plain.begin(), plain.end(), [](const EventRewardData& a, const EventRewardData& b) {
        if (a.isReceived == 0 && b.isReceived != 0)
            return true;
        return a.isClaimable() && b.isReceived == 0 && !b.isAchieved();
    });
    // std::all_of is true for no rows, so a list without rewards ends up as the complete row
    // alone.
    allReceived = std::all_of(plain.begin(), plain.end(), [](const EventRewardData& row) { return row.isReceived != 0; });
    list.assign(plain.begin(), plain.end());
    if (allReceived)
        list.insert(list.begin(), std::nullopt);
}

// --- the dialog ----------------------------------------------------------------------------------

CraftMissionDialog* CraftMissionDialog::create()
{
    return makeDialogWith<CraftMissionDialog>([](CraftMissionDialog* dialog) { return dialog->init(); });
}

anim::Player* CraftMissionDialog::pagePlayer() const
{
    return player != nullptr && player->getPart(kCraftPagePart) != nullptr ? player->getPartPlayer(kCraftPagePart)
                                                                           : nullptr;
}

bool CraftMissionDialog::init()
{
    const EventInfo* events = EventInfo::getInstance();
    // The craft event held, with a day's grace after its end; none in this edition's server.
    const EventData* held = events != nullptr ? events->getHeldEventDataByType(kCraftType, true) : nullptr;
    // With no event held the dialog still opens, with an empty id and an end date of 0.
    eventId = held != nullptr ? held->getEventId() : std::string();
    endDate = held != nullptr ? held->getEndDate() : 0;
    if (!UiListBaseDialog::init())
        return false;
    anim::Player* page = pagePlayer();
    if (page != nullptr) {
        page->update(0);
        for (int list = 0; list < 2; ++list) {
            // Part names count from 1 and lists from 0, so list 0 hangs on "anc_list_item_1" and
            // "scroll_area_1".
            const std::string anchor = "anc_list_item_" + std::to_string(list + 1);
            const std::string area = "scroll_area_" + std::to_string(list + 1);
            ListLayer* table = createTableViewOnPart(this, new CraftMissionDataSource(rows, list),
                ListLayer::Direction::VERTICAL, anchor.c_str(), area.c_str(), page, 0);
            tables[static_cast<size_t>(list)] = table;
            if (table != nullptr) {
                table->setBounceable(false);
                scrollBars[static_cast<size_t>(list)] = ScrollBarView::create(table, 2);
            }
        }
    }
    // The tables must exist by now, because buildMissionList reloads them through the tables
    // array; built earlier, the rows would be filled without a reload.
    buildMissionList(19);
    buildMissionList(20);
    if (page != nullptr) {
        CommonUtil::setEndDate(page, endDate, nullptr, 28);
        initButton(page);
    }
    return true;
}

void CraftMissionDialog::initButton(anim::Player* page)
{
    // No active test is needed here, as reqGetAllReward makes it itself.
    makeButton(page, "button_all_get_all_1", [this](anim::CustomSprite*) { reqGetAllReward(); });
    makeButton(page, "button_all_event_tuto_2", [this](anim::CustomSprite*) {
        engine::ValueMap args;
        args["page"] = engine::Value(0);
        if (BaseDialog* tutorial = createFeatureDialog("CraftTutorialPageDialog", args))
            openDialogOnTop(tutorial, nullptr);
        else
            engine::log("%s: no \"CraftTutorialPageDialog\" to open", kCraftMissionWho);
    });
    makeButtonWithResultCode(player, "button_common_close2_1", RESULT_CANCEL);
}

void CraftMissionDialog::scrollViewDidScroll(engine::extension::ScrollView* view)
{
    // Both tables report to this one method, so the view is matched to its table and just that
    // table's bar is refreshed. Either pointer is null when the page or the table could not be
    // made.
    for (size_t list = 0; list < tables.size(); ++list)
        if (tables[list] != nullptr && view == tables[list] && scrollBars[list] != nullptr)
            scrollBars[list]->refresh();
}

void CraftMissionDialog::buildMissionList(int kind)
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* data = events != nullptr ? events->getEventDataByType(eventId, kind) : nullptr;
    // Leaves before anything is cleared, so a list whose data is not found keeps its former rows.
    if (data == nullptr)
        return;
    // One flag serves both lists, and the latest build sets it. The end time itself still counts
    // as running: with an end of 1000, the event is over from 1001.
    rows.isEventOver = data->getEndDate() < uirole::serverClock().getServerTime();
    const int list = listOfKind(kind);
    auto& target = rows.lists[static_cast<size_t>(list)];
    target.clear();
    if (anim::Player* page = pagePlayer()) {
        const char* part = kind == 20 ? "num_set_right_num_7digit_1" : "num_set_right_num_7digit_2";
        if (page->getPart(part) != nullptr)
            if (anim::Player* number = page->getPartPlayer(part))
                CommonUtil::addNumberSprite(number, data->getPoint(), 4);
    }
    for (const EventRewardMast* reward : events->getEventRewardListBySubId(eventId, data->getEventSubId())) {
        EventRewardData row;
        row.eventSubId = reward->eventSubId;
        row.rewardBoxId = reward->rewardBoxId;
        row.index = reward->index;
        row.eventText = reward->eventText;
        row.currentPoint = data->getPoint();
        row.needPoint = reward->needPoint;
        row.commodityId = reward->commodityId;
        row.amount = reward->amount;
        row.paramId = reward->paramId;
        // Read from EventInfo on every build, which is why applyGotRewards has to record the
        // received rewards there before the lists are rebuilt.
        row.isReceived = events->isRewardAlreadyGot(eventId, reward->eventSubId, reward->rewardBoxId, reward->index);
        target.emplace_back(row);
    }
    // Must precede the reload: it may put the complete row at index 0, which moves every reward
    // down by one and changes the row count the table asks for.
    CraftMissionRows::sort(target, rows.isAllReceived[static_cast<size_t>(list)]);
    if (ListLayer* table = tables[static_cast<size_t>(list)])
        table->reloadData();
}

void CraftMissionDialog::tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (row == nullptr || !isActive())
        return;
    // Taken and cleared at once, so that a later touch on the same cell outside its button does
    // not repeat this one.
    const std::string name = row->touchedPartName;
    row->touchedPartName.clear();
    const auto found = std::find(tables.begin(), tables.end(), table);
    if (found == tables.end())
        return;
    // The table's position in the array is the list number, matching the order in which init made
    // them.
    touchRow(static_cast<int>(found - tables.begin()), row->getIdx(), name);
}

void CraftMissionDialog::touchRow(int list, std::int64_t index, const std::string& partName)
{
    if (!isActive() || partName != missionrow::kGetButton || list < 0 || list > 1)
        return;
    const auto& target = rows.lists[static_cast<size_t>(list)];
    if (index < 0 || index >= static_cast<std::int64_t>(target.size())) {
        engine::log("%s: a touch on row %lld of %zu", kCraftMissionWho, static_cast<long long>(index), target.size());
        return;
    }
    const std::optional<EventRewardData>& row = target[static_cast<size_t>(index)];
    // The complete row never reaches a reward.
    if (!row || !row->isClaimable())
        return;
    // A copy is needed: the answer rebuilds the lists before the dialog below is opened, and by
    // then a reference into the list would dangle.
    const EventRewardData reward = *row;
    request({ reward.key() }, [this, reward] {
        if (reward.commodityId == kMedal)
            openDialogOnTop(RewardBagGetListDialog::create({ { kMedal, reward.paramId, reward.amount } }), nullptr);
        else if (reward.commodityId == kPicture)
            openDialogOnTop(ProfilePictureRewardGetDialog::create(reward.paramId, reward.amount), nullptr);
        else
            openDialogOnTop(
                CraftRewardGetToGiftboxDialog::create(reward.commodityId, reward.amount, reward.paramId), nullptr);
    });
}

void CraftMissionDialog::reqGetAllReward()
{
    if (!isActive())
        return;
    // Emptied here too, so nothing from an earlier receipt remains while the player is being
    // asked.
    rewardList.clear();
    std::vector<EventGetRewardData> targets;
    for (const auto& list : rows.lists)
        for (const auto& row : list)
            if (row && row->isClaimable() && PlayerData::isCommodityCountable(row->commodityId))
                targets.push_back(row->key());
    if (targets.empty()) {
        openDialogOnTop(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    // The targets are captured by value, so the request sends what was claimable when the question
    // was put. rewardList is instead read when the answer arrives, after applyGotRewards has
    // filled it.
    openDialogOnTop(GiftAskGetAllDialog::create(), whileAlive([this, targets](EResultCode result) {
        if (result != RESULT_OK)
            return;
        request(targets, [this] { openDialogOnTop(CraftRewardGetListToGiftboxDialog::create(rewardList), nullptr); });
    }));
}

void CraftMissionDialog::request(const std::vector<EventGetRewardData>& targets, const std::function<void()>& done)
{
    // Both callbacks hold their own copy of targets, since the caller's vector may be a temporary,
    // as in touchRow.
    sendRewardRequest(
        kCraftMissionWho, { 12019, 12020, kEventEndedResult },
        [this, targets](HttpInfo& http, const HttpInfo::Callback& answered) {
            http.reqGetCraftCountReward(answered, eventId, targets);
        },
        [this, targets, done](HttpData*) {
            // Marking comes first because the rebuild asks EventInfo what was received. Listeners
            // of the event and the dialog opened by done then meet lists that are already up to
            // date.
            applyGotRewards(targets);
            buildMissionList(19);
            buildMissionList(20);
            post("event_UpdateAreaMission");
            if (done)
                done();
        });
}

void CraftMissionDialog::applyGotRewards(const std::vector<EventGetRewardData>& targets)
{
    rewardList.clear();
    EventInfo* events = EventInfo::getInstance();
    for (const EventGetRewardData& target : targets) {
        const EventRewardMast* reward = events != nullptr
            ? events->findEventReward(eventId, target.getEventSubId(), target.getRewardBoxId(), target.getIndex())
            : nullptr;
        // Recorded even if the reward's data is not found: the row then counts as received, but
        // nothing is added to the list shown to the player.
        if (events != nullptr)
            events->addAlreadyGotReward(eventId, target.getEventSubId(), target.getRewardBoxId(), target.getIndex());
        if (reward != nullptr)
            mergeReward(rewardList, reward->commodityId, reward->paramId, reward->amount);
    }
}

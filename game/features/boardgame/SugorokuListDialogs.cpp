/*
 * Builds the list dialogs of the board game: what a move or a goal brought, the rewards per lap,
 * and the lap ranking among friends. A create call runs an init, which sets up the base dialog
 * with a table, and a data source then fills the table's cells from the dialog's rows. Laps, event
 * dates and ranks are read from shared singletons, and most of these reads are guarded against a
 * missing instance. The move and goal dialogs show a list handed to them, the lap rewards are
 * built during init, and the ranking stays empty until the server's answer arrives.
 */
#include "game/api/PlayerPictureOf.h"
#include "game/features/boardgame/SugorokuListDialogs.h"
#include "game/features/boardgame/SugorokuParts.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/master/EventMast.h"
#include "game/master/EventRewardMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <memory>

namespace {

using sugorokuparts::showNumber;
using sugorokuparts::post;
using sugorokuparts::kBoardEventType;
using sugorokuparts::kLapRewardType;

// Dates in these dialogs are compared in milliseconds against the server's clock, not the
// device's; the delay sums in initWithGoalList rely on that unit.
int64_t serverNow()
{
    return uirole::serverClock().getServerTime();
}

// Null both when EventInfo does not exist and when no event of the board type is held, so callers
// have to check the result before reading an id or a date.
const EventData* heldBoardEvent()
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getHeldEventDataByType(kBoardEventType, true) : nullptr;
}

// Falls back to 0 laps without a SugorokuInfo, which makes every reward with a positive needPoint
// count as still ahead.
int currentLaps()
{
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    return info != nullptr ? info->getData().sugorokuLap : 0;
}

std::string ownPlayerId()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData()->getPlayerId() : std::string();
}

} // namespace

// --- lists of a move -----------------------------------------------------------------------------

void SugorokuRewardGetListDataSource::setupCell(anim::Player* cell, std::int64_t index)
{
    // The index comes from the table as a signed 64-bit value, so both ends are checked before the
    // cast to size_t; a negative index would otherwise turn into a huge one.
    if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
        return;
    const SugorokuRewardData& row = _rows[static_cast<size_t>(index)];
    CommonUtil::setRewardIcon(cell, "ui_gifticon_coin", row.commodityId, row.paramId, true, row.commodityId == 801, false);
    showNumber(cell, "num_set_right_num_6digit_1", row.amount);
    // The refresh event is chosen per row while its cell is being filled, so a row whose cell is
    // never set up posts nothing from here. For example, a row with commodityId 512 posts
    // event_UpdateRuby, and one with 801 posts nothing.
    if (row.commodityId == 101)
        post("event_UpdateClover");
    else if (row.commodityId == 502 || row.commodityId == 512)
        post("event_UpdateRuby");
    else if (row.commodityId == 511)
        post("event_UpdateCoin");
}

void SugorokuPointGetListDataSource::setupCell(anim::Player* cell, std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
        return;
    const SugorokuRewardData& row = _rows[static_cast<size_t>(index)];
    // Unlike the reward list, this one passes false for the 801 flag whatever the row holds, and
    // filling a cell posts no refresh event.
    CommonUtil::setRewardIcon(cell, "ui_icon_sugoroku_point", row.commodityId, row.paramId, true, false, false);
    showNumber(cell, "num_set_right_num_6digit_1", row.amount);
}

void SugorokuMoveListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool SugorokuMoveListDialog::initWithList(const std::vector<SugorokuRewardData>& list)
{
    // Stored before the base init, because the table is created during that call and
    // createTableView hands rows to its data source.
    rows = list;
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    // Posted once per dialog whatever the list contains, in addition to the events that setupCell
    // posts for single reward rows.
    post("event_UpdateCoin");
    post("event_UpdateRuby");
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

SugorokuPointGetListDialog* SugorokuPointGetListDialog::create(const std::vector<SugorokuRewardData>& list)
{
    return makeDialogWith<SugorokuPointGetListDialog>(
        [&list](SugorokuPointGetListDialog* dialog) { return dialog->initWithList(list); });
}

ListLayer* SugorokuPointGetListDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_sugoroku_point_get") : nullptr;
    if (host != nullptr)
        host->update(0);
    return UIBaseLayer::createTableView(
        this, new SugorokuPointGetListDataSource(rows), ListLayer::Direction::VERTICAL, host);
}

SugorokuRewardGetListDialog* SugorokuRewardGetListDialog::create(const std::vector<SugorokuRewardData>& list)
{
    return makeDialogWith<SugorokuRewardGetListDialog>(
        [&list](SugorokuRewardGetListDialog* dialog) { return dialog->initWithList(list); });
}

ListLayer* SugorokuRewardGetListDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_sugoroku_point_get_item") : nullptr;
    if (host != nullptr)
        host->update(0);
    return UIBaseLayer::createTableView(
        this, new SugorokuRewardGetListDataSource(rows), ListLayer::Direction::VERTICAL, host);
}

SugorokuGoalRewardListDialog* SugorokuGoalRewardListDialog::create(const std::vector<SugorokuRewardData>& list)
{
    return makeDialogWith<SugorokuGoalRewardListDialog>(
        [&list](SugorokuGoalRewardListDialog* dialog) { return dialog->initWithGoalList(list); });
}

// Picks one of six layouts: odd numbers when the second map is open, even ones when it is not.
// Rows take precedence over the lap count, so a filled list gives 1 or 2 even if a further reward
// is ahead. With no rows, 3 laps to go and the second map closed the result is 4; with nothing
// left to reach it would be 6.
int SugorokuGoalRewardListDialog::layoutNumber(bool hasRows, bool secondMapOpen, int lapsToNext)
{
    if (hasRows)
        return secondMapOpen ? 1 : 2;
    if (lapsToNext > 0)
        return secondMapOpen ? 3 : 4;
    return secondMapOpen ? 5 : 6;
}

// The name depends on rows, isSecondMapOpen and lapsToNextReward, so all three must hold their
// final values before the base init loads the animation.
std::string SugorokuGoalRewardListDialog::getAnimationName() const
{
    return "dlg_point_bonus_get_" + std::to_string(layoutNumber(!rows.empty(), isSecondMapOpen, lapsToNextReward));
}

ListLayer* SugorokuGoalRewardListDialog::createTableView()
{
    // The suffix matches layoutNumber for a filled list: 1 with the second map open, 2 without. A
    // null host is passed on as it is.
    const std::string part = isSecondMapOpen ? "dlg_sugoroku_point_reward_get_bonus_rewad_1"
                                             : "dlg_sugoroku_point_reward_get_bonus_rewad_2";
    anim::Player* host = player != nullptr ? player->getPartPlayer(part) : nullptr;
    if (host != nullptr)
        host->update(0);
    return createTableViewOnPart(this, new SugorokuRewardGetListDataSource(rows), ListLayer::Direction::VERTICAL,
        "anc_list_item_1", "scroll_area_1", host, 0);
}

bool SugorokuGoalRewardListDialog::initWithGoalList(const std::vector<SugorokuRewardData>& list)
{
    // Everything down to the base init prepares the inputs of getAnimationName and
    // createTableView. Moving any of it below that call would pick the layout from stale values.
    rows = list;
    const EventData* held = heldBoardEvent();
    SugorokuInfo* info = SugorokuInfo::getInstance();
    const EventSugorokuBoardMapMast* second
        = held != nullptr && info != nullptr ? info->getSecondBoardMapMast(held->getEventId()) : nullptr;
    isSecondMapOpen = false;
    // The second map opens a delay of days and hours after the event's start. With 2 days and 6
    // hours that is 172,800,000 + 21,600,000 = 194,400,000 ms later, and the exact millisecond
    // already counts as open. The int64_t factors matter: 25 days in milliseconds no longer fit
    // into 32 bits.
    if (second != nullptr)
        isSecondMapOpen = serverNow() >= held->getStartDate() + int64_t { second->openDelayHour } * 3'600'000
                + int64_t { second->openDelayDay } * 86'400'000;
    lapsToNextReward = 0;
    const std::string eventId = held != nullptr ? held->getEventId() : std::string();
    const int laps = currentLaps();
    // Takes the first reward in list order that needs more laps than the player has, then stops.
    // With 7 laps and rewards at 5, 10 and 20 the result is 10 - 7 = 3. It stays 0 when there is
    // no lap event or no such reward, which layoutNumber reads as nothing left to reach.
    if (const EventInfo* events = EventInfo::getInstance())
        if (const EventData* lapEntry = events->getEventDataByType(eventId, kLapRewardType))
            for (const EventRewardMast* row : events->getEventRewardListBySubId(eventId, lapEntry->getEventSubId()))
                if (row->needPoint > laps) {
                    lapsToNextReward = row->needPoint - laps;
                    break;
                }
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    // Computed from the same three values as the animation name, so the part looked up here
    // belongs to the animation that was loaded.
    const int layout = layoutNumber(!rows.empty(), isSecondMapOpen, lapsToNextReward);
    anim::Player* content = player != nullptr
        ? player->getPartPlayer("dlg_sugoroku_point_reward_get_bonus_rewad_" + std::to_string(layout))
        : nullptr;
    if (content != nullptr) {
        if (held != nullptr)
            CommonUtil::setEndDate(content, held->getEndDate(), nullptr, 28);
        // The three count parts mirror the branches of layoutNumber: rows to show, laps still
        // missing, nothing ahead. Just the second one gets the number of missing laps; the total
        // lap count is written to whichever part is chosen.
        const char* countPart = !rows.empty() ? "set_sugoroku_goal_count_1"
            : lapsToNextReward > 0             ? "set_sugoroku_goal_count_2"
                                               : "set_sugoroku_goal_count_3";
        if (anim::Player* count = content->getPartPlayer(countPart)) {
            if (rows.empty() && lapsToNextReward > 0)
                showNumber(count, "num_set_right_num_2digit_1", lapsToNextReward);
            showNumber(count, "num_set_right_num_4digit_3", laps);
        }
    }
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    // The opening date is shown just while the second map is closed. It is derived from the same
    // start date and delays as the check above, so text and state have to be changed together.
    if (!isSecondMapOpen && held != nullptr && content != nullptr) {
        int64_t opens = held->getStartDate();
        if (second != nullptr)
            opens = CommonUtil::addDaysAndHours(opens, second->openDelayDay, second->openDelayHour);
        content->setPartLabel(
            "ui_systemfont_date_1", CommonUtil::getDateTimeStr(opens), engine::Color3B(118, 90, 67), 1, 1, 25);
    }
    return true;
}

// --- lap rewards ---------------------------------------------------------------------------------

namespace {

// Feeds the lap reward table, with an optional extra cell on top once everything has been
// received. It holds references to the dialog's rows, header and ended, so a refresh that assigns
// those members is seen after reloadData without a new source. The dialog's members must therefore
// outlive it.
class LapRewardSource : public _ListDataSource {
public:
    LapRewardSource(const std::vector<SugorokuLapRewardRow>& rows, const bool& header, const bool& ended)
        : _rows(rows)
        , _header(header)
        , _ended(ended)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        // With the header shown the table has one cell more than there are rows: 5 rewards give 6
        // cells. An empty list without a header gives none.
        return static_cast<std::int64_t>(_rows.size()) + (_header ? 1 : 0);
    }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        // The header cell is 10 units taller than a reward cell. The test has to agree with
        // getAnimeKey, which picks the header's animation under the same condition.
        return engine::Size(580, _header && index == 0 ? 128 : 118);
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 118); }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        return _header && index == 0 ? "set_sugoroku_mission_complete/set_fes_mission_complete"
                                     : "set_sugoroku_mission/set_sugoroku_mission";
    }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_all_get_1"); }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        if (_header && index == 0)
            return;
        // Shifts the cell index past the header: with a header cell 1 shows row 0, without one
        // cell 0 does. The range check follows the shift because it is the row index that must
        // fit.
        const std::int64_t at = index - (_header ? 1 : 0);
        if (at < 0 || at >= static_cast<std::int64_t>(_rows.size()))
            return;
        const SugorokuLapRewardRow& row = _rows[static_cast<size_t>(at)];
        const bool quro = row.commodityId == 801;
        // The cell carries two gift layouts. The one that does not fit the commodity is hidden and
        // the other is filled, so both names must swap together.
        cell->setPartVisible(quro ? "layout_set_gift_set_gift_3" : "layout_set_gift_set_gift_quro_1", false);
        if (anim::Player* icon = cell->getPartPlayer(quro ? "layout_set_gift_set_gift_quro_1" : "layout_set_gift_set_gift_3")) {
            CommonUtil::setGiftIconWithAmount(icon, row.commodityId, row.amount, row.paramId);
            icon->resumeFromFrame(0);
        }
        // row.point holds the player's current laps, so a reward at 10 with 7 laps leaves 3. At
        // zero or below no text is set.
        const int left = row.needPoint - row.point;
        if (left > 0)
            cell->setPartLabel("ui_systemfont_1",
                uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_FEST_RANKING_ACHIEVEMENT"),
                    { uitext::FormatArg(left) }),
                engine::Color3B(124, 97, 74), 0, 1, 22);
        showNumber(cell, "num_set_right_num_4digit_1", row.needPoint);
        // A reward counts as done when it was received or when enough laps are reached, even if
        // the server has not yet listed it as received. The failed mark needs both a reward that
        // is not done and an event that has ended.
        const bool done = row.received != 0 || row.point >= row.needPoint;
        cell->setPartVisible("button_all_get_1", false);
        cell->setPartVisible("ui_badge_clear", done);
        cell->setPartVisible("clear_eff", false);
        if (!done)
            cell->setPartVisible("ui_dialog_subbase_black", false);
        cell->setPartVisible("ui_mission_img_none", false);
        cell->setPartVisible("ui_mission_img_done", done);
        cell->setPartVisible("ui_mission_img_failed", !done && _ended);
    }

private:
    const std::vector<SugorokuLapRewardRow>& _rows;
    const bool& _header;
    const bool& _ended;
};

} // namespace

SugorokuPointRewardDialog* SugorokuPointRewardDialog::create()
{
    return makeDialog<SugorokuPointRewardDialog>();
}

void SugorokuPointRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

ListLayer* SugorokuPointRewardDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_sugoroku_point_reward") : nullptr;
    if (host != nullptr)
        host->update(0);
    return createTableViewOnPart(this, new LapRewardSource(rows, header, ended), ListLayer::Direction::VERTICAL,
        "anc_list_item_1", "scroll_area_1", host, 0);
}

bool SugorokuPointRewardDialog::init()
{
    if (!UiListBaseDialog::init())
        return false;
    anim::Player* layout = player != nullptr ? player->getPartPlayer("dlg_sugoroku_point_reward") : nullptr;
    if (const EventData* held = heldBoardEvent()) {
        if (layout != nullptr)
            CommonUtil::setEndDate(layout, held->getEndDate(), nullptr, 28);
        eventId = held->getEventId();
    }
    // The order matters: updateLapCount searches the rows that refreshRewardList has just built.
    // Both also need eventId, set above, to have selected the right event's rewards.
    refreshRewardList();
    updateLapCount();
    // The button is created just when the layout part exists. A tap is ignored while the dialog is
    // inactive, so the tutorial cannot be opened a second time from underneath another dialog.
    if (layout != nullptr)
        makeButton(layout, "button_all_event_tuto_2", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            BaseDialog* tutorial = createFeatureDialog("SugorokuTutorialDialog");
            if (tutorial == nullptr)
                engine::log("SugorokuPointRewardDialog: no board-game tutorial to open");
            else
                openDialogOnTop(tutorial, nullptr);
        });
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

// Turns the event's reward table into display rows and reports through header and ended. Both
// flags are reset first, so the early return without an EventInfo cannot leave values from a
// previous build.
std::vector<SugorokuLapRewardRow> SugorokuPointRewardDialog::buildRows(
    const std::string& eventId, int laps, bool& header, bool& ended)
{
    header = false;
    ended = false;
    std::vector<SugorokuLapRewardRow> built;
    const EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return built;
    const EventData* entry = events->getEventDataByType(eventId, kLapRewardType);
    std::vector<EventData::AlreadyGetIndex> received;
    int subId = 0;
    if (entry != nullptr) {
        ended = entry->getEndDate() < serverNow();
        received = entry->getAlreadyGetRewardList();
        subId = entry->getEventSubId();
    }
    for (const EventRewardMast* row : events->getEventRewardListBySubId(eventId, subId)) {
        // A reward counts as received when its index appears as the second member of a pair in the
        // received list. Without a lap event that list is empty, so no row is marked.
        const bool got = std::any_of(received.begin(), received.end(),
            [row](const EventData::AlreadyGetIndex& pair) { return pair.second == row->index; });
        built.push_back({ row->eventSubId, row->rewardBoxId, row->index, row->eventText, laps, row->needPoint,
            row->commodityId, row->amount, row->paramId, got ? 1 : 0 });
    }
    // Sorts into three groups: reached but not received, not yet reached, received. With 7 laps,
    // rewards listed as 10, 5 (received) and 6 come out as 6, 10, 5. Received rows compare as
    // equal, and the stable sort keeps the table's order inside a group.
    std::stable_sort(built.begin(), built.end(), [](const SugorokuLapRewardRow& a, const SugorokuLapRewardRow& b) {
        if ((a.received != 0) != (b.received != 0))
            return a.received == 0;
        if (a.received != 0)
            return false;
        return (a.point >= a.needPoint) && !(b.point >= b.needPoint);
    });
    // The header stands for a complete set, so it needs at least one row and none unreceived. The
    // empty check is required because none_of is true for an empty list.
    header = !built.empty()
        && std::none_of(built.begin(), built.end(), [](const SugorokuLapRewardRow& r) { return r.received == 0; });
    return built;
}

// Replaces rows together with both flags, then reloads, so that the cell count and the header
// agree. Without a table just the data is updated.
void SugorokuPointRewardDialog::refreshRewardList()
{
    rows = buildRows(eventId, currentLaps(), header, ended);
    if (tableView == nullptr)
        return;
    tableView->reloadData();
    // The vertical offset counts from the bottom, so the top of the list is reached at view height
    // minus content height. A view of 600 over ten cells of 118 gives 600 - 1180 = -580.
    const engine::Vec2 offset = tableView->getContentOffset();
    tableView->setContentOffset(
        engine::Vec2(offset.x, tableView->getViewSize().height - tableView->getContentSize().height), false);
}

void SugorokuPointRewardDialog::updateLapCount()
{
    const int laps = currentLaps();
    shownLaps = laps;
    shownLapsLeft = 0;
    // Searches the rows in display order. Received rewards come last there, and the first one
    // above the current laps gives the distance: 7 laps and a reward at 10 show 3. If none is
    // above, 0 is shown.
    for (const SugorokuLapRewardRow& row : rows)
        if (row.needPoint > laps) {
            shownLapsLeft = row.needPoint - laps;
            break;
        }
    anim::Player* layout = player != nullptr ? player->getPartPlayer("dlg_sugoroku_point_reward") : nullptr;
    showNumber(layout, "num_set_right_num_4digit_1", shownLaps);
    showNumber(layout, "num_set_right_num_4digit_2", shownLapsLeft);
}

// --- lap ranking ---------------------------------------------------------------------------------

namespace {

// Fills the ranking cells from the dialog's rows and writes back where the player's own row is.
// Both are references into the dialog, which must therefore outlive this source.
class RankingSource : public _ListDataSource {
public:
    RankingSource(const std::vector<SugorokuRankingDialog::Row>& rows, std::int64_t& ownIndex)
        : _rows(rows)
        , _ownIndex(ownIndex)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 120); }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        const bool own = index >= 0 && index < static_cast<std::int64_t>(_rows.size())
            && _rows[static_cast<size_t>(index)].own;
        return own ? "set_user_sugorokurank/set_user_sugorokurank_own" : "set_user_sugorokurank/set_user_sugorokurank";
    }
    void getButtonNames(std::vector<const char*>& names) const override
    {
        names.push_back("button_all_clover_send_1");
        names.push_back("button_dummy_prof_icon");
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
            return;
        const SugorokuRankingDialog::Row& row = _rows[static_cast<size_t>(index)];
        const FriendInfo* friends = FriendInfo::getInstance();
        // Names and pictures are looked up by player id when the cell is filled, so a profile
        // change shows up by refilling the cell without rebuilding rows. A player without a record
        // leaves the cell untouched.
        const FriendData* record = friends != nullptr ? friends->getPlayerData(row.playerId) : nullptr;
        if (record == nullptr)
            return;
        cell->setPartVisible(row.own ? "set_usericon_usericon_2" : "set_usericon_usericon_1", false);
        // Recorded for the profile listeners in init, which then refill this one cell and not the
        // whole table. The index is set just when the own cell is filled.
        if (row.own)
            _ownIndex = index;
        CommonUtil::setPlayerIcon(cell, playerPictureOf(*record), nullptr);
        CommonUtil::setNameText(cell, record->getUserName(), engine::Vec2(0, 0.5f), 22);
        CommonUtil::setTitleName(cell, record->getTitleId());
        CommonUtil::setQuroPictures(cell, record->getMyQuroIdList());
        // The badge shows at most 999, so rank 1500 appears as 999; the sort in buildRows still
        // uses the real rank.
        CommonUtil::setFestRankBadge(cell->getPartPlayer("set_rank"), std::min(row.rank, 999));
        cell->setPartLabel("systemfont_goal_count",
            uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_CURRENTLY_ON_GOAL"),
                { uitext::FormatArg(row.sugorokuLap) }),
            engine::Color3B(124, 97, 74), 0, 1, 20);
        // The own row has no send button at all, while a friend who cannot receive a clover right
        // now keeps a disabled one. friends cannot be null here, because record came from it.
        if (row.own)
            cell->setPartVisible("button_all_clover_send_1", false);
        else if (!friends->canPresentClover(row.playerId))
            cell->setButtonEnabledAndShow("button_all_clover_send_1", false);
    }

private:
    const std::vector<SugorokuRankingDialog::Row>& _rows;
    std::int64_t& _ownIndex;
};

} // namespace

SugorokuRankingDialog* SugorokuRankingDialog::create()
{
    return makeDialog<SugorokuRankingDialog>();
}

void SugorokuRankingDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
    entries.push_back({ "dlg_eventranking", "button_all_foot_search_1", static_cast<EResultCode>(201) });
}

ListLayer* SugorokuRankingDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_eventranking") : nullptr;
    if (host != nullptr)
        host->update(0);
    ListLayer* list
        = UIBaseLayer::createTableView(this, new RankingSource(rows, ownRowIndex), ListLayer::Direction::VERTICAL, host);
    if (list != nullptr)
        list->setBounceable(false);
    return list;
}

bool SugorokuRankingDialog::init()
{
    if (!UiListBaseDialog::init())
        return false;
    anim::Player* layout = player != nullptr ? player->getPartPlayer("dlg_eventranking") : nullptr;
    if (layout != nullptr) {
        // Starts out empty; refreshRankingList writes the text once the ranking has arrived.
        friendCountLabel = CommonUtil::createLabel("", engine::Vec2(0.5f, 0.5f), engine::Color3B(176, 122, 76), 24);
        layout->addChildToPart("systemfont_num_friend_quroquro", friendCountLabel, 0);
        const GameData* game = GameData::getInstance();
        const EventInfo* events = EventInfo::getInstance();
        const EventMast* mast
            = game != nullptr && events != nullptr ? events->eventMastMap.find(game->getEventId()) : nullptr;
        if (mast != nullptr) {
            const int size = CommonUtil::getFitFontSizeForPart(layout, mast->eventName, 21, "ui_dummy_systemfont_3");
            layout->addChildToPart("systemfont_event_title",
                CommonUtil::createLabel(mast->eventName, engine::Vec2(0.5f, 0.5f), engine::Color3B(163, 69, 0),
                    static_cast<float>(size)),
                0);
        }
        setPartVisibleIfNextLevelHigher(layout, "ui_txt_friend_up_2");
        const NoticeInfo* notices = NoticeInfo::getInstance();
        layout->setPartVisible("badge_icon_new", notices != nullptr && notices->getBadgeCount(2) > 0);
        ClientState* state = ClientState::getInstance();
        layout->setPartVisible("badge_clover", state != nullptr && state->getLoginState()->inviteEnabled
                && state->getPlayerData()->isShareEnabled());
    }
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId", "event_UpdateUserName" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                if (tableView != nullptr && ownRowIndex < static_cast<std::int64_t>(rows.size()))
                    tableView->updateCellAtIndex(ownRowIndex);
            },
            false);
    if (HttpInfo* http = HttpInfo::getInstance()) {
        // Keeps the dialog alive until the request calls back, even if it is closed before that.
        // The matching release is the callback's last statement, since it may destroy the dialog.
        retain();
        http->reqGetSugorokuPointRanking([this](HttpData* answer) {
            // A late answer finds the dialog gone from the scene: nothing to refresh.
            if (answer != nullptr && getParent() != nullptr)
                refreshRankingList();
            release();
        });
    }
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

std::vector<SugorokuRankingDialog::Row> SugorokuRankingDialog::buildRows()
{
    std::vector<Row> built;
    const FriendInfo* friends = FriendInfo::getInstance();
    const SugorokuInfo* info = SugorokuInfo::getInstance();
    if (friends == nullptr || info == nullptr)
        return built;
    const std::string own = ownPlayerId();
    // Walks the known players and keeps those with a ranking entry, so a ranked player missing
    // from the friend data does not appear, nor does a friend without an entry.
    for (const auto& [playerId, record] : friends->getPlayerDataMap()) {
        const SugorokuPointRankingData* entry = info->findPointRankingData(playerId);
        if (entry != nullptr)
            built.push_back({ playerId, entry->sugorokuLap, entry->rank, playerId == own });
    }
    // Lower ranks come first, and on a tie the own row leads. Ranks 2 (friend), 1 (friend) and 2
    // (own) become 1, own 2, friend 2. Other ties keep the order of the player map.
    std::stable_sort(built.begin(), built.end(), [](const Row& a, const Row& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.own && !b.own;
    });
    return built;
}

// Gives count and limit as one text, such as 12/50, where the limit depends on the current map.
// Without a FriendInfo the count is 0.
std::string SugorokuRankingDialog::getFriendCountText() const
{
    const FriendInfo* friends = FriendInfo::getInstance();
    const uirole::FriendLimits& limits = uirole::friendLimits();
    return std::to_string(friends != nullptr ? friends->getFriendCount() : 0) + "/"
        + std::to_string(limits.getFriendLimit(limits.getCurrentMapId()));
}

// Rows are replaced before the reload, because the data source reads them by reference, and the
// scroll bar follows last, once the table has its new content.
void SugorokuRankingDialog::refreshRankingList()
{
    rows = buildRows();
    if (tableView != nullptr)
        tableView->reloadData();
    if (friendCountLabel != nullptr)
        friendCountLabel->setString(getFriendCountText());
    refreshScrollBar();
}

void SugorokuRankingDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(rows.size()), index, part))
        return;
    // A copy, so that replacing rows while the touch is handled cannot invalidate the player id
    // passed on below.
    const Row row = rows[static_cast<size_t>(index)];
    if (part == "button_all_clover_send_1") {
        if (isActive() && !row.own)
            sendClover(row.playerId, index);
        return;
    }
    if (part != "button_dummy_prof_icon")
        return;
    if (row.own) {
        openDialogIfActive(createFeatureDialog("ProfileDialog"), nullptr);
        return;
    }
    engine::ValueMap args;
    args["playerId"] = engine::Value(row.playerId);
    openDialogIfActive(createFeatureDialog("ProfileFriendDialog", args), nullptr);
}

void SugorokuRankingDialog::sendClover(const std::string& playerId, std::int64_t index)
{
    FriendInfo* friends = FriendInfo::getInstance();
    if (friends == nullptr)
        return;
    // Blocks further taps until finish runs, as tableCellTouched sends just while the dialog is
    // active. The retain that follows is paired with the release in finish.
    setActive(false);
    retain();
    // Shared through a pointer because finish is copied into several callbacks; a bool captured by
    // value would let each copy release the dialog once more.
    auto settled = std::make_shared<bool>(false);
    // Either end of the clover flow makes the dialog usable again.
    const auto finish = [this, settled] {
        if (*settled)
            return;
        *settled = true;
        // A dialog already taken out of the scene is not activated again, but its reference still
        // has to be given back.
        if (getParent() != nullptr)
            setActive(true);
        release();
    };
    friends->reqPresentClover(
        playerId,
        [this, index, finish] {
            BaseDialog* done = getParent() != nullptr ? createFeatureDialog("CloverPresentDoneDialog") : nullptr;
            if (done == nullptr) {
                finish();
                return;
            }
            // A second reference for the time the confirmation is open. finish gives back the
            // first one, so without this one the rest of the close callback could run on a
            // destroyed dialog.
            retain();
            openDialogOnTop(done, [this, index, finish](EResultCode) {
                // The row's button is disabled before finish makes the dialog active again, so the
                // same friend cannot be tapped in between. A row without a cell player is skipped.
                if (anim::Player* rowPlayer = getCellPlayer(index))
                    rowPlayer->setButtonEnabledAndShow("button_all_clover_send_1", false);
                finish();
                release();
            });
        },
        finish);
}

/*
 * Shows the item-use ranking of an event, its rules, its reward table and the rewards received.
 * The ranking dialog opens with an empty list and asks the server; the answer either fills the
 * list or puts a panel in its place, and then opens the received rewards if there are some. The
 * list sources read the vectors of their dialogs by reference, so replacing the rows needs just a
 * cell refresh. The ranking cells, the reward table and the received-rewards dialog all draw
 * places through itemrank::showPlace.
 */
#include "game/features/profile/rankings/ItemRankingDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerPictureOf.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/master/EventItemUseRankingRewardMast.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kPack[] = "ui_menu_itemrank";
constexpr char kRankingPart[] = "dlg_itemrank_ranking";
constexpr char kInnerPart[] = "dlg_itemrank_reward";

// An empty id is never the player's own, so a row without an id is not marked as such.
bool isOwnPlayer(const std::string& playerId)
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && !playerId.empty() && state->getPlayerData()->getPlayerId() == playerId;
}

// The record still belongs to the map in EventInfo; the result is a borrowed pointer, null for a
// player who is not in the team data.
const FriendData* teamRecord(const std::string& playerId)
{
    const EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return nullptr;
    const auto found = events->itemUseTeam.find(playerId);
    return found != events->itemUseTeam.end() ? found->second.get() : nullptr;
}

// Holds a reference to the dialog's rows, not a copy: the vector must outlive this source, and new
// rows assigned to it show after refreshCells.
class ItemRankingSource : public _ListDataSource {
public:
    explicit ItemRankingSource(const std::vector<ItemUseRankData>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 120); }
    std::string getDataKey() const override { return kPack; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        // The index is checked before the row is read; an index outside the rows gets the ordinary
        // layout.
        const bool own = index >= 0 && index < static_cast<std::int64_t>(_rows.size())
            && isOwnPlayer(_rows[static_cast<std::size_t>(index)].playerId);
        return own ? "set_user_item-rank/set_user_cnt-rank_own_scroll" : "set_user_item-rank/set_user_cnt-rank";
    }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_dummy_prof_icon"); }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
            return;
        const ItemUseRankData& row = _rows[static_cast<std::size_t>(index)];
        // These defaults stand when there is no team record: the cell then gets an empty name,
        // title 0 and no characters, while place and count still come from the row.
        std::string name;
        int titleId = 0;
        std::vector<int> quroIds;
        if (const FriendData* record = teamRecord(row.playerId)) {
            // A deleted account has its name replaced by a fixed text; title, characters and icon
            // are still taken from the record.
            name = record->getDeleteAccountFlag() != 0
                ? uirole::textSource().getText("LS_TEXT_NO_RELEVANT_ACCOUNTS")
                : record->getUserName();
            titleId = record->getTitleId();
            for (const int32_t id : record->getMyQuroIdList())
                quroIds.push_back(id);
            CommonUtil::setPlayerIcon(cell, playerPictureOf(*record), nullptr);
        }
        CommonUtil::setNameText(cell, name, engine::Vec2(0.0f, 0.5f), 22);
        CommonUtil::setTitleName(cell, titleId);
        CommonUtil::setQuroPictures(cell, quroIds);
        itemrank::showPlace(cell->getPartPlayer("set_itemrank"), itemrank::placeOf(row));
        CommonUtil::addNumberSprite(cell->getPartPlayer("num_set_right_num_5digit_1"), row.useItemCnt, 4);
    }

private:
    const std::vector<ItemUseRankData>& _rows;
};

// Reads the rows of the received-rewards dialog by reference, so that vector has to outlive the
// source.
class ReceivedRewardSource : public _ListDataSource {
public:
    explicit ReceivedRewardSource(const std::vector<RewardData>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 100); }
    std::string getDataKey() const override { return kPack; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        // Commodity 801 gets the character layout. setupCell tests for the same number, and the
        // two must agree, because it fills parts by the name they have in the chosen layout.
        const bool quro = index >= 0 && index < static_cast<std::int64_t>(_rows.size())
            && _rows[static_cast<std::size_t>(index)].commodityId == 801;
        return quro ? "set_get_item/set_get_quro" : "set_get_item/set_get_item";
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
            return;
        const RewardData& reward = _rows[static_cast<std::size_t>(index)];
        if (reward.commodityId == 801) {
            // The placeholder image is hidden and the character named by paramId is put on the
            // same part. If no sprite can be made, the part stays without an image.
            cell->hidePartImage("ch_0000_r");
            if (engine::Sprite* quro = Quro::createQuroAnime("ch_0000_r", reward.paramId))
                cell->addChildToPart("ch_0000_r", quro, 0);
        } else {
            CommonUtil::setRewardIcon(cell, "ui_gifticon_coin", reward.commodityId, reward.paramId, true, false, false);
        }
        CommonUtil::addNumberSprite(cell->getPartPlayer("num_set_right_num_6digit_1"), reward.amount, 4);
    }

private:
    const std::vector<RewardData>& _rows;
};

} // namespace

namespace itemrank {

int placeOf(const ItemUseRankData& row)
{
    // No item used means no place, shown as 0 whatever the rank says. Otherwise the rank is
    // limited to 0 to 999: rank 1500 with 3 uses gives 999, and rank 2 with 0 uses gives 0.
    return row.useItemCnt < 1 ? 0 : std::clamp(row.rank, 0, 999);
}

// Draws a place as a badge, with a number where the badge alone does not tell it. Place 2 shows
// badge 2 and leaves the number alone, place 12 shows badge 10 with the digits 12, and place 0
// shows badge 10 with a minus. A null player is accepted, so callers can pass a part lookup
// straight in.
void showPlace(anim::Player* place, int shownPlace)
{
    if (place == nullptr)
        return;
    // All three badges are set, not just the matching one, so a badge left from an earlier place
    // disappears.
    for (int n = 1; n <= 3; ++n)
        place->setPartVisible("ui_badge_rank_item_" + std::to_string(n), shownPlace == n);
    place->setPartVisible("ui_badge_rank_item_10", shownPlace == 0 || shownPlace > 3);
    anim::Player* number = place->getPartPlayer("num_rank_item");
    if (number == nullptr || (shownPlace >= 1 && shownPlace <= 3))
        return;
    // The digit parts are hidden one by one so that the minus stands alone.
    if (shownPlace == 0) {
        for (const char* digit : { "ui_num_b_1digit_1", "ui_num_w_1digit_1", "ui_num_b_2digit_1", "ui_num_w_2digit_1",
                 "ui_num_b_2digit_2", "ui_num_w_2digit_2" })
            number->setPartVisible(digit, false);
        number->setPartVisible("ui_num_28_b_minus", true);
        number->setPartVisible("ui_num_28_w_minus", true);
        return;
    }
    CommonUtil::addDigitNumberSprite(number, shownPlace, 4);
    // Undoes the minus of an earlier place 0, which would otherwise stay beside the digits.
    number->setPartVisible("ui_num_28_b_minus", false);
    number->setPartVisible("ui_num_28_w_minus", false);
}

} // namespace itemrank

// --- the ranking ---------------------------------------------------------------------------------

EventItemRankingDialog* EventItemRankingDialog::create(const std::string& eventId)
{
    return makeDialogWith<EventItemRankingDialog>(
        [&eventId](EventItemRankingDialog* dialog) { return dialog->initWithEventId(eventId); });
}

bool EventItemRankingDialog::initWithEventId(const std::string& eventId_)
{
    eventId = eventId_;
    // The list's base goes on past a layout that failed to load: such a dialog would stand
    // empty and unclosable, so none is made.
    if (!UiListBaseDialog::init() || player == nullptr || player->getPartPlayer(kRankingPart) == nullptr)
        return false;
    // tableView stays null when createTableView finds no host part, so the scroll bar is made only
    // with a list to follow.
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    if (anim::Player* layout = player != nullptr ? player->getPartPlayer(kRankingPart) : nullptr) {
        makeButton(layout, "button_all_event_tuto_2", [this](anim::CustomSprite*) {
            if (isActive())
                openDialogOnTop(EventItemRankingDetailDialog::create(), nullptr);
        });
        makeButton(layout, "button_itemrank_reward", [this](anim::CustomSprite*) {
            if (isActive())
                openDialogOnTop(EventItemRankingRewardDialog::create(eventId), nullptr);
        });
    }
    // Without the HTTP service the dialog still opens, with an empty list.
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return true;
    // The answer can come after the dialog has been closed. The extra reference keeps this valid
    // until the callback, which gives it back on both paths.
    retain();
    http->reqEventItemUseRanking(
        [this](HttpData*) {
            // A dialog that has left the scene or is closing ignores the answer, so no list is
            // filled and no reward dialog opens from it.
            if (getParent() != nullptr && !isClosing())
                onRankingAnswer();
            release();
        },
        eventId);
    return true;
}

void EventItemRankingDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

ListLayer* EventItemRankingDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer(kRankingPart) : nullptr;
    if (host == nullptr) {
        engine::log("EventItemRankingDialog: no list part \"%s\"", kRankingPart);
        return nullptr;
    }
    host->update(0);
    // The source is bound to the member rows, which is still empty at this point if the server has
    // not answered; onRankingAnswer fills it later.
    return UIBaseLayer::createTableView(this, new ItemRankingSource(rows), ListLayer::Direction::VERTICAL, host);
}

void EventItemRankingDialog::onRankingAnswer()
{
    EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return;
    // Noted once up front, since it decides both the changed title here and the reward dialog at
    // the end.
    receivedRewards = !events->itemUseRewards.empty();
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kRankingPart) : nullptr;
    if (receivedRewards && layout != nullptr)
        layout->setPartCell("ui_itemrank_txt_title_ranking", "ui_item_rank_txt", "ui_itemrank_txt_title_rankcon");
    // While the ranking is being counted the rows are left as they are and a panel says so.
    // Otherwise the rows are copied, and an empty ranking gets the matching panel, so at most one
    // panel is added per answer.
    if (events->isItemUseRankingAggregating()) {
        showPanel("dlg_itemrank_tab_ranking/tab_ranking_aggregate");
    } else {
        rows = events->itemUseRanking;
        if (tableView != nullptr) {
            tableView->refreshCells();
            // The smallest offset shows the top of a vertical list, since y grows upwards: 10 rows
            // of 120 in a view 800 high give 800 - 1200 = -400.
            tableView->setContentOffset(tableView->minContainerOffset());
        }
        refreshScrollBar();
        if (rows.empty())
            showPanel("dlg_itemrank_tab_ranking/tab_matching");
    }
    if (receivedRewards) {
        // The order matters: the reward dialog copies the rewards in its init, so it must be
        // created before the notice is cleared.
        openDialogOnTop(EventItemRankingRewardGetDialog::create(), nullptr);
        events->clearItemUseRankingRewardNotice(eventId);
    }
}

void EventItemRankingDialog::showPanel(const char* animation)
{
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kRankingPart) : nullptr;
    if (layout == nullptr || layout->getPart(kInnerPart) == nullptr)
        return;
    // The panel is a separate player attached to the inner part. Nothing here removes an earlier
    // one, so a second call would add another on top.
    anim::Player* shown = anim::Player::create();
    if (shown == nullptr || !shown->setData(kPack))
        return;
    shown->play(animation, 1, 0);
    layout->addChildToPart(kInnerPart, shown, 0);
    panel = animation;
}

void EventItemRankingDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    // A touch counts only on the profile icon of a valid row; touches elsewhere on the cell do
    // nothing.
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(rows.size()), index, part) || part != "button_dummy_prof_icon")
        return;
    const std::string playerId = rows[static_cast<std::size_t>(index)].playerId;
    // The player's own row opens the full profile and needs no team record. For others a missing
    // record or a deleted account opens nothing.
    if (isOwnPlayer(playerId)) {
        openDialogIfActive(createFeatureDialog("ProfileDialog"), nullptr);
        return;
    }
    const FriendData* record = teamRecord(playerId);
    if (record == nullptr || record->getDeleteAccountFlag() != 0)
        return;
    openDialogIfActive(ProfileFriendDialog::createWithFriendData(record), nullptr);
}

// --- the rules -----------------------------------------------------------------------------------

EventItemRankingDetailDialog* EventItemRankingDetailDialog::create()
{
    return makeDialogWith<EventItemRankingDetailDialog>([](EventItemRankingDetailDialog* dialog) {
        return dialog->initWithResource(kPack, "set_itemrank_tuto/set_itemrank_tuto");
    });
}

void EventItemRankingDetailDialog::buildPage()
{
    makeDetailPlayer();
}

// --- the reward table ----------------------------------------------------------------------------

EventItemRankingRewardDialog* EventItemRankingRewardDialog::create(const std::string& eventId)
{
    return makeDialogWith<EventItemRankingRewardDialog>(
        [&eventId](EventItemRankingRewardDialog* dialog) { return dialog->initWithEventId(eventId); });
}

bool EventItemRankingRewardDialog::initWithEventId(const std::string& eventId_)
{
    eventId = eventId_;
    // A missing layout makes the dialog fail, whereas missing reward data further down still
    // returns true and leaves a dialog that can be closed.
    if (!BaseDialog::init() || player == nullptr || player->getPartPlayer(kInnerPart) == nullptr)
        return false;
    const EventInfo* events = EventInfo::getInstance();
    const MastList<EventItemUseRankingRewardMast>* list
        = events != nullptr ? events->eventItemUseRankingRewardMastMap.find(eventId) : nullptr;
    if (list == nullptr)
        return true;
    // Pointers are sorted, not the master rows, so the shared list keeps its order. The rows
    // themselves remain owned by that list.
    std::vector<const EventItemUseRankingRewardMast*> sorted;
    for (const auto& row : *list)
        sorted.push_back(row.get());
    // Sorted by rank group, then by reward within the group: (2,1), (1,2), (1,1) become (1,1),
    // (1,2), (2,1). Rows equal in both keep their master order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return a->rankDispOrder != b->rankDispOrder ? a->rankDispOrder < b->rankDispOrder
                                                    : a->rewardDispOrder < b->rewardDispOrder;
    });
    // The same part name is used on two levels: this player is the outer part, and the table goes
    // into a part of that name inside it.
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kInnerPart) : nullptr;
    if (layout == nullptr || layout->getPart(kInnerPart) == nullptr)
        return true;
    table = anim::Player::create();
    if (table == nullptr || !table->setData(getDataKey())) {
        // Reset so that the member does not point to a player that was never filled or attached.
        table = nullptr;
        return true;
    }
    table->play("dlg_itemrank_reward_all/reward", 1, 0);
    layout->addChildToPart(kInnerPart, table, 0);
    char name[64];
    for (const EventItemUseRankingRewardMast* row : sorted) {
        // The display orders address a slot of the layout: group 2, reward 1 gives
        // layout_set_gift_itemrank_2_1. The longest result, with two full ints, fits the 64 bytes.
        std::snprintf(name, sizeof name, "layout_set_gift_itemrank_%d_%d", row->rankDispOrder, row->rewardDispOrder);
        CommonUtil::setGiftIconWithAmount(table->getPartPlayer(name), row->commodityId, row->amount, row->paramId);
        table->setPartVisible(name, table->getPartPlayer(name) != nullptr);
        // Draws both ends of the rank range: 4 to 10 fills the slots for 4 and 10, while 1 to 1
        // stops after the first. The name buffer is reused here, so the gift slot must be finished
        // before this loop.
        for (const int place : { row->dispRankFrom, row->dispRankTo }) {
            std::snprintf(name, sizeof name, "set_itemrank_set_rank_%d", place);
            itemrank::showPlace(table->getPartPlayer(name), place);
            if (row->dispRankTo == row->dispRankFrom)
                break;
        }
    }
    return true;
}

void EventItemRankingRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

// --- the received rewards ------------------------------------------------------------------------

EventItemRankingRewardGetDialog* EventItemRankingRewardGetDialog::create()
{
    return makeDialogWith<EventItemRankingRewardGetDialog>(
        [](EventItemRankingRewardGetDialog* dialog) { return dialog->init(); });
}

bool EventItemRankingRewardGetDialog::init()
{
    const EventInfo* events = EventInfo::getInstance();
    // Copied before the base init, so the rows are there once the list is built on them, and the
    // dialog no longer depends on the rewards kept in EventInfo.
    if (events != nullptr)
        rows = events->itemUseRewards;
    if (!UiListBaseDialog::init() || player == nullptr || player->getPartPlayer("dlg_fesreward_get") == nullptr)
        return false;
    const ItemUseRankData* own = events != nullptr ? events->getMyUseItemCntRankingData() : nullptr;
    // Without a ranking entry of the player's own, place 99 is used, which showPlace draws as
    // badge 10 with digits.
    ownPlace = own != nullptr ? own->rank : 99;
    anim::Player* list = player != nullptr ? player->getPartPlayer("dlg_fesreward_get") : nullptr;
    anim::Player* inner = list != nullptr ? list->getPartPlayer(kInnerPart) : nullptr;
    if (inner != nullptr)
        itemrank::showPlace(inner->getPartPlayer("set_itemrank"), ownPlace);
    if (tableView != nullptr) {
        tableView->refreshCells();
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    return true;
}

void EventItemRankingRewardGetDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

ListLayer* EventItemRankingRewardGetDialog::createTableView()
{
    anim::Player* list = player != nullptr ? player->getPartPlayer("dlg_fesreward_get") : nullptr;
    // The list sits two levels down. A missing outer part gives a null host too, so one check
    // covers both levels.
    anim::Player* host = list != nullptr ? list->getPartPlayer(kInnerPart) : nullptr;
    if (host == nullptr) {
        engine::log("EventItemRankingRewardGetDialog: no list part \"%s\"", kInnerPart);
        return nullptr;
    }
    host->update(0);
    return UIBaseLayer::createTableView(this, new ReceivedRewardSource(rows), ListLayer::Direction::VERTICAL, host);
}

/*
 * Shows the fest's point ranking with the reward the player's rank earns now, and a second dialog
 * with the rewards of the five brackets. The ranking starts with no rows and asks the server for
 * the list; the update event then copies the rows from EventInfo, redraws the table and works out
 * the reward. The table's source reads the dialog's rows by reference, so a change of rows has to
 * be followed by a refresh of the cells. The reward table waits for no answer: it is filled once,
 * from the event id.
 */
#include "game/features/event/fest/FestPointRankingDialogs.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/features/event/fest/FestRankingRows.h"
#include "game/master/EventFesDetailMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

namespace {

constexpr char kPointRankingListPart[] = "dlg_fes_cnt_ranking";
constexpr char kNowReward[] = "set_fes_cnt_reward_now";

// Keeps a reference to the dialog's rows, not a copy: what updateList assigns shows at the next
// refresh, and the source must not be used after the dialog is gone.
class PointRankingSource : public _ListDataSource {
public:
    explicit PointRankingSource(const std::vector<FestPointRankingData>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 120); }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    // An index outside the rows gets the plain cell; the own player's row gets the own variant.
    std::string getAnimeKey(std::int64_t index) const override
    {
        const bool own = index >= 0 && index < static_cast<std::int64_t>(_rows.size())
            && festrows::isOwnPlayer(_rows[static_cast<std::size_t>(index)].playerId);
        return own ? "set_user_cnt-rank/set_user_cnt-rank_own_scroll" : "set_user_cnt-rank/set_user_cnt-rank";
    }
    // tableCellTouched compares the touched part with this name, so the two must stay the same or
    // the icon stops answering.
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_dummy_prof_icon"); }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
            return;
        const FestPointRankingData& row = _rows[static_cast<std::size_t>(index)];
        EventInfo* events = EventInfo::getInstance();
        // The point ranking ranks every listed row: the status test of the term rankings is not
        // made here.
        const FestRankingData asTermRow { row.playerId, row.rank, row.fesPoint, 1 };
        festrows::drawRow(cell,
            festrows::lookOf(asTermRow, events != nullptr ? events->getFestPlayer(row.playerId) : nullptr,
                uirole::textSource().getText("LS_TEXT_NO_RELEVANT_ACCOUNTS")),
            row.playerId, "num_set_right_num_6digit_1");
    }

private:
    const std::vector<FestPointRankingData>& _rows;
};

} // namespace

FestPointRankingDialog* FestPointRankingDialog::create(const std::string& eventId)
{
    return makeDialogWith<FestPointRankingDialog>(
        [&eventId](FestPointRankingDialog* dialog) { return dialog->initWithEventId(eventId); });
}

bool FestPointRankingDialog::initWithEventId(const std::string& eventId_)
{
    // Set before anything that uses it: the buttons, the request and the reward lookup read the
    // member.
    eventId = eventId_;
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kPointRankingListPart) : nullptr;
    if (layout != nullptr) {
        // Stays hidden until the update event brings a bracket to show.
        layout->setPartVisible(kNowReward, false);
        makeButton(layout, "button_all_event_tuto_2", [this](anim::CustomSprite*) { festrows::openFestRules(this); });
        makeButton(layout, "button_fes_rankreward", [this](anim::CustomSprite*) {
            if (isActive())
                openDialogOnTop(FestPointRankingRewardDialog::create(eventId), nullptr);
        });
    }
    // The listener is in place before the request goes out, so even an answer that came at once
    // would be heard.
    eventManager.addListenerWithFlag(
        "event_UpdateFestPointRanking",
        [this](engine::EventCustom*) {
            updateList();
            updateNowReward();
        },
        false);
    // The answer's reader refills the held rows and posts the update this dialog listens to.
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqFestPointRanking([](HttpData*) {}, eventId);
    return true;
}

void FestPointRankingDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

// The table is made while rows is still empty; the source follows it later through its reference.
// Without the list part there is no table, which is why the other methods test tableView.
ListLayer* FestPointRankingDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer(kPointRankingListPart) : nullptr;
    if (host == nullptr) {
        engine::log("FestPointRankingDialog: no list part \"%s\"", kPointRankingListPart);
        return nullptr;
    }
    host->update(0);
    return UIBaseLayer::createTableView(this, new PointRankingSource(rows), ListLayer::Direction::VERTICAL, host);
}

void FestPointRankingDialog::updateList()
{
    const EventInfo* events = EventInfo::getInstance();
    // Assigned into the same vector, which keeps the source's reference valid. Without EventInfo
    // the list becomes empty.
    rows = events != nullptr ? events->festPointRankingList : std::vector<FestPointRankingData>();
    // The list was empty until now: its first row goes to its top.
    if (tableView != nullptr) {
        // The cells come first, as the top offset depends on the height of the rows now in the
        // container.
        tableView->refreshCells();
        tableView->setContentOffset(tableView->minContainerOffset());
    }
    refreshScrollBar();
}

int FestPointRankingDialog::nowRewardBracket(const EventInfo& events, const std::string& eventId, std::int64_t at)
{
    // 0 stands for not listed; the first own row gives the rank.
    int rank = 0;
    for (const FestPointRankingData& row : events.festPointRankingList)
        if (festrows::isOwnPlayer(row.playerId)) {
            rank = row.rank;
            break;
        }
    const EventFesDetailMast* term = events.getCurrentFestTerm(eventId, at);
    // The term has to be found before its ranking data is asked for. Any missing link gives 0,
    // which updateNowReward takes as nothing to show.
    if (term == nullptr || rank <= 0 || events.getFestData(term->fesTermId) == nullptr)
        return 0;
    // Past the last bracket there is no reward and no rank range to show.
    return EventInfo::getFestPointRankTier(rank);
}

void FestPointRankingDialog::updateNowReward()
{
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kPointRankingListPart) : nullptr;
    if (layout == nullptr)
        return;
    // Hidden first, so a reward shown by an earlier update goes away when the bracket has become 0
    // or its reward can't be set.
    layout->setPartVisible(kNowReward, false);
    const EventInfo* events = EventInfo::getInstance();
    const int bracket = events != nullptr ? nowRewardBracket(*events, eventId, festrows::serverNow()) : 0;
    if (bracket >= 1 && CommonUtil::setFestPointRewardNow(layout->getPartPlayer(kNowReward), eventId, bracket))
        layout->setPartVisible(kNowReward, true);
}

void FestPointRankingDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    // takeTouchedRow gets the row count and fills index and part; touches on parts other than the
    // profile icon end here.
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(rows.size()), index, part) || part != "button_dummy_prof_icon")
        return;
    const std::string playerId = rows[static_cast<std::size_t>(index)].playerId;
    if (festrows::isOwnPlayer(playerId)) {
        openDialogIfActive(createFeatureDialog("ProfileDialog"), nullptr);
        return;
    }
    EventInfo* events = EventInfo::getInstance();
    const FriendData* record = events != nullptr ? events->getFestPlayer(playerId) : nullptr;
    // A player without a record, or whose account is deleted, has no profile to open, so the touch
    // does nothing.
    if (record == nullptr || record->getDeleteAccountFlag() != 0)
        return;
    engine::ValueMap args;
    args["playerId"] = engine::Value(playerId);
    openDialogIfActive(createFeatureDialog("ProfileFriendDialog", args), nullptr);
}

// --- the reward table --------------------------------------------------------------------------

FestPointRankingRewardDialog* FestPointRankingRewardDialog::create(const std::string& eventId)
{
    return makeDialogWith<FestPointRankingRewardDialog>(
        [&eventId](FestPointRankingRewardDialog* dialog) { return dialog->initWithEventId(eventId); });
}

bool FestPointRankingRewardDialog::initWithEventId(const std::string& eventId_)
{
    eventId = eventId_;
    if (!BaseDialog::init())
        return false;
    anim::Player* layout = player != nullptr ? player->getPartPlayer("dlg_fes_cnt_reward") : nullptr;
    anim::Player* all = layout != nullptr ? layout->getPartPlayer("dlg_fes_cnt-reward_all") : nullptr;
    // A missing table part does not fail the init; the dialog just has nothing filled in.
    if (all == nullptr)
        return true;
    // Brackets count from 1, as in nowRewardBracket, where 0 means none.
    for (int bracket = 1; bracket <= 5; ++bracket)
        CommonUtil::setFestPointRewardSlots(all, eventId, bracket);
    return true;
}

void FestPointRankingRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

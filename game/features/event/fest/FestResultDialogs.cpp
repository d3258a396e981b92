/*
 * Presents a finished fest term in two dialogs: the ranking with its lucky rank badges, and the
 * rewards received. The ranking dialog reads its rows from the event state at each draw, and a tap
 * on an icon goes out as a profile event that its own listener turns into a dialog. The reward
 * dialog works on copies instead: listRewards gathers them once at init together with the owned
 * flags. Those flags wait in the dialog until it has opened, when they are announced.
 */
#include "game/features/event/fest/FestResultDialogs.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/features/event/fest/FestRankingRows.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"

namespace {

const char* const kOwnRowEvents[] = { "event_UpdatePicture", "event_UpdateTitleId", "event_UpdateUserName" };

// Rows of the fest's reward lists: the bag list's rows in the fest's pack.
class FestRewardListSource : public RewardBagListDataSource {
public:
    using RewardBagListDataSource::RewardBagListDataSource;
    std::string getDataKey() const override { return "ui_menu_fes"; }
};

} // namespace

// --- term result -------------------------------------------------------------------------------

FestRankResultDialog* FestRankResultDialog::create(const std::string& eventId, int fesTermId)
{
    return makeDialogWith<FestRankResultDialog>(
        [&](FestRankResultDialog* dialog) { return dialog->initWithFestTerm(eventId, fesTermId); });
}

bool FestRankResultDialog::initWithFestTerm(const std::string& eventId_, int fesTermId_)
{
    // Both are stored before the base init, because createTableView builds its row source from
    // fesTermId. Stored later, the source would be made for term 0.
    eventId = eventId_;
    fesTermId = fesTermId_;
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    // A friend update can concern any row, so the whole list is reloaded. The three events below
    // concern the own player and redraw just one cell.
    eventManager.addListenerWithFlag(
        "event_UpdateFriend",
        [this](engine::EventCustom*) {
            if (tableView != nullptr)
                tableView->reloadData();
        },
        false);
    for (const char* name : kOwnRowEvents)
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                if (tableView != nullptr && _source != nullptr)
                    tableView->updateCellAtIndex(_source->ownIndex);
            },
            false);
    // tableCellTouched only sends the event; the choice of dialog is made in openProfile.
    eventManager.addProfileDialogEventListener([this](const std::string& playerId) { openProfile(playerId); });
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    if (anim::Player* layout = player != nullptr ? player->getPartPlayer("dlg_fes_rankresult") : nullptr) {
        layout->setPartVisible("set_user_own_top", false);
        CommonUtil::setFestLuckyRankBadges(layout, eventId, fesTermId);
    }
    if (tableView != nullptr)
        tableView->reloadData();
    refreshScrollBar();
    return true;
}

void FestRankResultDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

ListLayer* FestRankResultDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_fes_rankresult") : nullptr;
    if (host == nullptr) {
        engine::log("FestRankResultDialog: no list part \"dlg_fes_rankresult\"");
        return nullptr;
    }
    // A step of zero time brings the layout's parts up to date before the list is built on it.
    host->update(0);
    // The deletedText flag is off here, while the ranking tab turns it on for the same source.
    _source = new festrows::TermRankingSource(fesTermId, false);
    return UIBaseLayer::createTableView(this, _source, ListLayer::Direction::VERTICAL, host);
}

void FestRankResultDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    const auto& rows = festrows::termRows(EventInfo::getInstance(), fesTermId);
    std::int64_t index = 0;
    std::string part;
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(rows.size()), index, part) || part != "button_dummy_prof_icon")
        return;
    EventManager::dispatchProfileDialogEvent(rows[static_cast<std::size_t>(index)].playerId);
}

void FestRankResultDialog::openProfile(const std::string& playerId)
{
    // The own player is tested first, since that profile has its own dialog and needs no fest
    // record. Other players without a record open nothing.
    if (festrows::isOwnPlayer(playerId)) {
        openDialogIfActive(createFeatureDialog("ProfileDialog"), nullptr);
        return;
    }
    EventInfo* events = EventInfo::getInstance();
    if (events == nullptr || events->getFestPlayer(playerId) == nullptr)
        return;
    engine::ValueMap args;
    args["playerId"] = engine::Value(playerId);
    openDialogIfActive(createFeatureDialog("ProfileFriendDialog", args), nullptr);
}

// --- rewards got -------------------------------------------------------------------------------

const char* FestRewardGetListDialog::layoutOf(int rewardType)
{
    // Types 2 and 3 have their own layouts, and any other value, 1 included, gets the plain one.
    // The animation and the list part both take their name from here, so the two stay matched.
    if (rewardType == 2)
        return "dlg_fesreward-lucky_get";
    if (rewardType == 3)
        return "dlg_fesreward-cnt_get";
    return "dlg_fesreward_get";
}

FestRewardGetListDialog::Listing FestRewardGetListDialog::listRewards(
    const EventInfo& events, int fesTermId, int rewardType)
{
    Listing listing;
    // Commodity 1501 with amount 0 is listed with amount 1 and sets medalOwned. With amount 2 it
    // is listed as it is and sets no flag, and an amount of 0 for another commodity stays 0.
    const auto add = [&listing](int commodityId, int paramId, int amount) {
        // An owned medal or picture arrives as amount 0: it is shown as one and told apart.
        if (amount == 0 && commodityId == 1501) {
            amount = 1;
            listing.medalOwned = true;
        } else if (amount == 0 && commodityId == 1502) {
            amount = 1;
            listing.pictureOwned = true;
        }
        listing.rewards.push_back({ commodityId, paramId, amount });
    };
    // Term 4 takes the whole point ranking list and ignores rewardType, which then matters only
    // for the layout.
    if (fesTermId == 4) {
        for (const RewardData& row : events.festPointRankingGetRewardList)
            add(row.commodityId, row.paramId, row.amount);
        return listing;
    }
    // A term without data gives an empty listing, not an error.
    if (const FestData* data = events.getFestData(fesTermId))
        for (const FestGetRewardData& row : data->getRewardList)
            if (row.rewardType == rewardType)
                add(row.commodityId, row.paramId, row.amount);
    return listing;
}

FestRewardGetListDialog* FestRewardGetListDialog::create(int fesTermId, int rank, int rewardType)
{
    return makeDialogWith<FestRewardGetListDialog>(
        [=](FestRewardGetListDialog* dialog) { return dialog->initWithListing(fesTermId, rank, rewardType); });
}

FestRewardGetListDialog* FestRewardGetListDialog::createWithPointReward(int rank, int rewardType)
{
    // The 4 must match the test in listRewards, which reads the point ranking's list for it.
    return create(4, rank, rewardType);
}

bool FestRewardGetListDialog::initWithListing(int term, int rank_, int rewardType_)
{
    // The fields are set before initWithRankRewards, because the layout names depend on
    // rewardType. Without event info the listing stays empty and the init still goes ahead.
    fesTermId = term;
    rank = rank_;
    rewardType = rewardType_;
    Listing listing;
    if (const EventInfo* events = EventInfo::getInstance())
        listing = listRewards(*events, term, rewardType);
    // The listing ends with this method, so the flags are kept in the dialog for opened().
    medalOwned = listing.medalOwned;
    pictureOwned = listing.pictureOwned;
    return initWithRankRewards(listing.rewards, rank);
}

_ListDataSource* FestRewardGetListDialog::makeDataSource()
{
    return new FestRewardListSource(rewards);
}

void FestRewardGetListDialog::opened()
{
    RewardListBaseDialog::opened();
    // Announced after the base has handled the opening, so the notice follows the dialog it
    // belongs to.
    announceOwned(medalOwned, pictureOwned);
}

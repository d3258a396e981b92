/*
 * Shows the craft event's reward lists and passes on the news that goes with them. Both dialogs
 * draw their rows from craftrewards::listRewards during init, which also reports owned medals and
 * pictures; the flags wait in the dialog until opened announces them. The rank-up dialog further
 * picks its look from the level in the craft state, and on closing posts the events for the level
 * change and for ranking rewards still listed. Both dialogs share that craft state, so amounts
 * changed while listing outlive the dialog that listed them.
 */
#include "game/features/craft/CraftRewardDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/CraftInfo.h"
#include "game/api/GameData.h"
#include "game/features/craft/CraftArt.h"
#include "game/features/craft/CraftLevels.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"

namespace {

constexpr int kRankupRewards = 1;
constexpr int kRankingRewards = 2;
using craftlevels::kMaxLevel;

// The rows of a craft reward list: the reward bag's row, drawn from the craft window's project.
class CraftRewardListDataSource : public RewardBagListDataSource {
public:
    using RewardBagListDataSource::RewardBagListDataSource;
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
};

// The rank-up list's rows are the same rows.
class CraftRunkupRewardListDataSource : public CraftRewardListDataSource {
public:
    using CraftRewardListDataSource::CraftRewardListDataSource;
};

void post(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// Without a craft state this gives level 0, which selects the ordinary rank-up look, not the
// complete one.
int currentLevel()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    return craft != nullptr ? craft->deliverablesLevel : 0;
}

} // namespace

craftrewards::Listing craftrewards::listRewards(CraftInfo& craft, int rewardType)
{
    Listing listing;
    // Rows are taken by reference because a corrected amount has to reach the craft state; a copy
    // would correct the listing alone.
    for (CraftRewardData& row : craft.craftGetRewardList) {
        if (row.rewardType != rewardType)
            continue;
        // A 1501 row with amount 0 is listed as 1 and sets medalOwned; one with amount 2 is listed
        // as 2 and sets nothing. Since the 1 is written back, listing the same rows again reports
        // neither flag, so the caller must keep the flags of the first listing. Rows of other ids
        // keep an amount of 0.
        if (row.amount == 0 && row.commodityId == 1501) {
            row.amount = 1;
            listing.medalOwned = true;
        } else if (row.amount == 0 && row.commodityId == 1502) {
            row.amount = 1;
            listing.pictureOwned = true;
        }
        listing.rewards.push_back({ row.commodityId, row.paramId, row.amount });
    }
    return listing;
}

// --- ranking rewards ---------------------------------------------------------------------------

CraftRewardGetListDialog* CraftRewardGetListDialog::create(int craftItemId, int rank)
{
    return makeDialogWith<CraftRewardGetListDialog>(
        [=](CraftRewardGetListDialog* dialog) { return dialog->initWithRank(craftItemId, rank); });
}

bool CraftRewardGetListDialog::initWithRank(int craftItemId_, int rank_)
{
    const GameData* game = GameData::getInstance();
    eventId = game != nullptr ? game->getEventId() : std::string();
    craftItemId = craftItemId_;
    rank = rank_;
    craftrewards::Listing listing;
    if (CraftInfo* craft = CraftInfo::getInstance())
        listing = craftrewards::listRewards(*craft, kRankingRewards);
    // Kept in the dialog because the listing is local to this method, while opened needs the flags
    // later.
    medalOwned = listing.medalOwned;
    pictureOwned = listing.pictureOwned;
    return initWithRankRewards(listing.rewards, rank);
}

_ListDataSource* CraftRewardGetListDialog::makeDataSource()
{
    return new CraftRewardListDataSource(rewards);
}

void CraftRewardGetListDialog::onEnter()
{
    // The base enters first; the item art is then applied to the list part alone.
    RewardListBaseDialog::onEnter();
    if (player != nullptr)
        craftart::useItemArt(player->getPartPlayer(getListPartName()));
}

void CraftRewardGetListDialog::opened()
{
    RewardListBaseDialog::opened();
    announceOwned(medalOwned, pictureOwned);
}

// --- rank-up -----------------------------------------------------------------------------------

const char* CraftRankupDialog::animePackOf(int level)
{
    // Just the exact top level counts as complete: with a maximum of 5, both 4 and 6 give the
    // ordinary pack. layoutOf tests the same condition, and the two must change together so that
    // pack and layout fit.
    return level == kMaxLevel ? "anm_dlg_craft_rankup_complete" : "anm_dlg_craft_rankup";
}

const char* CraftRankupDialog::layoutOf(int level)
{
    return level == kMaxLevel ? "dlg_craft_rankup_complete" : "dlg_craft_rankup";
}

std::string CraftRankupDialog::getAnimePackName() const
{
    // The level is read at the call and not stored, so the craft state must hold the new level
    // before the dialog is created.
    return animePackOf(currentLevel());
}

std::string CraftRankupDialog::getAnimationName() const
{
    return layoutOf(currentLevel());
}

CraftRankupDialog* CraftRankupDialog::create()
{
    return makeDialogWith<CraftRankupDialog>([](CraftRankupDialog* dialog) { return dialog->initRankup(); });
}

void CraftRankupDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_OK });
}

bool CraftRankupDialog::initRankup()
{
    CraftInfo* craft = CraftInfo::getInstance();
    craftrewards::Listing listing;
    if (craft != nullptr)
        listing = craftrewards::listRewards(*craft, kRankupRewards);
    medalOwned = listing.medalOwned;
    pictureOwned = listing.pictureOwned;
    // The steps below work on the base's table and player, so they come after its init; a failure
    // there ends the setup.
    if (!initWithRewards(listing.rewards))
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(true);
    const int before = craft != nullptr ? craft->preDeliverablesLevel : 0;
    const int now = craft != nullptr ? craft->deliverablesLevel : 0;
    craftart::useDeliverablesArt(player);
    CommonUtil::setCraftIcon(player, "ui_ev000_cr1", before);
    CommonUtil::setCraftIcon(player, "ui_ev000_cr2", now);
    CommonUtil::setCraftGlowIcon(player, "ui_ev000_cr2_glow", now);
    const auto held = craft != nullptr ? craft->getHeldCraftEvent() : std::nullopt;
    // The id also selects the deliverables name below, so it is settled before the label is made.
    eventId = held ? held->eventId : "ev000";
    if (anim::Player* layout = player->getPartPlayer(getListPartName())) {
        AnimFontData name;
        name.fontSize = 36;
        name.fontColor = engine::Color3B(124, 97, 74);
        name.makeLabelOnPart(
            layout, "ui_systemfont_name", craft != nullptr ? craft->getDeliverablesName(eventId, now) : "");
    }
    return true;
}

_ListDataSource* CraftRankupDialog::makeDataSource()
{
    return new CraftRunkupRewardListDataSource(rewards);
}

void CraftRankupDialog::opened()
{
    RewardListBaseDialog::opened();
    announceOwned(medalOwned, pictureOwned);
    if (anim::Player* close = player != nullptr ? player->getPartPlayer("button_common_close") : nullptr) {
        close->setOpacity(255);
        close->setPosition(engine::Vec2(0, 15));
    }
}

void CraftRankupDialog::closed()
{
    // The level update goes out before the ranking reward event, and the second is posted only if
    // ranking rows exist. With rank-up rows alone, closing posts just the first.
    RewardListBaseDialog::closed();
    post("event_craftLevelUpUpdate");
    const CraftInfo* craft = CraftInfo::getInstance();
    if (craft != nullptr && !craft->getCraftRewardList(kRankingRewards).empty())
        post("event_craftGetRankingReward");
}

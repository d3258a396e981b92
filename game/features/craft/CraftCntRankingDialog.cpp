/*
 * Runs the live count ranking dialog and its reward table dialog, both built on one base that
 * finds the tab buttons and makes a page per craft item. Each init first calls useTabButtons, then
 * prepares its buttons and flares, and ends in initTabs, which creates the pages and selects the
 * first one. That selection passes through the virtual selectTab, so whatever an override reads
 * must be set beforehand. The ranking dialog opens the reward dialog on the item it is showing at
 * that moment.
 */
#include "game/features/craft/CraftCntRankingDialog.h"

#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/craft/CraftArt.h"
#include "game/features/craft/CraftRankingTabs.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"

namespace {

const char* const kFlare = "eff_flare_rot_craft_eff_flare_rot_craft_1";

// Item 2 gives "dlg_craft_tab_ranking_2".
std::string rankingPageOf(int craftItemId)
{
    return "dlg_craft_tab_ranking_" + std::to_string(craftItemId);
}

std::string rewardPageOf(int craftItemId)
{
    // The reward pages are lettered from item 1: item 2 gives 'a' + 2 - 1 = 'b', so
    // "dlg_craft_tab_rankreward_b".
    return std::string("dlg_craft_tab_rankreward_") + static_cast<char>('a' + craftItemId - 1);
}

// The last item whose ranking holds the own player; 0 when none does.
int ownRankedItem()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    ClientState* state = ClientState::getInstance();
    if (craft == nullptr || state == nullptr)
        return 0;
    const std::string& own = state->getPlayerData()->getPlayerId();
    int item = 0;
    // There is no early exit, so a later match replaces an earlier one: a player ranked in items 1
    // and 3 yields 3. An empty own id matches no row, even one whose id is empty too.
    for (const CraftData& data : craft->craftDataList)
        for (const CraftRankingData& row : data.craftRankingDataList)
            if (!own.empty() && row.playerId == own)
                item = data.craftItemId;
    return item;
}

} // namespace

// --- shared ------------------------------------------------------------------------------------

const std::map<int, std::string>& CraftRankingBaseDialog::tabTable()
{
    static const std::map<int, std::string> table
        = { { 1, "button_craft_tab_a" }, { 2, "button_craft_tab_b" }, { 3, "button_craft_tab_c" } };
    return table;
}

void CraftRankingBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

void CraftRankingBaseDialog::useTabButtons(const std::string& layoutPart)
{
    // Stays null when the layout part is missing; both init methods test for that before they
    // touch buttons or flares.
    tabButtonPlayer = player != nullptr ? player->getPartPlayer(layoutPart) : nullptr;
    if (tabButtonPlayer == nullptr)
        return;
    for (const auto& [item, button] : tabTable())
        craftart::useItemArt(tabButtonPlayer->getPartPlayer(button));
}

// The template's body is in this source file, so the dialogs that instantiate it implicitly have
// to be defined here as well. Pages are registered for all items before one is selected.
template <class Page> void CraftRankingBaseDialog::makeItemTabs(std::string (*pageOf)(int), int first)
{
    anim::Player* tabPlayer = getTabButtonPlayer();
    for (const auto& [item, button] : tabTable()) {
        const std::string page = pageOf(item);
        makeTab(button, page, Page::create(tabPlayer != nullptr ? tabPlayer->getPartPlayer(page) : nullptr, item));
    }
    // An id outside the table falls back to its lowest key: both 0 and 7 select
    // "button_craft_tab_a".
    const auto tab = tabTable().find(first);
    selectTab(tab != tabTable().end() ? tab->second : tabTable().begin()->second);
}

// --- the count ranking -------------------------------------------------------------------------

CraftCntRankingDialog* CraftCntRankingDialog::create(int craftItemId)
{
    // The helper stores the item in initialItemId before it runs init, because initTabs already
    // reads it there.
    return createWithItem<CraftCntRankingDialog>(craftItemId);
}

bool CraftCntRankingDialog::init()
{
    if (!BaseTabDialog::init())
        return false;
    useTabButtons("dlg_craft_cnt_ranking");
    if (tabButtonPlayer != nullptr) {
        // shownItemId is read when the button is pressed, not when it is made, so the reward table
        // opens on the tab then in view.
        makeButton(tabButtonPlayer, "button_craft_rankreward", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            if (CraftRankingRewardDialog* rewards = CraftRankingRewardDialog::create(shownItemId))
                openDialogOnTop(rewards, nullptr);
        });
        makeButton(tabButtonPlayer, "button_all_event_tuto_2", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            engine::ValueMap args;
            args["page"] = engine::Value(0);
            if (BaseDialog* help = createFeatureDialog("CraftTutorialPageDialog", args))
                openDialogOnTop(help, nullptr);
        });
    }
    // Must precede initTabs: the own item decides which tab opens first, and selectTab compares
    // against it to place the flare.
    ownItemId = ownRankedItem();
    eventManager.addProfileDialogEventListener(
        [this](const std::string& playerId) { craftrows::openRankedProfile(*this, playerId); });
    initTabs();
    return true;
}

void CraftCntRankingDialog::initTabs()
{
    // The own player's ranked item wins over the requested one, which counts only when the player
    // is ranked nowhere.
    makeItemTabs<CraftRankingTab>(rankingPageOf, ownItemId != 0 ? ownItemId : initialItemId);
}

void CraftCntRankingDialog::selectTab(const std::string& name)
{
    // The base class switches the page; the loops below record the shown item and then update the
    // flares. The flare loop needs the new shownItemId, or it would mark the tab just opened. With
    // own item 2 and item 1 shown, only tab b has the flare; selecting b turns it off.
    BaseTabDialog::selectTab(name);
    for (const auto& [item, button] : tabTable())
        if (button == name)
            shownItemId = item;
    anim::Player* tabPlayer = getTabButtonPlayer();
    for (const auto& [item, button] : tabTable())
        if (anim::Player* face = tabPlayer != nullptr ? tabPlayer->getPartPlayer(button) : nullptr)
            face->setPartVisible(kFlare, item == ownItemId && item != shownItemId);
}

// --- the reward table --------------------------------------------------------------------------

CraftRankingRewardDialog* CraftRankingRewardDialog::create(int craftItemId)
{
    return createWithItem<CraftRankingRewardDialog>(craftItemId);
}

bool CraftRankingRewardDialog::init()
{
    if (!BaseTabDialog::init())
        return false;
    useTabButtons("dlg_craft_cnt_reward");
    // This dialog does not mark the own player's item, so the flares are turned off once here and
    // selectTab needs no override.
    if (tabButtonPlayer != nullptr)
        for (const auto& [item, button] : tabTable())
            if (anim::Player* face = tabButtonPlayer->getPartPlayer(button))
                face->setPartVisible(kFlare, false);
    initTabs();
    return true;
}

void CraftRankingRewardDialog::initTabs()
{
    makeItemTabs<CraftRankRewardTab>(rewardPageOf, initialItemId);
}

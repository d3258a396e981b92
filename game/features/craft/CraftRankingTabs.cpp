/*
 * Builds the ranking and reward pages of a craft item, and the dialog that shows the ranking
 * results. List rows are read from CraftInfo each time the list asks, so a change there shows up
 * once refreshTab reloads the list. Setting up the own player's row stores its index in ownRowOf,
 * and the listeners for picture, title and name changes use that index to redraw the row. A touch
 * on a row's icon sends a profile event, which the hosting dialog answers through
 * openRankedProfile.
 */
#include "game/features/craft/CraftRankingTabs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/features/craft/CraftArt.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <map>
#include <new>

namespace {

constexpr float kRowHeight = 120.0f;
constexpr float kOwnRowDepth = 260.0f;
constexpr int kRankCap = 999;

bool isOwn(const std::string& playerId)
{
    ClientState* state = ClientState::getInstance();
    // An empty id is never the own player, even while the own id is still empty.
    return state != nullptr && !playerId.empty() && state->getPlayerData()->getPlayerId() == playerId;
}

const std::vector<CraftRankingData>& rowsOf(int craftItemId)
{
    // Gives callers a valid empty list to refer to when there is no data for the item. Otherwise
    // the reference points into CraftInfo, so it should be fetched anew rather than kept.
    static const std::vector<CraftRankingData> none;
    const CraftInfo* craft = CraftInfo::getInstance();
    const CraftData* data = craft != nullptr ? craft->getCraftData(craftItemId) : nullptr;
    return data != nullptr ? data->craftRankingDataList : none;
}

CraftTeamPlayerData* memberOf(const std::string& playerId)
{
    CraftInfo* craft = CraftInfo::getInstance();
    return craft != nullptr ? craft->getCraftTeamPlayer(playerId) : nullptr;
}

// A page's project may not be loaded by the dialog that hosts it.
anim::Player* addWindowAnimation(engine::Node* page, const char* animeKey)
{
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists("ui_menu_craft_wnd"))
        registry->addData("ui/ui_menu_craft_wnd.abp");
    anim::Player* shown = anim::Player::create();
    if (shown == nullptr || !shown->setData("ui_menu_craft_wnd")) {
        engine::log("Craft pages: no craft window project for \"%s\"", animeKey);
        return nullptr;
    }
    shown->play(animeKey, 1, 0);
    page->addChild(shown);
    return shown;
}

// A page of a craft item, initialised on its page player; null when that fails.
template <class Page> Page* makePage(anim::Player* page, int craftItemId)
{
    // The derived struct can reach a protected constructor of the page class, which makePage
    // itself could not call.
    struct Made : Page { };
    auto* made = new (std::nothrow) Made();
    if (made == nullptr)
        return nullptr;
    // A failed page is deleted directly, as it is not yet in the autorelease pool. A good one is
    // handed to the pool, so the caller must attach or retain it before the pool is drained.
    if (!made->initWithPlayer(page, craftItemId)) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

// Supplies the list cells for one craft item. It keeps the item id and the page kind but no rows,
// so the count and the cells follow CraftInfo's current list. The index is checked on each use,
// since that list can be shorter than when the table last counted it.
class CraftRankingDataSource : public _ListDataSource {
public:
    CraftRankingDataSource(int craftItemId, bool result)
        : _craftItemId(craftItemId)
        , _result(result)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(rowsOf(_craftItemId).size());
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580.0f, kRowHeight); }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        // The own row uses a different animation from the others; an index out of range gets the
        // ordinary one.
        const auto& rows = rowsOf(_craftItemId);
        const bool own = index >= 0 && index < static_cast<std::int64_t>(rows.size())
            && isOwn(rows[static_cast<size_t>(index)].playerId);
        return own ? "set_user_craft-rank/set_user_cnt-rank_own_scroll" : "set_user_craft-rank/set_user_cnt-rank";
    }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_dummy_prof_icon"); }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const auto& rows = rowsOf(_craftItemId);
        if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows.size()))
            return;
        const CraftRankingData& row = rows[static_cast<size_t>(index)];
        const bool own = isOwn(row.playerId);
        // Stored before the early return below, so the own row is known even when its member data
        // is missing.
        if (own)
            CraftRankingTab::ownRowOf(_craftItemId, _result) = index;
        const CraftTeamPlayerData* member = memberOf(row.playerId);
        if (member == nullptr && _result) {
            // The result page shows only the row's animation for a player no longer known.
            return;
        }
        const craftrows::RowLook look
            = craftrows::lookOf(row, member, _result, uirole::textSource().getText("LS_TEXT_NO_RELEVANT_ACCOUNTS"));
        // withMember is set only when the member exists, which makes the member calls in this
        // block valid. Without it the row still gets its pictures, rank and amount.
        if (look.withMember) {
            CommonUtil::PlayerPicture picture;
            picture.playerId = row.playerId;
            picture.pictureId = member->getPictureId();
            CommonUtil::setPlayerIcon(cell, picture, nullptr);
            CommonUtil::setNameText(cell, look.name, engine::Vec2(0.0f, 0.5f), 22);
            CommonUtil::setTitleName(cell, look.titleId);
        }
        CommonUtil::setQuroPictures(cell, look.quroIds);
        CommonUtil::setFestRankBadge(cell->getPartPlayer("set_rank"), look.rank);
        if (own)
            cell->replay(_result ? 1 : 0);
        CommonUtil::addNumberSprite(cell->getPartPlayer("num_set_right_num_6digit_1"), look.amount, 4);
    }

private:
    int _craftItemId;
    bool _result;
};

} // namespace

// Works out what a row displays without touching the cell. A row without a member keeps its rank
// and amount and gets three zero picture ids. The deleted-account text replaces the name on the
// live page only; the result page keeps the user name.
craftrows::RowLook craftrows::lookOf(
    const CraftRankingData& row, const CraftTeamPlayerData* member, bool result, const std::string& deletedName)
{
    RowLook look;
    look.rank = row.rank;
    look.amount = row.amount;
    if (member == nullptr) {
        look.quroIds = { 0, 0, 0 };
        return look;
    }
    look.withMember = true;
    look.name = !result && member->getDeleteAccountFlag() != 0 ? deletedName : member->getUserName();
    look.titleId = member->getTitleId();
    for (const int32_t id : member->getMyQuroIdList())
        look.quroIds.push_back(id);
    // For rows with a member, ranks above 999 are shown as 999: 1500 becomes 999, while 42 stays
    // 42.
    look.rank = std::min(row.rank, kRankCap);
    return look;
}

// --- the live page -----------------------------------------------------------------------------

int64_t& CraftRankingTab::ownRowOf(int craftItemId, bool result)
{
    static std::map<int, int64_t> live;
    static int64_t shared = 0;
    return result ? shared : live[craftItemId];
}

CraftRankingTab* CraftRankingTab::create(anim::Player* page, int craftItemId)
{
    return makePage<CraftRankingTab>(page, craftItemId);
}

bool CraftRankingTab::initWithPlayer(anim::Player* page, int craftItemId_)
{
    if (!TabSubLayer::initWithPlayer(page))
        return false;
    // Must be set before buildList, which passes the item to the data source.
    craftItemId = craftItemId_;
    return buildList(page, false);
}

// Shared by the live and the result page; resultPage selects the row look and the slot in
// ownRowOf. A missing page player or table is not a failure: the tab then exists without a list,
// which is why the other methods test list for null.
bool CraftRankingTab::buildList(anim::Player* page, bool resultPage)
{
    result = resultPage;
    if (page == nullptr)
        return true;
    list = createTableView(this, new CraftRankingDataSource(craftItemId, result), ListLayer::Direction::VERTICAL, page);
    if (list == nullptr)
        return true;
    list->setBounceable(false);
    page->setPartVisible("anc_list_item", true);
    scrollBar = ScrollBarView::create(list, 2);
    // The rows are loaded before scrolling, because the scroll position is worked out from the own
    // row's offset in the list.
    refreshTab();
    scrollToOwnRow();
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId", "event_UpdateUserName" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                // The index may come from an earlier, longer list, so it is checked against the
                // current size: 12 is ignored when only 10 rows are left. Only the one cell is
                // updated, which leaves the scroll position alone.
                const int64_t own = ownRowOf(craftItemId, result);
                if (list != nullptr && own < static_cast<int64_t>(rowsOf(craftItemId).size()))
                    list->updateCellAtIndex(own);
            },
            false);
    return true;
}

void CraftRankingTab::refreshTab()
{
    if (list != nullptr)
        list->reloadData();
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

void CraftRankingTab::scrollViewDidScroll(engine::extension::ScrollView*)
{
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

// Moves the list so that the own player's first row comes into view; without such a row the
// position stays unchanged.
void CraftRankingTab::scrollToOwnRow()
{
    if (list == nullptr || list->getContainer() == nullptr)
        return;
    const auto& rows = rowsOf(craftItemId);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!isOwn(rows[i].playerId))
            continue;
        const float y = list->cellAtIndexOffset(static_cast<std::int64_t>(i)).y;
        // Places the row at a fixed height in the view wherever it is in the list. With a view
        // height of 800 and y = 1000, the container goes to 800 - 120 - 1000 - 260 = -580, so the
        // row's offset lands at 1000 - 580 = 420. For y = 2000 the container goes to -1580, and
        // the row again lands at 420.
        list->getContainer()->setPosition(0, list->getViewSize().height - kRowHeight - y - kOwnRowDepth);
        // The container was moved directly, so the list is told of the scroll by hand and can
        // bring its visible cells up to date.
        list->scrollViewDidScroll(list);
        if (scrollBar != nullptr)
            scrollBar->refresh();
        return;
    }
}

void CraftRankingTab::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    const auto& rows = rowsOf(craftItemId);
    int64_t index = 0;
    std::string part;
    // takeTouchedRow fills in index and part; they are used only when it succeeds and the touched
    // part is the icon.
    if (!takeTouchedRow(cell, static_cast<int64_t>(rows.size()), index, part) || part != "button_dummy_prof_icon")
        return;
    // A copy, so the id handed to the listeners does not depend on the ranking list staying
    // unchanged while they run.
    const std::string playerId = rows[static_cast<size_t>(index)].playerId;
    const CraftTeamPlayerData* member = memberOf(playerId);
    // Rows of unknown players and of deleted accounts do not react to the touch.
    if (member != nullptr && member->getDeleteAccountFlag() == 0)
        EventManager::dispatchProfileDialogEvent(playerId);
}

// --- the result page ---------------------------------------------------------------------------

CraftRankResultTab* CraftRankResultTab::create(anim::Player* page, int craftItemId)
{
    return makePage<CraftRankResultTab>(page, craftItemId);
}

bool CraftRankResultTab::initWithPlayer(anim::Player* page, int craftItemId_)
{
    if (!TabSubLayer::initWithPlayer(page))
        return false;
    craftItemId = craftItemId_;
    // While results are being aggregated, the page plays the aggregation animation and builds no
    // list. The state is read once here, so a page already open does not change to the list by
    // itself.
    const CraftInfo* craft = CraftInfo::getInstance();
    aggregating = craft != nullptr && craft->isAggregating();
    if (aggregating) {
        addWindowAnimation(
            page != nullptr ? static_cast<engine::Node*>(page) : this, "dlg_craft_tab_ranking/tab_ranking_aggregate");
        return true;
    }
    return buildList(page, true);
}

void CraftRankResultTab::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    const auto& rows = rowsOf(craftItemId);
    int64_t index = 0;
    std::string part;
    // Unlike the live page, this sends the event without looking up the member; openRankedProfile
    // does nothing for an id that is neither the own player nor a known member.
    if (takeTouchedRow(cell, static_cast<int64_t>(rows.size()), index, part) && part == "button_dummy_prof_icon")
        EventManager::dispatchProfileDialogEvent(rows[static_cast<size_t>(index)].playerId);
}

// --- the reward page ---------------------------------------------------------------------------

CraftRankRewardTab* CraftRankRewardTab::create(anim::Player* page, int craftItemId)
{
    return makePage<CraftRankRewardTab>(page, craftItemId);
}

bool CraftRankRewardTab::initWithPlayer(anim::Player* page, int craftItemId_)
{
    if (!TabSubLayer::initWithPlayer(page))
        return false;
    craftItemId = craftItemId_;
    const GameData* game = GameData::getInstance();
    const std::string eventId = game != nullptr ? game->getEventId() : std::string();
    // The table is attached to the page player, or to this layer when there is none. If its
    // project cannot be loaded, the tab stays empty but still counts as initialised.
    table = addWindowAnimation(
        page != nullptr ? static_cast<engine::Node*>(page) : this, "dlg_craft_tab_rankreward_all/tab_rankreward");
    if (table == nullptr)
        return true;
    // Hides all 4 × 3 = 12 gift slots, such as "layout_set_gift_craft_2_3", before the tiers are
    // filled. This has to come first, or it would also hide slots that the filling has made
    // visible.
    for (int rank = 1; rank <= 4; ++rank)
        for (int slot = 1; slot <= 3; ++slot)
            table->setPartVisible("layout_set_gift_craft_" + std::to_string(rank) + "_" + std::to_string(slot), false);
    for (int tier = 1; tier <= 4; ++tier)
        CommonUtil::setCraftRankingRewardRow(table, tier, craftItemId, eventId);
    return true;
}

// --- the result dialog -------------------------------------------------------------------------

void craftrows::openRankedProfile(BaseWnd& over, const std::string& playerId)
{
    BaseDialog* profile = nullptr;
    engine::ValueMap args;
    args["playerId"] = engine::Value(playerId);
    // The own player is tested first, since that profile takes no arguments and needs no team
    // data. For others, friend status 2 picks the friend dialog, 1 or 4 the craft variant, and the
    // remaining values the general one. An unknown player leaves profile null, and nothing opens.
    if (isOwn(playerId)) {
        profile = createFeatureDialog("ProfileDialog");
    } else if (const CraftTeamPlayerData* member = memberOf(playerId)) {
        const int status = member->getFriendStatus();
        profile = createFeatureDialog(status == 2 ? "ProfileFriendDialog"
                : status == 1 || status == 4      ? "ProfileOtherCraftDialog"
                                                  : "ProfileOtherDialog",
            args);
    }
    if (profile != nullptr)
        over.openDialogIfActive(profile, nullptr);
}

const char* CraftRankResultDialog::tabButtonOf(int craftItemId)
{
    // Ids other than 2 and 3 fall back to the first tab's button.
    return craftItemId == 2 ? "button_craft_tab_b" : craftItemId == 3 ? "button_craft_tab_c" : "button_craft_tab_a";
}

CraftRankResultDialog* CraftRankResultDialog::create()
{
    return makeDialog<CraftRankResultDialog>();
}

void CraftRankResultDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool CraftRankResultDialog::init()
{
    if (!BaseTabDialog::init())
        return false;
    tabButtonPlayer = player != nullptr ? player->getPartPlayer("dlg_craft_cnt_result") : nullptr;
    // ownTab has to be settled before initTabs, because selecting the first tab there already
    // places the flare by it.
    if (const CraftInfo* craft = CraftInfo::getInstance())
        for (const CraftData& data : craft->craftDataList)
            for (const CraftRankingData& row : data.craftRankingDataList)
                if (isOwn(row.playerId))
                    ownTab = data.craftItemId;
    eventManager.addProfileDialogEventListener(
        [this](const std::string& playerId) { craftrows::openRankedProfile(*this, playerId); });
    initTabs();
    return true;
}

void CraftRankResultDialog::initTabs()
{
    anim::Player* tabPlayer = getTabButtonPlayer();
    // A page is made for each item before any tab is selected; a missing layout gives the page a
    // null player.
    for (int item = 1; item <= 3; ++item) {
        if (tabPlayer != nullptr)
            craftart::useItemArt(tabPlayer->getPartPlayer(tabButtonOf(item)));
        const std::string page = "dlg_craft_tab_result_" + std::to_string(item);
        makeTab(tabButtonOf(item), page,
            CraftRankResultTab::create(tabPlayer != nullptr ? tabPlayer->getPartPlayer(page) : nullptr, item));
    }
    int first = 1;
    if (const CraftInfo* craft = CraftInfo::getInstance())
        for (const CraftData& data : craft->craftDataList) {
            // Looks for the first item whose ranking holds the own player and opens its tab;
            // without one, item 1 is shown.
            const auto own = std::find_if(data.craftRankingDataList.begin(), data.craftRankingDataList.end(),
                [](const CraftRankingData& row) { return isOwn(row.playerId); });
            if (own != data.craftRankingDataList.end()) {
                first = data.craftItemId;
                break;
            }
        }
    selectTab(tabButtonOf(first));
}

void CraftRankResultDialog::selectTab(const std::string& name)
{
    BaseTabDialog::selectTab(name);
    // Updates selectedTab before the flares are set, as they depend on it. With ownTab 3 and tab 1
    // selected, only button c has the flare, and selecting c clears it. During aggregation no
    // flare is shown, as the lists are not there either.
    for (int item = 1; item <= 3; ++item)
        if (name == tabButtonOf(item))
            selectedTab = item;
    const CraftInfo* craft = CraftInfo::getInstance();
    const bool aggregating = craft != nullptr && craft->isAggregating();
    anim::Player* tabPlayer = getTabButtonPlayer();
    for (int item = 1; item <= 3; ++item)
        if (anim::Player* face = tabPlayer != nullptr ? tabPlayer->getPartPlayer(tabButtonOf(item)) : nullptr)
            face->setPartVisible(
                "eff_flare_rot_craft_eff_flare_rot_craft_1", item == ownTab && item != selectedTab && !aggregating);
}

/*
 * Fills one tab of the fest dialogs with a scrolling ranking, a one-shot notice or a reward table.
 * Both pages are constructed by makeFestPage and then filled by initWithPlayer, which chooses the
 * content once and does not choose again on a refresh. The ranking's rows live in the event state
 * and are read by the data source, so the event listeners only ask the list to draw again.
 * Refreshing, scrolling and placing the own row all end in refreshScrollBar, which keeps the bar
 * in step with the list.
 */
#include "game/features/event/fest/FestRankingTabs.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/features/event/fest/FestRankingRows.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"

#include <new>

namespace {

constexpr float kRowHeight = 120;
// How far below the list's top the own row stands after the page opens.
constexpr float kOwnRowDepth = 260;
constexpr int kRewardBrackets = 7;

template <class Page> Page* makeFestPage(anim::Player* tabPlayer, int fesTermId)
{
    // The page constructors are protected, so a local subclass is what allows this template to
    // construct one.
    struct Made : Page { };
    Page* page = new (std::nothrow) Made();
    if (page == nullptr)
        return nullptr;
    // A page whose init fails is released here and the caller gets null. On success autorelease
    // gives up the reference that new made, so the caller has to parent or retain the page to keep
    // it.
    if (!page->initWithPlayer(tabPlayer, fesTermId)) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

std::string festEventId()
{
    ClientState* state = ClientState::getInstance();
    GameData* game = state != nullptr ? state->getGameData() : nullptr;
    return game != nullptr ? game->getEventId() : std::string();
}

// A one-shot animation of the fest's pack on the page's part, which the tab dialog shows and hides
// with its tab (the page itself when it has no part).
anim::Player* addFestAnimation(engine::Node* page, const char* animeKey)
{
    // The hosting dialog may come from another project.
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    // The pack is added only when its key is absent, so several tabs on one dialog do not load it
    // again.
    if (!registry->isDataKeyExists("ui_menu_fes"))
        registry->addData("ui/ui_menu_fes.abp");
    anim::Player* shown = anim::Player::create();
    if (shown == nullptr)
        return nullptr;
    if (!shown->setData("ui_menu_fes")) {
        engine::log("Fest pages: no fest pack for \"%s\"", animeKey);
        return nullptr;
    }
    shown->play(animeKey, 1, 0);
    page->addChild(shown);
    return shown;
}

} // namespace

FestRankingTab::Shows FestRankingTab::showsFor(int fesTermId, int current, int state)
{
    // For term 2: current 1 gives NotBegun, current 2 with state 3 gives Aggregating, and current
    // 2 in another state or current 3 gives List. With current 4, terms 1 to 3 are all past and
    // show their lists.
    if (current < fesTermId)
        return Shows::NotBegun;
    if (current == fesTermId && state == 3)
        return Shows::Aggregating;
    return Shows::List;
}

FestRankingTab* FestRankingTab::create(anim::Player* tabPlayer, int fesTermId)
{
    return makeFestPage<FestRankingTab>(tabPlayer, fesTermId);
}

bool FestRankingTab::initWithPlayer(anim::Player* tabPlayer, int fesTermId_)
{
    if (!TabSubLayer::initWithPlayer(tabPlayer))
        return false;
    fesTermId = fesTermId_;
    const std::string eventId = festEventId();
    const EventInfo* events = EventInfo::getInstance();
    // Without event info the defaults 4 and 0 select the list for terms 1 to 4, so no notice is
    // shown by mistake.
    const int current = events != nullptr ? events->getCurrentFestTermId(eventId) : 4;
    const int state = events != nullptr ? events->getFestTermState(eventId) : 0;
    shows = showsFor(fesTermId, current, state);
    if (shows != Shows::List) {
        addFestAnimation(tabPlayer != nullptr ? static_cast<engine::Node*>(tabPlayer) : this,
            shows == Shows::NotBegun ? "dlg_fes_tab_ranking/tab_ranking_none"
                                     : "dlg_fes_tab_ranking/tab_ranking_aggregate");
        // A notice page is a success with list and scrollBar left null, which is why the methods
        // below test them before use.
        return true;
    }
    if (tabPlayer == nullptr)
        return true;
    // The source is kept beside the list because the listeners need its ownIndex, which it learns
    // only while drawing.
    _source = new festrows::TermRankingSource(fesTermId, true);
    list = createTableView(this, _source, ListLayer::Direction::VERTICAL, tabPlayer);
    if (list == nullptr)
        return true;
    list->setBounceable(false);
    tabPlayer->setPartVisible("anc_list_item", true);
    tabPlayer->setPartVisible("ui_txt_friend_nobody", false);
    scrollBar = ScrollBarView::create(list, 2);
    // The bar is made before this call because refreshTab updates it too, and the rows are loaded
    // before scrollToOwnRow asks where one of them stands.
    refreshTab();
    scrollToOwnRow();

    eventManager.addListenerWithFlag(
        "event_UpdateFriend",
        [this](engine::EventCustom*) {
            if (list != nullptr)
                list->reloadData();
        },
        false);
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId", "event_UpdateUserName" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                // The row count is read again at each event, since the term's data may have
                // changed since the last draw. With no rows the test is 0 < 0, so no cell is
                // updated.
                const auto rows
                    = static_cast<std::int64_t>(festrows::termRows(EventInfo::getInstance(), fesTermId).size());
                if (list != nullptr && _source != nullptr && _source->ownIndex < rows)
                    list->updateCellAtIndex(_source->ownIndex);
            },
            false);
    return true;
}

void FestRankingTab::refreshTab()
{
    if (list != nullptr)
        list->reloadData();
    refreshScrollBar();
}

void FestRankingTab::refreshScrollBar()
{
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

void FestRankingTab::scrollViewDidScroll(engine::extension::ScrollView*)
{
    refreshScrollBar();
}

void FestRankingTab::scrollToOwnRow()
{
    if (list == nullptr || list->getContainer() == nullptr)
        return;
    const auto& rows = festrows::termRows(EventInfo::getInstance(), fesTermId);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!festrows::isOwnPlayer(rows[i].playerId))
            continue;
        // With a view 800 high and a row at y 1000 the container goes to 800 - 120 - 1000 - 260 =
        // -580. The row then spans 420 to 540, and its top is 260 below 800.
        const float y = list->cellAtIndexOffset(static_cast<std::int64_t>(i)).y;
        // Not clamped: the own row stands at its depth even when that leaves room above the first row.
        list->getContainer()->setPosition(0, list->getViewSize().height - kRowHeight - y - kOwnRowDepth);
        // The container was moved directly, so the list is told by hand that it scrolled and can
        // lay out the cells now in view.
        list->scrollViewDidScroll(list);
        refreshScrollBar();
        return;
    }
}

void FestRankingTab::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    EventInfo* events = EventInfo::getInstance();
    const auto& rows = festrows::termRows(events, fesTermId);
    std::int64_t index = 0;
    std::string part;
    // The rows may be indexed only after takeTouchedRow has accepted the touch against their
    // count. Touches on other parts of a row do nothing.
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(rows.size()), index, part) || part != "button_dummy_prof_icon")
        return;
    // A copy, so the id stays valid whatever the event's listeners do to the rows.
    const std::string playerId = rows[static_cast<std::size_t>(index)].playerId;
    const FriendData* record = events->getFestPlayer(playerId);
    if (record == nullptr || record->getDeleteAccountFlag() != 0)
        return;
    EventManager::dispatchProfileDialogEvent(playerId);
}

// --- the reward page ---------------------------------------------------------------------------

FestRankRewardTab* FestRankRewardTab::create(anim::Player* tabPlayer, int fesTermId)
{
    return makeFestPage<FestRankRewardTab>(tabPlayer, fesTermId);
}

bool FestRankRewardTab::initWithPlayer(anim::Player* tabPlayer, int fesTermId_)
{
    if (!TabSubLayer::initWithPlayer(tabPlayer))
        return false;
    fesTermId = fesTermId_;
    const std::string eventId = festEventId();
    table = addFestAnimation(tabPlayer != nullptr ? static_cast<engine::Node*>(tabPlayer) : this,
        "dlg_fes_tab_rankreward_all/tab_rankreward");
    // Without the animation the page stays empty but still counts as made, so the dialog keeps its
    // tab.
    if (table == nullptr)
        return true;
    // Brackets count from 1 to 7, not from 0. The lucky slots below are filled on the same table.
    for (int bracket = 1; bracket <= kRewardBrackets; ++bracket)
        CommonUtil::setFestRankRewardSlots(table, eventId, fesTermId, bracket);
    CommonUtil::setFestLuckyRewardSlots(table, eventId, fesTermId);
    return true;
}

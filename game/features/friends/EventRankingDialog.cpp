/*
 * Ranks the own player and the friends by their place in the current event and fills the cells of
 * that list. Opening adds the title, counter and badges, may draw a character row for another
 * event, registers the listeners and then requests the friends; the rows are built once
 * event_UpdateFriend arrives. The data source holds pointers to the dialog's rows and own index:
 * it reads the rows to draw and writes back where the own cell is. The dialog uses that index to
 * redraw a single cell when the own picture, title or name changes.
 */
#include "game/features/friends/EventRankingDialog.h"

#include "anim/Player.h"
#include "engine/core/CCRandom.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/LoginState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/friends/FriendRows.h"
#include "game/master/EventCollabQuroMast.h"
#include "game/master/EventMast.h"
#include "game/master/EventNpcMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

constexpr const char* kLayoutPart = "dlg_eventranking";
constexpr const char* kCloverButton = "button_all_clover_send_1";
constexpr const char* kProfileButton = "button_dummy_prof_icon";
// Marks a row as a character instead of a player: makeAdvertisedRow sets it, and the data source
// tests it to choose the cell layout and to skip the search for an event record.
constexpr int kNpcPicture = 3;
// The event type whose characters advertise on top of the ranking.
constexpr int32_t kAdvertisedEventType = 28;
constexpr int32_t kAdvertStage = 7;

using friendrows::isMe;

std::string currentEventId()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getEventId() : std::string();
}

const EventFriendData* eventRecord(const std::string& playerId)
{
    const FriendInfo* friends = FriendInfo::getInstance();
    return friends != nullptr ? friends->getEventFriendData(currentEventId(), playerId) : nullptr;
}

} // namespace

std::int64_t EventRankingDataSource::numberOfCellsInTableView(TableView*)
{
    return _rows != nullptr ? static_cast<std::int64_t>(_rows->size()) : 0;
}

// Chooses the layout per row. A negative index, a missing row or the row of a player gets the
// common player layout; just the character row has its own.
std::string EventRankingDataSource::getAnimeKey(std::int64_t index) const
{
    const FriendData* row = _rows != nullptr && index >= 0 ? _rows->at(static_cast<std::size_t>(index)) : nullptr;
    return row != nullptr && row->getPictureIdFlg() == kNpcPicture ? "set_user_2/set_npc" : getAnimeKey();
}

void EventRankingDataSource::getButtonNames(std::vector<const char*>& names) const
{
    names.push_back(kCloverButton);
    names.push_back(kProfileButton);
}

// Fills a cell in order: event record, own or other icon, player data, rank and counts, then the
// clover button. A player row whose record has gone since the rows were built returns before
// anything is drawn; a character row has no record and goes on with zeros.
void EventRankingDataSource::setupCell(anim::Player* cell, std::int64_t index)
{
    const FriendData* row = _rows != nullptr && index >= 0 ? _rows->at(static_cast<std::size_t>(index)) : nullptr;
    if (cell == nullptr || row == nullptr)
        return;
    const bool npc = row->getPictureIdFlg() == kNpcPicture;
    const EventFriendData* record = npc ? nullptr : eventRecord(row->getPlayerId());
    if (!npc && record == nullptr)
        return;
    const bool own = !npc && isMe(row->getPlayerId());
    // The layout holds both icon parts and one is hidden: number 2 on the own row, number 1 on the
    // others.
    cell->setPartVisible(own ? "set_usericon_usericon_2" : "set_usericon_usericon_1", false);
    // The own position is learnt here, when the own cell is drawn, so it stays -1 until then and
    // the listeners in init have to check it.
    if (own && _ownIndex != nullptr)
        *_ownIndex = index;
    if (npc) {
        if (cell->getPart("systemfont_eventname") != nullptr)
            cell->setPartLabel("systemfont_eventname", _rows->eventName, engine::Color3B(255, 255, 255), 0, 1, 16);
        cell->setPartVisible("button_hold_event_hold_event_1", false);
    }
    friendrows::showPlayer(cell, *row);

    friendrows::showRankPlace(cell, record != nullptr ? record->rank : 0);
    const std::pair<const char*, int32_t> counts[] = {
        { "num_set_right_num_4digit_1", record != nullptr ? record->eventStageFlagCount : 0 },
        { "num_set_right_num_4digit_2", record != nullptr ? record->eventStageGreatFlagCount : 0 },
    };
    for (const auto& [part, value] : counts)
        if (cell->getPart(part) != nullptr)
            CommonUtil::addNumberSprite(cell->getPartPlayer(part), value, 4);

    if (own) {
        cell->setPartVisible(kCloverButton, false);
        return;
    }
    const FriendInfo* friends = FriendInfo::getInstance();
    if (friends != nullptr && !friends->canPresentClover(row->getPlayerId()) && cell->getPart(kCloverButton) != nullptr)
        cell->setButtonEnabledAndShow(kCloverButton, false);
}

void EventRankingDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
    entries.push_back({ kLayoutPart, "button_all_foot_search_1", static_cast<EResultCode>(201) });
}

ListLayer* EventRankingDialog::createTableView()
{
    anim::Player* list = player != nullptr && player->getPart(kLayoutPart) != nullptr
        ? player->getPartPlayer(kLayoutPart)
        : nullptr;
    if (list == nullptr)
        return nullptr;
    list->update(0);
    // The source gets the addresses of two members, so rows added or rebuilt later show after a
    // reload without a new source. It must not be used after the dialog is gone.
    ListLayer* table = UIBaseLayer::createTableView(
        this, new EventRankingDataSource(&_rows, &_ownIndex), ListLayer::Direction::VERTICAL, list);
    if (table != nullptr)
        table->setBounceable(false);
    return table;
}

// Builds the character row and stores it in _rows.front as the last step, so an early return
// leaves the list without one. It needs a running event of the advertised type with at least one
// character.
void EventRankingDialog::makeAdvertisedRow()
{
    ClientState* state = ClientState::getInstance();
    const PlayerData* me = state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
    const PlayerStageData* cleared = me != nullptr ? me->findStage(kAdvertStage) : nullptr;
    // The stage must be cleared with a star: no record or 0 stars ends here, 1 star goes on. With
    // no player data loaded the test does not apply.
    if (me != nullptr && (cleared == nullptr || cleared->star <= 0))
        return;
    const EventInfo* events = EventInfo::getInstance();
    const EventData* advertised = events != nullptr ? events->getHeldEventDataByType(kAdvertisedEventType, false) : nullptr;
    const MastList<EventNpcMast>* npcs = advertised != nullptr ? events->getEventNpcList(advertised->getEventId()) : nullptr;
    if (npcs == nullptr || npcs->empty())
        return;
    if (const EventMast* mast = events->eventMastMap.find(advertised->getEventId()))
        _rows.eventName = mast->eventName;
    auto npc = std::make_unique<FriendData>();
    npc->setPictureIdFlg(kNpcPicture);
    std::uniform_int_distribution<int32_t> draw(0, 2147483647);
    // The draw is never negative, so the remainder is a valid index: with 4 characters a draw of
    // 10 gives 2. An empty list was turned away above, as the remainder needs a size above zero.
    const EventNpcMast& chosen = *(*npcs)[static_cast<std::size_t>(draw(engine::getRandomEngine())) % npcs->size()];
    npc->setPictureId(chosen.npcId);
    npc->setUserName(chosen.npcName);
    std::vector<int32_t> quros;
    if (const MastList<EventCollabQuroMast>* collab = events->eventCollabQuroMastMap.find(advertised->getEventId()))
        for (const auto& entry : *collab)
            quros.push_back(entry->quroId);
    npc->setMyQuroIdList(quros);
    _rows.front = std::move(npc);
}

bool EventRankingDialog::init()
{
    if (!UiListBaseDialog::init())
        return false;
    makeAdvertisedRow();
    anim::Player* layout = player != nullptr && player->getPart(kLayoutPart) != nullptr
        ? player->getPartPlayer(kLayoutPart)
        : nullptr;
    if (layout != nullptr) {
        _countLabel = CommonUtil::createLabel("", engine::Vec2(0.5f, 0.5f), engine::Color3B(176, 122, 76), 24);
        // The label is kept only if it could be attached; rebuildRows takes null as no counter to
        // update.
        if (_countLabel != nullptr && layout->getPart("systemfont_num_friend_quroquro") != nullptr)
            layout->addChildToPart("systemfont_num_friend_quroquro", _countLabel, 0);
        else
            _countLabel = nullptr;
        const EventInfo* events = EventInfo::getInstance();
        const EventMast* mast = events != nullptr ? events->eventMastMap.find(currentEventId()) : nullptr;
        if (mast != nullptr && layout->getPart("systemfont_event_title") != nullptr) {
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
        layout->setPartVisible("badge_clover",
            state != nullptr && state->getLoginState()->inviteEnabled && state->hasPlayerData()
                && state->getPlayerData()->isShareEnabled());
    }
    // Registered before the friend request below, so that an update following it is heard. The
    // player rows are not built in init itself.
    eventManager.addListenerWithFlag(
        "event_UpdateFriend", [this](engine::EventCustom*) { rebuildRows(); }, false);
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId", "event_UpdateUserName" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                // The index is tested against the current size because the rows can shrink after
                // the own cell was drawn: with 5 rows, 0 to 4 pass, -1 and 5 do not.
                if (tableView != nullptr && _ownIndex >= 0 && _ownIndex < static_cast<std::int64_t>(_rows.size()))
                    tableView->updateCellAtIndex(_ownIndex);
            },
            false);
    // The friends map stays as it is until the answer: other screens keep the own record.
    if (FriendInfo* friends = FriendInfo::getInstance())
        friends->reqFriendList(nullptr);
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

void EventRankingDialog::rebuildRows()
{
    if (const FriendInfo* friends = FriendInfo::getInstance()) {
        const std::string eventId = currentEventId();
        // The function gives the value to rank a player by, here the event rank. It captures
        // eventId by reference and so must not be kept beyond this call.
        _rows.rebuildBy(*friends, [friends, &eventId](const FriendData& record) -> std::optional<int32_t> {
            const EventFriendData* entry = friends->getEventFriendData(eventId, record.getPlayerId());
            return entry != nullptr ? std::optional<int32_t>(entry->rank) : std::nullopt;
        });
        if (_countLabel != nullptr)
            _countLabel->setString(friendrows::countText(*friends));
    }
    if (tableView != nullptr)
        tableView->reloadData();
}

void EventRankingDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    friendrows::touchRankingRow(this, _alive, _rows, cell);
}

/*
 * Builds the friend ranking list and holds the row helpers that work on any list with RankingRows.
 * A rebuild sorts the friends map into a list of player ids; the data source and the touch handler
 * then turn a row index back into a record through RankingRows::at. Because only ids are stored,
 * that lookup can give null at any time, and the code that uses a row checks for it. The data
 * source points at the dialog's own rows, so a rebuild must be followed by a reload of the table,
 * as updateList does.
 */
#include "game/features/friends/RankingDialog.h"

#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/FriendInfo.h"
#include "game/features/friends/FriendNoticeDialogs.h"
#include "game/features/friends/FriendRows.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

constexpr const char* kListPart = "dlg_friend_ranking_dlg_frie_1";
constexpr const char* kRankingCloverButton = "button_all_clover_send_1";
constexpr const char* kRankingProfileButton = "button_dummy_prof_icon";
constexpr int kRankingNpcPicture = 3;
constexpr std::int64_t kDayMs = 86400000;
const engine::Color3B kLoginColor(176, 122, 76);

using friendrows::isMe;

// Either draws the number or hides the whole group of blank, number and star. blank and star are
// read only in the hiding branch, so a caller that always passes shown as true may give null for
// them.
void showCount(anim::Player* cell, const char* part, int value, bool shown, const char* blank, const char* star)
{
    if (!shown) {
        for (const char* hidden : { blank, part, star })
            cell->setPartVisible(hidden, false);
        return;
    }
    if (cell->getPart(part) != nullptr)
        CommonUtil::addNumberSprite(cell->getPartPlayer(part), value, 4);
}

void putLabel(anim::Player* cell, const char* part, const std::string& text, int size)
{
    if (cell->getPart(part) == nullptr)
        return;
    if (engine::Label* label = CommonUtil::createLabel(text, engine::Vec2(1.0f, 0.5f), kLoginColor, size))
        cell->addChildToPart(part, label, 0);
}

} // namespace

const FriendData* RankingRows::at(std::size_t index) const
{
    // The front row shifts the others by one: with a front copy, index 0 is the copy and index 1
    // is playerIds[0]. Without it, index 0 is playerIds[0].
    if (front != nullptr) {
        if (index == 0)
            return front.get();
        --index;
    }
    const FriendInfo* friends = FriendInfo::getInstance();
    // An index past the end and a player who has left the friends map both give null. size() still
    // counts the latter until the next rebuild, so a row within range may have no record.
    if (friends == nullptr || index >= playerIds.size())
        return nullptr;
    return friends->getPlayerData(playerIds[index]);
}

void RankingRows::rebuild(const FriendInfo& friends)
{
    // Each rank is wrapped as present, so no record is left out for its rank; only null map
    // entries are skipped.
    rebuildBy(friends, [](const FriendData& record) { return std::optional<int32_t>(record.getRank()); });
}

void RankingRows::rebuildBy(
    const FriendInfo& friends, const std::function<std::optional<int32_t>(const FriendData&)>& rankOf)
{
    // Rank and ownership are worked out once per player and kept beside the id, so the sort does
    // not call rankOf or isMe again for every comparison.
    struct Row {
        std::string playerId;
        int32_t rank;
        bool me;
    };
    std::vector<Row> rows;
    for (const auto& [playerId, record] : friends.getPlayerDataMap())
        if (const std::optional<int32_t> rank = record != nullptr ? rankOf(*record) : std::nullopt)
            rows.push_back({ playerId, *rank, isMe(playerId) });
    // Lower ranks come first and the own player wins a tie: other 2, other 1, own 2 becomes other
    // 1, own 2, other 2. The order of two other players with equal ranks is unspecified, as
    // std::sort is not stable.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.rank != b.rank ? a.rank < b.rank : (a.me && !b.me);
    });
    // Only the ids are replaced; front and eventName stay as they were.
    playerIds.clear();
    for (const Row& row : rows)
        playerIds.push_back(row.playerId);
}

std::int64_t RankingDataSource::numberOfCellsInTableView(TableView*)
{
    return _rows != nullptr ? static_cast<std::int64_t>(_rows->size()) : 0;
}

std::string RankingDataSource::getAnimeKey(std::int64_t index) const
{
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one. A row without a record falls back to the ordinary player animation.
    const FriendData* row = _rows != nullptr && index >= 0 ? _rows->at(static_cast<std::size_t>(index)) : nullptr;
    return row != nullptr && row->getPictureIdFlg() == kRankingNpcPicture ? "set_user_2/set_npc" : getAnimeKey();
}

void RankingDataSource::getButtonNames(std::vector<const char*>& names) const
{
    names.push_back(kRankingCloverButton);
    names.push_back(kRankingProfileButton);
}

const char* RankingDataSource::lastLoginKey(std::int64_t elapsedMs)
{
    // The division drops the part day, so the limits apply to whole days: 259199999 ms is 2 days
    // and takes the 3-day key, while 259200000 ms is 3 days and takes the 7-day key. A negative
    // time, from a last activity later than the server clock, falls under the first key.
    const std::int64_t days = elapsedMs / kDayMs;
    if (days < 1)
        return "LS_TEXT_FRIEND_WITHIN_1DAY";
    if (days < 3)
        return "LS_TEXT_FRIEND_WITHIN_3DAYS";
    if (days < 7)
        return "LS_TEXT_FRIEND_WITHIN_7DAYS";
    if (days < 14)
        return "LS_TEXT_FRIEND_WITHIN_14DAYS";
    return "LS_TEXT_FRIEND_MORE_15DAYS";
}

// Fills one row from its current record. Parts common to all rows come first, then the own row
// leaves early, and what remains applies to other players only. A row whose record is gone is left
// untouched.
void RankingDataSource::playerSetting(anim::Player* cell, std::int64_t index)
{
    const FriendData* row = _rows != nullptr && index >= 0 ? _rows->at(static_cast<std::size_t>(index)) : nullptr;
    if (cell == nullptr || row == nullptr)
        return;
    const bool own = isMe(row->getPlayerId());
    cell->setPartVisible(own ? "set_usericon_usericon_2" : "set_usericon_usericon_1", false);
    friendrows::showPlayer(cell, *row);
    // A row of this picture kind shows the event name kept in the rows and hides its event button.
    // Reading _rows here is valid because a non-null record can only have come from it.
    if (row->getPictureIdFlg() == kRankingNpcPicture) {
        if (cell->getPart("systemfont_eventname") != nullptr)
            cell->setPartLabel("systemfont_eventname", _rows->eventName, engine::Color3B(255, 255, 255), 0, 1, 16);
        cell->setPartVisible("button_hold_event_hold_event_1", false);
    }

    friendrows::showRankPlace(cell, row->getRank());

    // The first count is drawn even when it is 0, which is why it needs no blank or star part. The
    // next two are hidden together with their parts below 1.
    showCount(cell, "num_set_right_num_4digit_1", row->getStageFlagCount(), true, nullptr, nullptr);
    showCount(cell, "num_set_right_num_4digit_2", row->getStageGreatFlagCount(), row->getStageGreatFlagCount() >= 1,
        "ui_dialog_blank_5", "ui_icon_star_s_on_1");
    showCount(cell, "num_set_right_num_4digit_3", row->getStageRainbowFlagCount(),
        row->getStageRainbowFlagCount() >= 1, "ui_dialog_blank_6", "ui_icon_star_s_on_2");

    // The own player cannot be sent a clover and gets no last-login text, so the button is hidden
    // and the rest skipped.
    if (own) {
        cell->setPartVisible(kRankingCloverButton, false);
        return;
    }
    const uirole::TextSource& texts = uirole::textSource();
    putLabel(cell, "systemfont_login", texts.getText("LS_TEXT_FRIEND_LOGIN"), 14);
    // Both times have to be in milliseconds, since lastLoginKey divides the difference by the
    // milliseconds of a day.
    const std::int64_t elapsed = uirole::serverClock().getServerTime() - row->getLastActiveDate();
    putLabel(cell, "systemfont_days", texts.getText(lastLoginKey(elapsed)), texts.getLanguage() == 0 ? 12 : 14);
    const FriendInfo* friends = FriendInfo::getInstance();
    if (friends != nullptr && !friends->canPresentClover(row->getPlayerId()) && cell->getPart(kRankingCloverButton) != nullptr)
        cell->setButtonEnabledAndShow(kRankingCloverButton, false);
}

void RankingDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
    entries.push_back({ kListPart, "button_all_foot_search_1", static_cast<EResultCode>(201) });
}

ListLayer* RankingDialog::createTableView()
{
    anim::Player* list = player != nullptr && player->getPart(kListPart) != nullptr ? player->getPartPlayer(kListPart)
                                                                                   : nullptr;
    if (list == nullptr)
        return nullptr;
    // The source gets the address of _rows, not a copy, so it sees every later rebuild, and the
    // rows must live as long as the table uses it.
    ListLayer* table
        = UIBaseLayer::createTableView(this, new RankingDataSource(&_rows), ListLayer::Direction::VERTICAL, list);
    if (table != nullptr)
        table->setBounceable(false);
    return table;
}

bool RankingDialog::build()
{
    // The qualified call runs the base class's init; a plain init() would reach this class's own,
    // which returns false.
    if (!UiListBaseDialog::init())
        return false;
    anim::Player* layout = player != nullptr && player->getPart(kListPart) != nullptr ? player->getPartPlayer(kListPart)
                                                                                     : nullptr;
    if (layout != nullptr && layout->getPart("systemfont_num_friend_quroquro") != nullptr) {
        // The label starts empty and is filled by updateList below, so it has to exist before that
        // call.
        _countLabel = CommonUtil::createLabel("", engine::Vec2(0.5f, 0.5f), kLoginColor, 24);
        if (_countLabel != nullptr)
            layout->addChildToPart("systemfont_num_friend_quroquro", _countLabel, 0);
    }
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    updateList();
    return true;
}

void RankingDialog::updateList()
{
    // The rows are rebuilt before the table reloads, so that the cell count and the cells come
    // from the same list. Without a friend state the previous rows stay and the table still
    // reloads.
    if (const FriendInfo* friends = FriendInfo::getInstance())
        _rows.rebuild(*friends);
    if (tableView != nullptr)
        tableView->reloadData();
    if (_countLabel != nullptr)
        if (const FriendInfo* friends = FriendInfo::getInstance())
            _countLabel->setString(friendrows::countText(*friends));
    if (player != nullptr)
        player->setPartVisible("button_video_clover", false);
}

void RankingDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    friendrows::touchRankingRow(this, _alive, _rows, cell);
}

namespace friendrows {

void showRankPlace(anim::Player* cell, int32_t rank)
{
    if (cell == nullptr)
        return;
    // Rank 1500 becomes 999 and is drawn as digits, while 2 shows the second badge and hides the
    // digits. Zero and negative ranks match neither branch, so they only have the badges hidden.
    const int32_t place = std::min<int32_t>(rank, 999);
    // All three badges are cleared first, so that a cell filled before with another place does not
    // keep its old badge.
    CommonUtil::hidePartRange(cell, "ui_badge_rank_%d", 1, 3);
    if (place >= 1 && place <= 3) {
        cell->setPartVisible("ui_badge_rank_none", false);
        cell->setPartVisible("num_set_center_num_rank_1", false);
        cell->setPartVisible("ui_badge_rank_" + std::to_string(place), true);
    } else if (place > 0 && cell->getPart("num_set_center_num_rank_1") != nullptr) {
        CommonUtil::addDigitNumberSprite(cell->getPartPlayer("num_set_center_num_rank_1"), place, 4);
    }
}

void touchRankingRow(UiListBaseDialog* list, const std::shared_ptr<BaseWnd*>& alive, const RankingRows& rows,
    engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    if (list == nullptr || !takeTouchedRow(cell, static_cast<std::int64_t>(rows.size()), index, part))
        return;
    const FriendData* row = rows.at(static_cast<std::size_t>(index));
    if (row == nullptr)
        return;
    // Copied because the record belongs to the friend state, while the id is still needed by the
    // dialog arguments and the clover call.
    const std::string playerId = row->getPlayerId();
    if (part == kRankingProfileButton) {
        if (playerId.empty())
            return;
        engine::ValueMap args;
        args["playerId"] = engine::Value(playerId);
        list->openDialogIfActive(
            createFeatureDialog(isMe(playerId) ? "ProfileDialog" : "ProfileFriendDialog", args), nullptr);
        return;
    }
    if (part != kRankingCloverButton)
        return;
    // The row is found again by id rather than by the touched index, since a rebuild may have
    // moved or removed it; -1 means the player is no longer listed. The lookup holds the address
    // of rows, so that object must still exist whenever it runs.
    const RankingRows* shown = &rows;
    presentCloverFromRow(list, alive, playerId, kRankingCloverButton, [shown](const std::string& id) {
        for (std::size_t i = 0; i < shown->size(); ++i)
            if (const FriendData* record = shown->at(i); record != nullptr && record->getPlayerId() == id)
                return static_cast<std::int64_t>(i);
        return std::int64_t { -1 };
    });
}

} // namespace friendrows

/*
 * Builds the dialog that lists the friends at one stage, taking progress from the event data in
 * the event mode and from the friend records otherwise. create() runs initWithStageId(), which
 * stores the stage, lets the base set itself up, writes the stage number and makes the first
 * updateList() call. updateList() reduces the FriendInfo records to a vector of player ids; the
 * data source reads that vector and looks each record up again when it fills a cell. Each
 * event_UpdateFriend rebuilds the vector, so a row index holds good only until the next rebuild,
 * and touches are turned into player ids before anything is opened or sent.
 */
#include "game/features/friends/FriendStageDialog.h"

#include "anim/Player.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/StageInfo.h"
#include "game/features/friends/FriendNoticeDialogs.h"
#include "game/features/friends/FriendRows.h"
#include "game/master/EventStageMast.h"
#include "game/master/StageMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kStageListPart = "dlg_friend_stage_dlg_friend_1";
constexpr const char* kStageCloverButton = "button_all_clover_send_1";

bool eventMode()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr && game->isEventMode();
}

std::string eventId()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getEventId() : std::string();
}

// With shown false the number, blank and star parts are hidden together and value is not used.
// blank and star may be null: setupCell() passes null for the counts that it shows even at zero.
void showFlags(anim::Player* cell, const char* part, int value, bool shown, const char* blank, const char* star)
{
    if (!shown) {
        for (const char* hidden : { blank, part, star })
            if (hidden != nullptr)
                cell->setPartVisible(hidden, false);
        return;
    }
    // getPart() is asked first, so getPartPlayer() runs just for a part the animation really has.
    if (anim::Player* digits = cell->getPart(part) != nullptr ? cell->getPartPlayer(part) : nullptr)
        CommonUtil::addNumberSprite(digits, value, 4);
}

// Keeps a plain pointer to the dialog and no rows of its own, so what the table shows after
// reloadData() is what _rows holds at that moment.
class FriendDataSource : public _ListDataSource {
public:
    explicit FriendDataSource(FriendStageDialog* owner)
        : _owner(owner)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(500, 120); }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(_owner->rows().size());
    }
    std::string getDataKey() const override { return "ui_menu_friendstage"; }
    std::string getAnimeKey() const override
    {
        // The choice must match setupCell(): the event branch there fills two counts, the other
        // branch three.
        return eventMode() ? "set_user_2/set_user_eventstagefriend" : "set_user_2/set_user_stagefriend";
    }
    void getButtonNames(std::vector<const char*>& names) const override
    {
        names.push_back(kStageCloverButton);
        names.push_back("button_dummy_prof_icon");
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const std::vector<std::string>& rows = _owner->rows();
        const FriendInfo* friends = FriendInfo::getInstance();
        // The index is checked against the rows as they are now, and the record is then looked up
        // by id. A friend who has left FriendInfo since the last rebuild leaves the cell unfilled.
        if (cell == nullptr || friends == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows.size()))
            return;
        const FriendData* record = friends->getPlayerData(rows[static_cast<std::size_t>(index)]);
        if (record == nullptr)
            return;
        friendrows::showPlayer(cell, *record);
        if (eventMode()) {
            // Null for a friend with no data in this event; both counts then read 0.
            const EventFriendData* progress = friends->getEventFriendData(eventId(), record->getPlayerId());
            showFlags(cell, "num_set_right_num_4digit_1", progress ? progress->eventStageFlagCount : 0, true, nullptr,
                nullptr);
            showFlags(cell, "num_set_right_num_4digit_2", progress ? progress->eventStageGreatFlagCount : 0, true,
                nullptr, nullptr);
        } else {
            showFlags(cell, "num_set_right_num_4digit_1", record->getStageFlagCount(), true, nullptr, nullptr);
            // The great and rainbow counts appear from 1 upward. With 12 flags, 3 great and 0
            // rainbow, the row shows 12 and 3, and the third number is hidden with its blank and
            // star.
            showFlags(cell, "num_set_right_num_4digit_2", record->getStageGreatFlagCount(),
                record->getStageGreatFlagCount() >= 1, "ui_dialog_blank_5", "ui_icon_star_s_on_1");
            showFlags(cell, "num_set_right_num_4digit_3", record->getStageRainbowFlagCount(),
                record->getStageRainbowFlagCount() >= 1, "ui_dialog_blank_6", "ui_icon_star_s_on_2");
        }
        // Asked again at each fill, so the button's disabled state does not depend on which cell
        // object the table hands over.
        if (!friends->canPresentClover(record->getPlayerId()) && cell->getPart(kStageCloverButton) != nullptr)
            cell->setButtonEnabledAndShow(kStageCloverButton, false);
    }

private:
    FriendStageDialog* _owner;
};

} // namespace

FriendStageDialog* FriendStageDialog::create(int stageId)
{
    return makeDialogWith<FriendStageDialog>(
        [stageId](FriendStageDialog* dialog) { return dialog->initWithStageId(stageId); });
}

void FriendStageDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

anim::Player* FriendStageDialog::getListPlayer() const
{
    return player != nullptr ? player->getPartPlayer(kStageListPart) : nullptr;
}

bool FriendStageDialog::initWithStageId(int stageId)
{
    // Set before the base init, so that anything the base asks of this dialog already finds the
    // right stage and an empty list.
    _stageId = stageId;
    _rows.clear();
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    // Stays 0 when the stage has no row in the master data, and the heading then shows 0.
    int number = 0;
    if (eventMode()) {
        const EventStageInfo* stages = EventStageInfo::getInstance();
        if (const EventStageMast* row = stages != nullptr ? stages->findStageMast(stageId) : nullptr)
            number = row->stageNumber;
    } else if (const StageInfo* stages = StageInfo::getInstance()) {
        if (const StageMast* row = stages->findStageMast(stageId))
            number = row->stageNumber;
    }
    if (anim::Player* list = getListPlayer())
        if (list->getPart("num_set_center_num_friend_stag_1") != nullptr)
            CommonUtil::addDigitNumberSprite(list->getPartPlayer("num_set_center_num_friend_stag_1"), number, 5);
    // The first fill is made by hand; later ones come with the event, which the friend tabs post
    // after a request is accepted.
    updateList();
    eventManager.addListenerWithFlag(
        "event_UpdateFriend", [this](engine::EventCustom*) { updateList(); }, false);
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

ListLayer* FriendStageDialog::createTableView()
{
    anim::Player* list = getListPlayer();
    // Without the list part there is no table, which is why the other methods check tableView
    // before using it.
    if (list == nullptr)
        return nullptr;
    return UIBaseLayer::createTableView(this, new FriendDataSource(this), ListLayer::Direction::VERTICAL, list);
}

// Rebuilds the rows from nothing, so a friend who moved to another stage drops out and one who
// arrived comes in.
void FriendStageDialog::updateList()
{
    _rows.clear();
    const FriendInfo* friends = FriendInfo::getInstance();
    uirole::IconServices* icons = uirole::iconServices();
    const bool event = eventMode();
    const std::string id = eventId();
    const EventStageInfo* stages = EventStageInfo::getInstance();
    if (friends != nullptr)
        for (const auto& [playerId, record] : friends->getPlayerDataMap()) {
            if (icons != nullptr && icons->isMyPlayerId(playerId))
                continue;
            int stage = record->getStageId();
            if (event) {
                // A friend without progress in this event keeps -1 and so matches no real stage.
                stage = -1;
                if (const EventFriendData* progress = friends->getEventFriendData(id, playerId)) {
                    stage = progress->eventStageId;
                    // Friends beyond the released stages stand on the last released one.
                    const auto released = [&](int s) { return stages != nullptr && stages->isStageReleased(id, s); };
                    // Both tests are needed. With stages released up to 12, a friend at 15 is
                    // listed in the dialog for 12, since neither 15 nor 13 is released. In the
                    // dialog for 11 the friend stays at 15 and is left out, because 12 is
                    // released.
                    if (!released(stage) && !released(_stageId + 1))
                        stage = _stageId;
                }
            }
            if (stage == _stageId)
                _rows.push_back(playerId);
        }
    // The words for no friends stand only over an empty list.
    if (anim::Player* list = getListPlayer())
        list->setPartVisible("ui_txt_friend_nobody", _rows.empty());
    // Reloaded last, once _rows is complete, because the data source reads the vector directly.
    if (tableView != nullptr)
        tableView->reloadData();
}

void FriendStageDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(_rows.size()), index, part) || !isActive())
        return;
    // A copy, since updateList() may clear _rows while the profile or the clover answer is still
    // pending.
    const std::string playerId = _rows[static_cast<std::size_t>(index)];
    if (part == "button_dummy_prof_icon") {
        engine::ValueMap args;
        args["playerId"] = engine::Value(playerId);
        openDialogIfActive(createFeatureDialog("ProfileFriendDialog", args), nullptr);
        return;
    }
    if (part != kStageCloverButton)
        return;
    // The row is searched for by id when it is needed, not remembered by index. If the first of
    // three friends leaves the list meanwhile, the one touched at index 2 is found at 1.
    friendrows::presentCloverFromRow(this, _alive, playerId, kStageCloverButton, [this](const std::string& id) {
        const auto found = std::find(_rows.begin(), _rows.end(), id);
        return found != _rows.end() ? static_cast<std::int64_t>(found - _rows.begin()) : std::int64_t { -1 };
    });
}

/*
 * Lists the friends who can be asked for help and sends the request for the row that is tapped.
 * The map id given at creation decides the mode throughout: cell layout, button, the test of who
 * can be asked and the request itself. Rows hold player ids and not records, so each draw looks
 * the record up again in the friend state. refreshList rebuilds and sorts them at opening and on
 * each event_UpdateFriend, while ask blocks input until its request has ended.
 */
#include "game/features/friends/FriendAskDialog.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpData.h"
#include "game/features/friends/FriendNoticeDialogs.h"
#include "game/features/friends/FriendRows.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kAskListPart = "dlg_friend_ask_dlg_friend_a_1";
// These two names both register the buttons with the cells and tell tableCellTouched which request
// to send.
constexpr const char* kCloverAskButton = "button_all_ask_friend_2";
constexpr const char* kBridgeButton = "button_all_ask_friend_3";

// The rows of one dialog; the source reads them through the dialog it belongs to.
class AskListDataSource : public _ListDataSource {
public:
    explicit AskListDataSource(FriendAskDialog* owner)
        : _owner(owner)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 120); }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(_owner->rows().size());
    }
    std::string getDataKey() const override { return "ui_menu_friendask"; }
    std::string getAnimeKey() const override
    {
        return clover() ? "set_user_6/set_user_6_clover" : "set_user_6/set_user_6_bridge";
    }
    void getButtonNames(std::vector<const char*>& names) const override
    {
        names.push_back(askButton());
        names.push_back("button_dummy_prof_icon");
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const std::vector<std::string>& rows = _owner->rows();
        if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows.size()))
            return;
        const FriendInfo* friends = FriendInfo::getInstance();
        // The record may have gone since the rows were built; the cell is then left unfilled.
        const FriendData* record = friends != nullptr ? friends->getPlayerData(rows[index]) : nullptr;
        if (record == nullptr)
            return;
        friendrows::showPlayer(cell, *record);
        if (!_owner->canAsk(record->getPlayerId()) && cell->getPart(askButton()) != nullptr)
            cell->setButtonEnabled(askButton(), false);
    }

private:
    bool clover() const { return _owner->getMapId() == 0; }
    const char* askButton() const { return clover() ? kCloverAskButton : kBridgeButton; }

    FriendAskDialog* _owner;
};

} // namespace

FriendAskDialog* FriendAskDialog::createWithMapId(int mapId)
{
    return makeDialogWith<FriendAskDialog>([mapId](FriendAskDialog* dialog) { return dialog->initWithMapId(mapId); });
}

void FriendAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
    entries.push_back({ kAskListPart, "button_all_foot_search_1", RESULT_SEARCH_FRIEND });
}

anim::Player* FriendAskDialog::getListPlayer() const
{
    return player != nullptr ? player->getPartPlayer(kAskListPart) : nullptr;
}

bool FriendAskDialog::initWithMapId(int mapId)
{
    _rows.clear();
    // The map id has to be set before the base init, since the data source reads it through the
    // dialog to choose the cell layout.
    _mapId = mapId;
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr)
        tableView->setBounceable(false);
    if (anim::Player* list = getListPlayer()) {
        _countLabel = CommonUtil::createLabel("", engine::Vec2(0.5f, 0.5f), engine::Color3B(176, 122, 76), 24);
        if (_countLabel != nullptr && list->getPart("systemfont_num_friend_quroquro") != nullptr)
            list->addChildToPart("systemfont_num_friend_quroquro", _countLabel, 0);
        else
            _countLabel = nullptr;
        setPartVisibleIfNextLevelHigher(list, "ui_txt_friend_up_2");
    }
    // Shows the friends already held first; the listener then repeats this when the request below
    // brings newer data, which is why that request's own callback is empty.
    refreshList();
    eventManager.addListenerWithFlag(
        "event_UpdateFriend", [this](engine::EventCustom*) { refreshList(); }, false);
    if (FriendInfo* friends = FriendInfo::getInstance())
        friends->reqFriendList([](HttpData*) {});
    return true;
}

ListLayer* FriendAskDialog::createTableView()
{
    anim::Player* list = getListPlayer();
    if (list == nullptr)
        return nullptr;
    return UIBaseLayer::createTableView(this, new AskListDataSource(this), ListLayer::Direction::VERTICAL, list);
}

// Used for the order of the rows and for the state of their buttons. Without friend state nobody
// can be asked.
bool FriendAskDialog::canAsk(const std::string& playerId) const
{
    const FriendInfo* friends = FriendInfo::getInstance();
    if (friends == nullptr)
        return false;
    return _mapId == 0 ? friends->canRequestClover(playerId) : friends->canRequestMapUnlock(playerId, _mapId);
}

void FriendAskDialog::refreshList()
{
    _rows.clear();
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* me = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    // The own entry may be in the same map and is skipped by id; if the own player is not known,
    // each entry becomes a row.
    if (friends != nullptr)
        for (const auto& [id, record] : friends->getPlayerDataMap())
            if (me == nullptr || id != me->getPlayerId())
                _rows.push_back(id);
    if (anim::Player* list = getListPlayer())
        list->setPartVisible("ui_txt_friend_nobody", _rows.empty());
    // friends is null only when the rows are empty, and then the comparison is not called.
    // Example: A cannot be asked and was active at 300, B and C can and were active at 100 and
    // 200, which gives C, B, A. Equal entries keep the order of the map.
    std::stable_sort(_rows.begin(), _rows.end(), [this, friends](const std::string& a, const std::string& b) {
        const bool askA = canAsk(a), askB = canAsk(b);
        if (askA != askB)
            return askA;
        return friends->getPlayerData(a)->getLastActiveDate() > friends->getPlayerData(b)->getLastActiveDate();
    });
    if (tableView != nullptr)
        tableView->reloadData();
    if (_countLabel != nullptr && friends != nullptr)
        _countLabel->setString(friendrows::countText(*friends));
}

void FriendAskDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    // A tap is also dropped while the dialog is inactive, as it is during a request started by
    // ask.
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(_rows.size()), index, part) || !isActive())
        return;
    // A copy, because refreshList clears _rows and would leave a reference dangling.
    const std::string playerId = _rows[static_cast<std::size_t>(index)];
    if (part == "button_dummy_prof_icon") {
        engine::ValueMap args;
        args["playerId"] = engine::Value(playerId);
        openDialogIfActive(createFeatureDialog("ProfileFriendDialog", args), nullptr);
    } else if (part == kCloverAskButton || part == kBridgeButton) {
        ask(playerId, part == kCloverAskButton);
    }
}

// Sends one request at a time: input goes off here and comes back in done or failed. The callbacks
// hold the shared _alive handle instead of this and do nothing once its pointer is null, so the
// dialog may close before the answer.
void FriendAskDialog::ask(const std::string& playerId, bool clover)
{
    FriendInfo* friends = FriendInfo::getInstance();
    if (friends == nullptr)
        return;
    setActive(false);
    const std::shared_ptr<BaseWnd*> alive = _alive;
    const auto done = [alive, playerId, clover] {
        if (!alive || *alive == nullptr)
            return;
        auto* self = static_cast<FriendAskDialog*>(*alive);
        self->setActive(true);
        BaseDialog* notice = clover ? static_cast<BaseDialog*>(CloverRequestDoneDialog::create())
                                    : static_cast<BaseDialog*>(MapUnlockRequestDoneDialog::create());
        self->openDialogOnTop(notice, nullptr);
        self->disableAskButton(playerId, clover ? kCloverAskButton : kBridgeButton);
    };
    // A failure opens no notice here and leaves the button as it was, so the friend can be asked
    // again.
    const auto failed = [alive] {
        if (alive && *alive != nullptr)
            (*alive)->setActive(true);
    };
    if (clover)
        friends->reqRequestClover(playerId, done, failed);
    else
        friends->reqRequestMapUnlock(playerId, _mapId, done, failed);
}

void FriendAskDialog::disableAskButton(const std::string& playerId, const char* button)
{
    const auto found = std::find(_rows.begin(), _rows.end(), playerId);
    if (found == _rows.end())
        return;
    // A row that has no cell at the moment is skipped; setupCell consults canAsk for its button
    // when it is drawn.
    if (anim::Player* cell = getCellPlayer(found - _rows.begin()))
        if (cell->getPart(button) != nullptr)
            cell->setButtonEnabled(button, false);
}

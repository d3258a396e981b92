/*
 * Runs the craft team's two lists, members and cheers, on one shared dialog base. Each dialog
 * fills memberIds before initTeamList builds the table; the rows hold no member data but look it
 * up by id in the craft state at each draw. Touches come in through tableCellTouched and are
 * routed by button name to the profile, the friend offer or the cheer. Offers and cheers are
 * answered later, so their callbacks first check that the dialog still exists and then find the
 * row anew. The rules on order, bonus tier, cheer marks and answer codes are free functions
 * without dialog state.
 */
#include "game/features/craft/CraftTeamDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/OpenDialogOnCurrentWnd.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <memory>

namespace {

// Milliseconds, the unit in which showsCheerMarks takes the difference of its two times.
constexpr int64_t kHourMs = 3'600'000;
constexpr int kCheerSe = 158;

// An empty id never counts as the own player, even if the own id is still empty too.
bool isOwnMember(const std::string& playerId)
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && !playerId.empty() && state->getPlayerData()->getPlayerId() == playerId;
}

// Cheer times are compared with the server's clock, so a wrongly set device clock does not change
// which buttons are open.
int64_t serverNow()
{
    return ClientState::services()->getServerTime();
}

engine::ValueMap playerArgs(const std::string& playerId)
{
    engine::ValueMap args;
    args["playerId"] = engine::Value(playerId);
    return args;
}

// A message over the list, so that it is the one the player answers.
void showMessage(BaseWnd* over, const char* message, const char* title)
{
    const uirole::TextSource& texts = uirole::textSource();
    if (CommonDialog* dialog = CommonDialog::createWithText(texts.getText(message), texts.getText(title), 0))
        over->openDialogOnTop(dialog, nullptr);
}

// The rows of a team list: the dialog's member ids, each looked up when drawn.
class TeamRows : public _ListDataSource {
public:
    // The dialog is held by reference, so it must outlive its data source. The cell animation and
    // the button names are all that the two lists pass in differently.
    TeamRows(CraftTeamListDialog& dialog, const char* animation, std::vector<const char*> buttons)
        : _dialog(dialog)
        , _animation(animation)
        , _buttons(std::move(buttons))
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        // The count follows memberIds directly, so whoever replaces that list must refresh the
        // table as well, as onCheerAnswer does.
        return static_cast<std::int64_t>(_dialog.getMemberIds().size());
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580.0f, 120.0f); }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimeKey() const override { return _animation; }
    void getButtonNames(std::vector<const char*>& names) const override
    {
        names.insert(names.end(), _buttons.begin(), _buttons.end());
    }
    void setupCell(anim::Player* player, std::int64_t index) override { _dialog.drawMember(player, index); }

protected:
    CraftTeamListDialog& _dialog;

private:
    std::string _animation;
    std::vector<const char*> _buttons;
};

class _CraftMemberListDataSource : public TeamRows {
public:
    explicit _CraftMemberListDataSource(CraftTeamListDialog& dialog)
        : TeamRows(
            dialog, "set_user_craft_member/set_1_search", { "button_dummy_prof_icon", "button_friend_application" })
    {
    }
};

class _CraftCheerListDataSource : public TeamRows {
public:
    explicit _CraftCheerListDataSource(CraftTeamListDialog& dialog)
        : TeamRows(dialog, "set_user_craft_cheer/set_craft_cheer_mnb",
            { "button_dummy_prof_icon", "button_friend_application", "button_craft_cheer" })
    {
    }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        // The shared drawing comes first; the cheer parts are then set on top of it. A member who
        // cannot be found leaves the row without further changes.
        TeamRows::setupCell(player, index);
        const CraftTeamPlayerData* member = _dialog.memberAt(index);
        if (member == nullptr)
            return;
        const int64_t now = serverNow();
        const bool marks = craftteam::showsCheerMarks(now, member->getLastHelpReceiveTime());
        player->setPartVisible("ui_craft_wnd_cheer_base", marks);
        player->setPartVisible("ui_craft_wnd_txt_cheer", marks);
        // Players cannot cheer themselves, so the own row hides the button. For others it opens at
        // the recovery time itself: with a recovery time of 5000 it is disabled at 4999 and
        // enabled at 5000.
        if (isOwnMember(member->getPlayerId()))
            player->setPartVisible("button_craft_cheer", false);
        else
            player->setButtonEnabledAndShow("button_craft_cheer", member->getNextHelpRecoveryTime() <= now);
    }
    // The paper flowers over a cheered member's row; they go when played out.
    static void playCheerAnime(anim::Player* row)
    {
        anim::Player* holder = row != nullptr ? row->getPartPlayer("eff_paperflower_cheer_craft_1") : nullptr;
        if (holder == nullptr)
            return;
        const std::string animation = "eff_paperflower_cheer_craft/eff_flare_rot_craft";
        anim::Player* flowers = anim::Player::create();
        flowers->setData("ui_menu_craft_wnd");
        flowers->play(animation, 1);
        holder->addChild(flowers, 10000, 99999);
        // If the row's project has no such animation, the player is taken off at once, as no end
        // callback could be relied on to remove it.
        if (!flowers->hasAnime(animation)) {
            flowers->removeFromParent();
            return;
        }
        // The finished player is hidden at once but removed a frame later, so that it is not taken
        // away inside its own callback. The wait runs on the parent, because the player itself is
        // about to go.
        flowers->setPlayEndCallback([](anim::Player* ended) {
            ended->setVisible(false);
            CommonUtil::delayCallFrames(
                ended->getParent(), [ended] { ended->removeFromParent(); }, 1);
        });
    }
};

} // namespace

// --- rules -------------------------------------------------------------------------------------

std::vector<std::string> craftteam::memberOrder(const CraftInfo& craft)
{
    std::vector<std::string> ids;
    for (const auto& [id, member] : craft.craftTeamPlayerMap)
        ids.push_back(id);
    return ids;
}

// The most recently cheered member comes first, and equal times keep the map's order. If the map
// yields A at 100, B at 300 and C at 300, the result is B, C, A.
std::vector<std::string> craftteam::cheerOrder(const CraftInfo& craft)
{
    std::vector<std::pair<int64_t, std::string>> order;
    for (const auto& [id, member] : craft.craftTeamPlayerMap)
        order.emplace_back(member->getLastHelpReceiveTime(), id);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> ids;
    for (const auto& entry : order)
        ids.push_back(entry.second);
    return ids;
}

// Both ends of each range belong to it: 20 helpers give tier 2 and 21 give tier 3. Counts outside
// 1 to 99 give 0, for which the cheer list shows no bonus part.
int craftteam::bonusTier(int helpPlayerCount)
{
    if (helpPlayerCount >= 1 && helpPlayerCount <= 10)
        return 1;
    if (helpPlayerCount >= 11 && helpPlayerCount <= 20)
        return 2;
    if (helpPlayerCount >= 21 && helpPlayerCount <= 50)
        return 3;
    if (helpPlayerCount >= 51 && helpPlayerCount <= 80)
        return 4;
    if (helpPlayerCount >= 81 && helpPlayerCount <= 99)
        return 5;
    return 0;
}

bool craftteam::showsCheerMarks(int64_t now, int64_t lastHelpReceiveTime)
{
    // The hour is exclusive: marks show 3,599,999 ms after the last cheer and are gone at
    // 3,600,000. A receive time ahead of now gives a negative difference and shows them too.
    return now - lastHelpReceiveTime < kHourMs;
}

// Turns the server's result code into the case that onOfferAnswer handles. A code not listed here
// becomes Refused, which is logged and leaves the member's friend status untouched.
craftteam::OfferOutcome craftteam::offerOutcomeOf(int resultCode)
{
    switch (resultCode) {
    case 0:
        return OfferOutcome::Sent;
    case 50003:
        return OfferOutcome::AlreadyOffered;
    case 50005:
        return OfferOutcome::NoSuchPlayer;
    case 50017:
        return OfferOutcome::Unable;
    case 50018:
        return OfferOutcome::TooManyFriends;
    case 50007:
        return OfferOutcome::ListChanged;
    default:
        return OfferOutcome::Refused;
    }
}

// --- the shared list ---------------------------------------------------------------------------

void CraftTeamListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool CraftTeamListDialog::initTeamList()
{
    // The base init comes first because the player and table used below are its work. Callers must
    // have filled memberIds by now, since the data source counts its rows from it.
    if (!UiListBaseDialog::init())
        return false;
    if (player != nullptr)
        player->setPartVisible("anc_list_item", true);
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    // A touched icon sends the player id out as an event, and this listener opens the profile;
    // onRowTouched does not open it directly.
    eventManager.addProfileDialogEventListener([this](const std::string& playerId) { openProfile(playerId); });
    // A changed picture, title or name of the own player redraws one row, the index drawMember
    // noted. The comparison with the list's size keeps an index past the end from reaching the
    // table.
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId", "event_UpdateUserName" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                if (tableView != nullptr && ownRowIndex < static_cast<int64_t>(memberIds.size()))
                    tableView->updateCellAtIndex(ownRowIndex);
            },
            false);
    return true;
}

ListLayer* CraftTeamListDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer(getListHolderName()) : nullptr;
    // Without the holder part there is no list: the null goes back to the caller, and for that
    // reason tableView is tested before use elsewhere.
    if (host == nullptr) {
        engine::log("%s: no list part \"%s\"", getAnimationName().c_str(), getListHolderName().c_str());
        return nullptr;
    }
    host->update(0);
    ListLayer* list = UIBaseLayer::createTableView(this, makeDataSource(), ListLayer::Direction::VERTICAL, host);
    if (list != nullptr)
        list->setBounceable(false);
    return list;
}

// Finds the member by id at each call, so a row shows the current craft state and not a snapshot.
// The result is null without a craft state or for an index outside the list, and callers have to
// check it.
CraftTeamPlayerData* CraftTeamListDialog::memberAt(int64_t index) const
{
    CraftInfo* craft = CraftInfo::getInstance();
    if (craft == nullptr || index < 0 || index >= static_cast<int64_t>(memberIds.size()))
        return nullptr;
    return craft->getCraftTeamPlayer(memberIds[static_cast<size_t>(index)]);
}

anim::Player* CraftTeamListDialog::rowPlayer(int64_t index) const
{
    // The cast lets a const method reach getCellPlayer. Callers test the result for null before
    // they touch the row.
    return const_cast<CraftTeamListDialog*>(this)->getCellPlayer(index);
}

void CraftTeamListDialog::drawMember(anim::Player* row, int64_t index)
{
    const CraftTeamPlayerData* member = memberAt(index);
    if (row == nullptr || member == nullptr)
        return;
    if (isOwnMember(member->getPlayerId())) {
        // Noted while drawing, so that later changes of the own profile can redraw just this row.
        ownRowIndex = index;
        row->setPartVisible("set_usericon_usericon_1", true);
        row->setPartVisible("set_usericon_usericon_2", false);
    }
    CommonUtil::PlayerPicture picture;
    picture.playerId = member->getPlayerId();
    picture.pictureId = member->getPictureId();
    CommonUtil::setPlayerIcon(row, picture, nullptr);
    CommonUtil::setNameText(row, member->getUserName(), engine::Vec2(0.0f, 0.5f), 22);
    CommonUtil::setTitleName(row, member->getTitleId());
    std::vector<int> quros(member->getMyQuroIdList().begin(), member->getMyQuroIdList().end());
    CommonUtil::setQuroPictures(row, quros);
    // Status 0 and 2 hide the offer button, 4 shows it disabled, and the rest show it enabled.
    // Status 4 is what onOfferAnswer records after a sent offer, so the button stays disabled when
    // the row is drawn again.
    const int status = member->getFriendStatus();
    if (status == 0 || status == 2)
        row->setPartVisible("button_friend_application", false);
    else
        row->setButtonEnabledAndShow("button_friend_application", status != 4);
}

void CraftTeamListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    int64_t index = 0;
    std::string part;
    // The row count is passed along to bound the index, which is then used on memberIds without
    // another check.
    if (!takeTouchedRow(cell, static_cast<int64_t>(memberIds.size()), index, part))
        return;
    onRowTouched(part, memberIds[static_cast<size_t>(index)], index);
}

void CraftTeamListDialog::onRowTouched(const std::string& part, const std::string& playerId, int64_t index)
{
    if (part == "button_dummy_prof_icon") {
        EventManager::dispatchProfileDialogEvent(playerId);
    } else if (part == "button_friend_application") {
        BaseDialog* ask = createFeatureDialog("FriendConnectAskDialog");
        // The answer may come after this dialog has gone. The lambda therefore holds a weak handle
        // and uses this only if the handle still locks and its window pointer is not null. The
        // player id is captured as a copy, because the reference points into memberIds, which a
        // cheer can replace meanwhile.
        std::weak_ptr<BaseWnd*> alive = _alive;
        const auto offer = [this, alive, playerId, index](EResultCode result) {
            const auto wnd = alive.lock();
            if (wnd && *wnd != nullptr && result == RESULT_OK)
                friendOffer(playerId, index);
        };
        // If the question dialog cannot be made, the offer is sent as though the player had
        // agreed.
        if (ask != nullptr)
            openDialogOnTop(ask, offer);
        else
            offer(RESULT_OK);
    }
}

void CraftTeamListDialog::openProfile(const std::string& playerId)
{
    BaseDialog* profile = nullptr;
    // The own id is tested first because the own player is a team member too and would otherwise
    // get another player's profile. Among the others, status 2 opens the friend's profile. A
    // player the team does not know opens nothing.
    if (isOwnMember(playerId)) {
        profile = createFeatureDialog("ProfileDialog");
    } else if (const CraftTeamPlayerData* member = CraftInfo::getInstance()->getCraftTeamPlayer(playerId)) {
        profile = createFeatureDialog(
            member->getFriendStatus() == 2 ? "ProfileFriendDialog" : "ProfileOtherCraftDialog", playerArgs(playerId));
    }
    if (profile != nullptr)
        openDialogIfActive(profile, nullptr);
}

void CraftTeamListDialog::friendOffer(const std::string& playerId, int64_t index)
{
    FriendInfo* friends = FriendInfo::getInstance();
    if (friends == nullptr)
        return;
    // The request can outlast the dialog, so its answer passes the same check as the question's.
    std::weak_ptr<BaseWnd*> alive = _alive;
    friends->sendOffer(playerId, [this, alive, playerId, index](HttpData* answer) {
        const auto wnd = alive.lock();
        if (wnd && *wnd != nullptr)
            onOfferAnswer(answer, playerId, index);
    });
}

void CraftTeamListDialog::onOfferAnswer(HttpData* answer, const std::string& playerId, int64_t index)
{
    if (answer == nullptr)
        return;
    anim::Player* row = rowPlayer(index);
    // Looks the row up again when it runs, and disables the button only if the index still belongs
    // to this player. If the offer was made in row 3 and a cheer has since moved someone else
    // there, that member's button is left alone.
    const auto disableOffer = [this, playerId, index] {
        if (anim::Player* shown = rowPlayer(index);
            shown != nullptr && memberAt(index) != nullptr && memberAt(index)->getPlayerId() == playerId)
            shown->setButtonEnabledAndShow("button_friend_application", false);
    };
    switch (craftteam::offerOutcomeOf(answer->getSystemResultCode())) {
    case craftteam::OfferOutcome::AlreadyOffered:
        showMessage(this, "LS_MSG_ALREADY_FRIEND_OFFERED", "LS_TEXT_FRIEND_OFFER");
        disableOffer();
        break;
    case craftteam::OfferOutcome::NoSuchPlayer:
        showMessage(this, "LS_MSG_NOT_EXIST_FRIEND_DATA", "LS_TEXT_FRIEND_OFFER");
        disableOffer();
        break;
    case craftteam::OfferOutcome::Unable:
        if (BaseDialog* unable = createFeatureDialog("FriendUnableDialog"))
            openDialogOnCurrentWnd(unable, nullptr, 0);
        break;
    // The button stays enabled here, as in the Unable case, so the offer can be tried again.
    case craftteam::OfferOutcome::TooManyFriends:
        showMessage(this, "LS_MSG_OVER_TARGET_FRIEND_INFO_CNT", "LS_TEXT_FRIEND_OFFER");
        break;
    case craftteam::OfferOutcome::ListChanged:
        // The friend list changed under the offer: nothing was sent.
        if (FriendInfo* friends = FriendInfo::getInstance())
            friends->showSendErrorDialog("LS_TEXT_FRIEND_OFFER");
        break;
    case craftteam::OfferOutcome::Refused:
        engine::log("CraftTeamListDialog: a friend offer answered %d; nothing recorded", answer->getSystemResultCode());
        break;
    case craftteam::OfferOutcome::Sent: {
        std::weak_ptr<BaseWnd*> alive = _alive;
        // Runs when the confirmation closes. The member is looked up afresh then, and the offer is
        // entered in the shared state even if this list has closed meanwhile. Only the button
        // needs the dialog, so disableOffer, which uses this, comes after the window check.
        const auto record = [alive, playerId, disableOffer](EResultCode) {
            const auto wnd = alive.lock();
            CraftInfo* craft = CraftInfo::getInstance();
            CraftTeamPlayerData* member = craft != nullptr ? craft->getCraftTeamPlayer(playerId) : nullptr;
            if (member == nullptr)
                return;
            if (FriendInfo* friends = FriendInfo::getInstance())
                friends->addOfferPlayer(member);
            member->setFriendStatus(4);
            if (wnd && *wnd != nullptr)
                disableOffer();
        };
        BaseDialog* sent = createFeatureDialog("FriendSendDialog", playerArgs(playerId));
        // If the confirmation cannot be created or opened, its callback would not come, so the
        // offer is recorded right away.
        if (sent == nullptr || !openDialogOnCurrentWnd(sent, record, 0))
            record(RESULT_OK);
        break;
    }
    }
    (void)row;
}

// --- the cheer list ----------------------------------------------------------------------------

CraftCheerListDialog* CraftCheerListDialog::create()
{
    return makeDialog<CraftCheerListDialog>();
}

bool CraftCheerListDialog::init()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    // The order must be set before initTeamList, whose table takes its rows from it.
    memberIds = craft != nullptr ? craftteam::cheerOrder(*craft) : std::vector<std::string>();
    if (!initTeamList())
        return false;
    anim::Player* holder = player->getPartPlayer(getListHolderName());
    // Without the holder part the dialog still opens, but without the helper count, bonus parts
    // and info button.
    if (holder == nullptr)
        return true;
    const int helpers = craft != nullptr ? craft->helpPlayerCount : 0;
    AnimFontData count;
    count.fontSize = 50;
    count.fontColor = engine::Color3B(118, 90, 67);
    count.makeLabelOnPart(holder, "systemfont_member", std::to_string(helpers));
    const int tier = craftteam::bonusTier(helpers);
    // Sets all five parts, so at most one is left visible: 25 helpers give tier 3 and show part 3
    // alone, while 0 helpers hide all five.
    for (int n = 1; n <= 5; ++n)
        holder->setPartVisible("ui_craft_bonus_num_" + std::to_string(n), n == tier);
    makeButton(holder, "button_common_info_1", [this](anim::CustomSprite*) {
        // Touches are ignored while the dialog is not active, so the pages are not opened a second
        // time over an open dialog.
        if (!isActive())
            return;
        engine::ValueMap args;
        args["page"] = engine::Value(1);
        if (BaseDialog* pages = createFeatureDialog("CraftTutorialPageDialog", args))
            openDialogOnTop(pages, nullptr);
    });
    return true;
}

_ListDataSource* CraftCheerListDialog::makeDataSource()
{
    return new _CraftCheerListDataSource(*this);
}

void CraftCheerListDialog::onRowTouched(const std::string& part, const std::string& playerId, int64_t index)
{
    // Handles the one button the shared list does not know and leaves the rest to the base.
    if (part == "button_craft_cheer")
        memberCheer(playerId, index);
    else
        CraftTeamListDialog::onRowTouched(part, playerId, index);
}

// The row index goes unused: the order may change before the answer comes, so the row is found
// again by player id.
void CraftCheerListDialog::memberCheer(const std::string& playerId, int64_t)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(kCheerSe);
    const GameData* game = GameData::getInstance();
    std::weak_ptr<BaseWnd*> alive = _alive;
    http->reqSendCraftHelp(
        [this, alive, playerId](HttpData* answer) {
            const auto wnd = alive.lock();
            if (wnd && *wnd != nullptr)
                onCheerAnswer(answer, playerId);
        },
        game != nullptr ? game->getEventId() : std::string(), playerId);
}

// Gives -1 for an id that is not listed; the caller must test for it before asking for the row's
// player.
int64_t CraftCheerListDialog::rowOf(const std::string& playerId) const
{
    const auto found = std::find(memberIds.begin(), memberIds.end(), playerId);
    return found == memberIds.end() ? -1 : static_cast<int64_t>(found - memberIds.begin());
}

void CraftCheerListDialog::onCheerAnswer(HttpData* answer, const std::string& playerId)
{
    // A null answer or any code but 0 leaves order, marks and buttons as they were, without a
    // message from here.
    if (answer == nullptr || answer->getSystemResultCode() != 0)
        return;
    // Order, table and row lookup must follow in this sequence. If the cheered member now has the
    // newest receive time, they move from, say, row 4 to row 0; an index taken before the refresh
    // would put the flowers on somebody else.
    if (const CraftInfo* craft = CraftInfo::getInstance())
        memberIds = craftteam::cheerOrder(*craft);
    if (tableView != nullptr)
        tableView->refreshCells();
    const int64_t row = rowOf(playerId);
    // With no player for the row there is nothing to animate. Otherwise the button is disabled
    // directly, without waiting for another draw.
    if (anim::Player* shown = row >= 0 ? rowPlayer(row) : nullptr) {
        _CraftCheerListDataSource::playCheerAnime(shown);
        shown->setButtonEnabledAndShow("button_craft_cheer", false);
    }
}

// --- the member list ---------------------------------------------------------------------------

CraftMemberListDialog* CraftMemberListDialog::create()
{
    return makeDialog<CraftMemberListDialog>();
}

bool CraftMemberListDialog::init()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    // Filled before initTeamList, as in the cheer list, but in the map's order instead of by cheer
    // time.
    memberIds = craft != nullptr ? craftteam::memberOrder(*craft) : std::vector<std::string>();
    return initTeamList();
}

_ListDataSource* CraftMemberListDialog::makeDataSource()
{
    return new _CraftMemberListDataSource(*this);
}

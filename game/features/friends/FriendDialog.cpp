/*
 * Runs the friend screen: four tab pages, the friend counter, the badge of new received requests
 * and the own icon. Buttons and pages share an index from 0 to 3, and the initial one must be set
 * before init because initTabs selects it. While opening, the dialog loads the friends if none are
 * held, then the requests, and refreshes the pages when these arrive. From then on events refresh
 * a page, open a profile or update the counter, badge and icon.
 */
#include "game/features/friends/FriendDialog.h"

#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerPictureOf.h"
#include "game/api/TutorialInfo.h"
#include "game/features/friends/FriendRows.h"
#include "game/features/friends/FriendTabs.h"
#include "game/map/MapRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiRoles.h"

#include <memory>

namespace {

// The badge key of new received requests.
constexpr int32_t kOfferedBadge = 2;
constexpr int kFriendTutorial = 101;

int32_t offeredBadge()
{
    const NoticeInfo* notices = NoticeInfo::getInstance();
    return notices != nullptr ? notices->getBadgeCount(kOfferedBadge) : 0;
}

} // namespace

// The order counts: a button and a page with the same index belong together, the button name is
// the key in tabs, and index 2 is the tab that clears the badge.
const char* const FriendDialog::kTabButtons[4] = { "button_friend_tab_search", "button_friend_tab_application",
    "button_friend_tab_approval", "button_friend_tab_invite" };
const char* const FriendDialog::kTabPages[4]
    = { "dlg_friend_tab_1", "dlg_friend_tab_2", "dlg_friend_tab_3", "dlg_friend_tab_4" };

FriendDialog* FriendDialog::createWithTab(int tabIndex)
{
    return makeDialogWith<FriendDialog>([tabIndex](FriendDialog* dialog) { return dialog->initWithTab(tabIndex); });
}

void FriendDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool FriendDialog::initWithTab(int tabIndex)
{
    // Anything outside 0 to 3 falls back to the first tab, so -1 and 4 both give 0 and the array
    // lookup by _initialTab stays in range.
    _initialTab = tabIndex >= 0 && tabIndex < 4 ? tabIndex : 0;
    return init();
}

bool FriendDialog::init()
{
    // The tab base builds nothing itself: the described player comes from the dialog base.
    if (!BaseDialog::init() || player == nullptr)
        return false;
    _tabPlayer = player->getPartPlayer("dlg_friend_tab");
    tabButtonPlayer = _tabPlayer;
    initTabs();

    FriendInfo* friends = FriendInfo::getInstance();
    if (friends != nullptr) {
        const std::shared_ptr<BaseWnd*> alive = _alive;
        // Runs at once or later from the friend list's answer, so it fetches the friend state anew
        // and holds the _alive handle, not this. The pages are refreshed only if the dialog still
        // exists by then.
        const auto offers = [alive] {
            if (FriendInfo* info = FriendInfo::getInstance())
                info->reqFriendOfferList([alive](HttpData*) {
                    if (alive && *alive != nullptr)
                        static_cast<FriendDialog*>(*alive)->refreshAllPages();
                });
        };
        // The requests are loaded after the friends: with a filled map directly, with an empty one
        // from the callback of the list request.
        if (!friends->getPlayerDataMap().empty())
            offers();
        else
            friends->reqFriendList([offers](HttpData*) { offers(); });
    }

    if (_tabPlayer != nullptr) {
        _countLabel = CommonUtil::createLabel("", engine::Vec2(0.5f, 0.5f), engine::Color3B(176, 122, 76), 24);
        if (_countLabel != nullptr && _tabPlayer->getPart("systemfont_num_friend_quroquro") != nullptr)
            _tabPlayer->addChildToPart("systemfont_num_friend_quroquro", _countLabel, 0);
        else
            _countLabel = nullptr;
        setPartVisibleIfNextLevelHigher(_tabPlayer, "ui_txt_friend_up");
    }
    updateCount();

    eventManager.addListenerWithFlag(
        "event_UpdateFriend", [this](engine::EventCustom*) { updateCount(); }, false);
    // The position in this array is the page index, so the second event refreshes page 1. The
    // fourth page has no event of its own here.
    const char* refreshEvents[3] = { "event_FriendDialogRefreshTabSearch", "event_FriendDialogRefreshTabApplication",
        "event_FriendDialogRefreshTabApproval" };
    for (int i = 0; i < 3; ++i)
        eventManager.addListenerWithFlag(
            refreshEvents[i],
            [this, i](engine::EventCustom*) {
                if (TabSubLayer* page = getPage(i))
                    page->refreshTab();
            },
            false);
    eventManager.addProfileDialogEventListener([this](const std::string& playerId) { openProfile(playerId); });
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId" })
        eventManager.addListenerWithFlag(
            name, [this](engine::EventCustom*) { showOwnIcon(); }, false);

    showOwnIcon();
    if (_tabPlayer != nullptr && _tabPlayer->getPart("button_dummy_prof_icon") != nullptr)
        makeButton(_tabPlayer, "button_dummy_prof_icon", [this](anim::CustomSprite*) {
            openDialogFromFactory([] { return createFeatureDialog("ProfileDialog"); }, nullptr);
        });
    return true;
}

void FriendDialog::initTabs()
{
    anim::Player* host = _tabPlayer != nullptr ? _tabPlayer : player;
    const auto page = [host](int index) { return host != nullptr ? host->getPartPlayer(kTabPages[index]) : nullptr; };
    makeTab(kTabButtons[0], kTabPages[0], FriendTabSearch::create(page(0)));
    makeTab(kTabButtons[1], kTabPages[1], FriendTabOffer::create(page(1)));
    makeTab(kTabButtons[2], kTabPages[2], FriendTabOffered::create(page(2)));
    makeTab(kTabButtons[3], kTabPages[3], FriendTabInvite::create(page(3)));

    // The invite page is made in either case; with invitations off just its button is hidden, so
    // the indexes of the tabs do not change.
    const bool invite = maprole::mapSession().isInviteEnabled();
    if (host != nullptr) {
        host->setPartVisible(kTabButtons[3], invite);
        const PlayerData* me = ClientState::getInstance() != nullptr && ClientState::getInstance()->hasPlayerData()
            ? ClientState::getInstance()->getPlayerData()
            : nullptr;
        // The limit itself counts as reached: with a next share time of 1000, server time 1000
        // shows the badge and 999 does not.
        const bool shareAgain = me != nullptr && uirole::serverClock().getServerTime() >= me->getNextShareEnableTime();
        host->setPartVisible("badge_clover_badge_clover_1", invite && shareAgain);
    }
    // Needs the tabs made above. Selecting tab 2 can reset the badge count, so the badge is drawn
    // after it; the listener below is added later and does not hear the event sent by this call.
    selectTab(kTabButtons[_initialTab]);
    updateBadge();
    eventManager.addListenerWithFlag(
        "event_UpdateBadgeCount", [this](engine::EventCustom*) { updateBadge(); }, false);
}

TabSubLayer* FriendDialog::getPage(int index) const
{
    if (index < 0 || index >= 4)
        return nullptr;
    const auto found = tabs.find(kTabButtons[index]);
    return found != tabs.end() ? found->second : nullptr;
}

void FriendDialog::selectTab(const std::string& name)
{
    BaseTabDialog::selectTab(name);
    // The part numbers start at 1: button_friend_tab_approval has index 2 and shows
    // ui_dialog_parts_3. An unknown name leaves the first part showing.
    int selected = 0;
    for (int i = 0; i < 4; ++i) {
        if (_tabPlayer != nullptr)
            _tabPlayer->setPartVisible("ui_dialog_parts_" + std::to_string(i + 1), false);
        if (name == kTabButtons[i])
            selected = i;
    }
    if (_tabPlayer != nullptr)
        _tabPlayer->setPartVisible("ui_dialog_parts_" + std::to_string(selected + 1), true);
    if (selected != 2 || offeredBadge() <= 0)
        return;
    // The count goes to zero before the event is sent, because updateBadge reads it again from the
    // notices when it hears the event.
    if (NoticeInfo* notices = NoticeInfo::getInstance())
        notices->setBadgeCount(kOfferedBadge, 0);
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqCheckBadge();
    // The listeners get the address of this local, valid only while the event is being dispatched.
    int32_t key = kOfferedBadge;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateBadgeCount", &key);
}

void FriendDialog::opened()
{
    BaseTabDialog::opened();
    setActive(true);
    const GameData* game = GameData::getInstance();
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    // Missing game data counts as not being in event mode; missing tutorial data starts nothing.
    if ((game == nullptr || !game->isEventMode()) && tutorials != nullptr && !tutorials->isCleared(kFriendTutorial))
        startTutorial(kFriendTutorial);
}

void FriendDialog::openProfile(const std::string& playerId)
{
    uirole::IconServices* icons = uirole::iconServices();
    if (icons != nullptr && icons->isMyPlayerId(playerId)) {
        openDialogFromFactory([] { return createFeatureDialog("ProfileDialog"); }, nullptr);
        return;
    }
    const FriendInfo* friends = FriendInfo::getInstance();
    if (friends == nullptr)
        return;
    // Another player's profile opens only for an id found in one of these four lists; any other id
    // is ignored.
    const bool held = friends->getOfferPlayerData(playerId) != nullptr
        || friends->getOfferedPlayerData(playerId) != nullptr || friends->getRecommendPlayerData(playerId) != nullptr
        || friends->getSearchPlayerData(playerId) != nullptr;
    if (!held)
        return;
    engine::ValueMap args;
    args["playerId"] = engine::Value(playerId);
    // The arguments are captured by value, so the factory does not depend on this function's
    // locals.
    openDialogFromFactory([args] { return createFeatureDialog("ProfileOtherDialog", args); }, nullptr);
}

void FriendDialog::updateCount()
{
    const FriendInfo* friends = FriendInfo::getInstance();
    if (_countLabel != nullptr && friends != nullptr)
        _countLabel->setString(friendrows::countText(*friends));
}

void FriendDialog::updateBadge()
{
    if (_tabPlayer != nullptr && _tabPlayer->getPart("badge_icon_new") != nullptr) {
        const int32_t count = offeredBadge();
        _tabPlayer->setPartBadgeNumber("badge_icon_new", count, engine::Color3B(255, 255, 255), count > 0);
    }
}

void FriendDialog::refreshAllPages()
{
    for (int i = 0; i < 4; ++i)
        if (TabSubLayer* page = getPage(i))
            page->refreshTab();
}

// Runs at opening and again when the own picture or title changes.
void FriendDialog::showOwnIcon()
{
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* me = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    // Without the own entry (a list that left it out) the default game icon shows.
    CommonUtil::PlayerPicture picture;
    if (me != nullptr)
        picture = playerPictureOf(*me);
    else
        picture.pictureId = 1;
    if (_tabPlayer != nullptr)
        CommonUtil::setPlayerPicture(_tabPlayer, picture, "set_usericon_usericon_1", nullptr, -1);
}

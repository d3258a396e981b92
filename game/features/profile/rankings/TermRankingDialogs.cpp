/*
 * Builds the fest's two tab dialogs, the ranking and its reward table, on a base that holds the
 * tab names, the own reward icons and the own picture. Each is entered through initWithTerm, which
 * stores the starting term before init runs; init then takes the event id from the game data and
 * finds the layout that carries the tabs. The reward dialog builds its tabs at once, while the
 * ranking sends a request and builds them when "event_UpdateFestRanking" arrives. The tab contents
 * are pages that other features register by name.
 */
#include "game/features/profile/rankings/TermRankingDialogs.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerPictureOf.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/master/EventFesDetailMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/BaseTabDialog.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeaturePages.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <new>

namespace {

// The part setOwnPlaceReward fills with icons and selectTab shows or hides: contents and
// visibility are set separately.
constexpr char kFestRewardNow[] = "set_fes_reward_now";
// The one result code onRankingAnswer acts on; any other, the -1 of a null answer included, passes
// without a message.
constexpr int kFestBanned = 12004;

const std::string& ownPlayerId()
{
    // Static because the function returns a reference: without a client state it still needs a
    // string that outlives the call.
    static const std::string none;
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData()->getPlayerId() : none;
}

bool isOwn(const std::string& playerId)
{
    // An empty id must be refused first, as it would equal the empty string ownPlayerId gives
    // without a client state.
    return !playerId.empty() && playerId == ownPlayerId();
}

std::string currentEventId()
{
    ClientState* state = ClientState::getInstance();
    GameData* game = state != nullptr ? state->getGameData() : nullptr;
    return game != nullptr ? game->getEventId() : std::string();
}

// Another feature's page, or an empty page where none is registered: the tab still switches.
TabSubLayer* pageOf(const char* name, anim::Player* pagePlayer, const char* key, int value)
{
    engine::ValueMap args;
    args[key] = engine::Value(value);
    if (TabSubLayer* page = createFeaturePage(name, pagePlayer, args))
        return page;
    // Adds nothing to TabSubLayer; it only gives the tab something to switch to when
    // createFeaturePage returns null.
    struct Empty : TabSubLayer { };
    TabSubLayer* empty = new (std::nothrow) Empty();
    if (empty == nullptr)
        return nullptr;
    // Until autorelease the new page belongs to this function alone, so a failed init has to
    // release it here or it leaks.
    if (!empty->initWithPlayer(pagePlayer)) {
        empty->release();
        return nullptr;
    }
    empty->autorelease();
    return empty;
}

// The profile of a fest player by friend status: 2 a friend's, 1 or 4 the fest's own, others another's.
BaseDialog* festProfile(const FriendData* record)
{
    // An unknown player gives no dialog, which openProfile takes as nothing to open.
    if (record == nullptr)
        return nullptr;
    switch (record->getFriendStatus()) {
    case 2:
        return ProfileFriendDialog::createWithFriendData(record);
    case 1:
    case 4:
        return ProfileOtherFestDialog::createWithSimplePlayerData(record);
    default:
        return ProfileOtherDialog::createWithSimplePlayerData(record);
    }
}

} // namespace

// --- the fest --------------------------------------------------------------------------------------

void FestRankingBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

std::string FestRankingBaseDialog::tabOf(int term)
{
    if (term < 1 || term > 3)
        return {};
    // Term 2 gives 'a' + 1, hence "button_fes_tab_fes_tab_b". The range test above keeps other
    // terms from producing a letter without a tab.
    return std::string("button_fes_tab_fes_tab_") + static_cast<char>('a' + term - 1);
}

int FestRankingBaseDialog::termOfTab(const std::string& name)
{
    // Compares with tabOf's own results, so the naming rule lives in one place and both directions
    // stay in step.
    for (int term = 1; term <= 3; ++term)
        if (name == tabOf(term))
            return term;
    return 0;
}

void FestRankingBaseDialog::setOwnPlaceReward(anim::Player* layout) const
{
    const EventInfo* events = EventInfo::getInstance();
    const EventFesDetailMast* term = events != nullptr ? events->getCurrentFestTerm(eventId) : nullptr;
    // Each lookup depends on the one before, so a non-null data proves that events and term are
    // non-null too; the test below relies on that.
    const FestData* data = term != nullptr ? events->getFestRankingData(term->fesTermId) : nullptr;
    if (layout == nullptr || data == nullptr)
        return;
    CommonUtil::setFestRankRewardIcons(layout->getPartPlayer(kFestRewardNow), eventId, term->fesTermId,
        EventInfo::getRankIconType(data->myRank));
}

void FestRankingBaseDialog::showOwnPicture(anim::Player* layout)
{
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* mine = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    if (layout != nullptr && mine != nullptr)
        CommonUtil::setPlayerPicture(layout, playerPictureOf(*mine), "set_usericon_usericon_1", nullptr, 0);
}

void FestRankingBaseDialog::listenToOwnPicture(const char* layoutPart)
{
    // Copied because the listeners run long after this call. They keep the part's name, not its
    // player, and look the layout up afresh on each event.
    const std::string part = layoutPart;
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId" })
        eventManager.addListenerWithFlag(
            name,
            [this, part](engine::EventCustom*) {
                showOwnPicture(player != nullptr ? player->getPartPlayer(part) : nullptr);
            },
            false);
}

FestRankingDialog* FestRankingDialog::create(int term)
{
    return makeDialogWith<FestRankingDialog>([term](FestRankingDialog* dialog) { return dialog->initWithTerm(term); });
}

bool FestRankingDialog::initWithTerm(int term)
{
    // Stored before init because initTabs later opens the tab of this term; a 4 has become 3 by
    // then.
    initialTerm = termOf(term);
    return init();
}

bool FestRankingDialog::init()
{
    // Set first: the buttons, the medal, the reward icons and the request below all use this id.
    eventId = currentEventId();
    if (!BaseTabDialog::init() || player == nullptr)
        return false;
    anim::Player* layout = player->getPartPlayer("dlg_fes_ranking");
    if (layout == nullptr)
        return false;
    tabButtonPlayer = layout;
    // Stays hidden until selectTab, first run once the tabs exist, finds that the reward belongs
    // to the shown term.
    layout->setPartVisible(kFestRewardNow, false);
    listenToOwnPicture("dlg_fes_ranking");
    eventManager.addProfileDialogEventListener([this](const std::string& playerId) { openProfile(playerId); });
    // Opens the reward table on the tab now shown, which may no longer be the term this dialog
    // started with.
    makeButton(layout, "button_fes_rankreward", [this](anim::CustomSprite*) {
        if (isActive())
            openDialogOnTop(FestRankingRewardDialog::create(shownTab), nullptr);
    });
    makeButton(layout, "button_all_event_tuto_2", [this](anim::CustomSprite*) {
        if (isActive())
            openDialogOnTop(
                uirole::windowServices().createEventDetailDialog("ui_menu_fes", "set_fes_tuto/set_fes_tuto"), nullptr);
    });
    makeButton(player, "button_fes_cnt_rank", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        engine::ValueMap args;
        args["eventId"] = engine::Value(eventId);
        openDialogOnTop(createFeatureDialog("FestPointRankingDialog", args), nullptr);
    });
    std::vector<int> titles;
    if (ClientState* state = ClientState::getInstance())
        for (const int32_t id : state->getPlayerData()->getTitleIdList())
            titles.push_back(id);
    CommonUtil::setFestMedal(layout, eventId, titles);
    setOwnPlaceReward(layout);
    // Registered before the request goes out, so that an answer cannot announce itself before
    // anyone listens.
    eventManager.addListenerWithFlag("event_UpdateFestRanking", [this](engine::EventCustom*) { initTabs(); }, false);
    if (HttpInfo* http = HttpInfo::getInstance()) {
        // Keeps the dialog alive until the answer, since the callback uses it even if the player
        // has closed it meanwhile. The release in the callback balances this and has to stay its
        // last use of the dialog.
        retain();
        http->reqFestRanking(
            [this](HttpData* answer) {
                // A dialog that has left the scene or is closing gets no message, only its
                // release.
                if (getParent() != nullptr && !isClosing())
                    onRankingAnswer(answer != nullptr ? answer->getSystemResultCode() : -1);
                release();
            },
            eventId);
    }
    return true;
}

void FestRankingDialog::onRankingAnswer(int resultCode)
{
    if (resultCode != kFestBanned)
        return;
    const uirole::TextSource& texts = uirole::textSource();
    // The result is ignored: however the message is ended, the player goes to the map.
    CommonDialog::showMessage(texts.getText("LS_MSG_FES_BAN"), texts.getText("LS_TEXT_FES_BAN"), 0,
        [](EResultCode) { stagerole::stagePlayRequests().goToMap(); });
}

void FestRankingDialog::initTabs()
{
    anim::Player* layout = getTabButtonPlayer();
    for (int term = 1; term <= 3; ++term) {
        // Button and page share the letter: term 3 pairs "button_fes_tab_fes_tab_c" with
        // "dlg_fes_tab_ranking_c", and the page is told its term under the key "term".
        const std::string page = std::string("dlg_fes_tab_ranking_") + static_cast<char>('a' + term - 1);
        makeTab(tabOf(term), page,
            pageOf("FestRankingTab", layout != nullptr ? layout->getPartPlayer(page) : nullptr, "term", term));
    }
    // Last, once all three tabs exist. It runs the override below, which also sets shownTab and
    // decides on the reward part.
    selectTab(tabOf(initialTerm));
}

void FestRankingDialog::selectTab(const std::string& name)
{
    BaseTabDialog::selectTab(name);
    anim::Player* layout = getTabButtonPlayer();
    if (layout == nullptr)
        return;
    // Hidden before anything is tested, so each early return and each failed condition leaves it
    // hidden.
    layout->setPartVisible(kFestRewardNow, false);
    // A name that belongs to no term gives 0 and leaves shownTab as it was.
    if (const int term = termOfTab(name))
        shownTab = term;
    const EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return;
    const FestRankingData* own = events->getMyFestRankingData(eventId);
    const int running = events->getCurrentFestTermId(eventId);
    // A running term 4 counts for tab 3, as it has no tab of its own. With term 2 running, only
    // tab 2 passes; with 4 running, only tab 3.
    const bool runningHere = running == shownTab || (shownTab == 3 && running == 4);
    if (own != nullptr && own->status == 1 && events->getFestTermState(eventId) == 2 && runningHere)
        layout->setPartVisible(kFestRewardNow, true);
}

void FestRankingDialog::openProfile(const std::string& playerId)
{
    // The own id is taken out first, as the own profile is a registered feature dialog and needs
    // no fest record; other players are looked up among the fest's players.
    if (isOwn(playerId)) {
        openDialogIfActive(createFeatureDialog("ProfileDialog"), nullptr);
        return;
    }
    EventInfo* events = EventInfo::getInstance();
    if (BaseDialog* profile = festProfile(events != nullptr ? events->getFestPlayer(playerId) : nullptr))
        openDialogIfActive(profile, nullptr);
}

FestRankingRewardDialog* FestRankingRewardDialog::create(int term)
{
    return makeDialogWith<FestRankingRewardDialog>(
        [term](FestRankingRewardDialog* dialog) { return dialog->initWithTerm(term); });
}

bool FestRankingRewardDialog::initWithTerm(int term)
{
    initialTerm = termOf(term);
    return init();
}

bool FestRankingRewardDialog::init()
{
    eventId = currentEventId();
    if (!BaseTabDialog::init() || player == nullptr)
        return false;
    anim::Player* layout = player->getPartPlayer("dlg_fes_rankreward");
    if (layout == nullptr)
        return false;
    tabButtonPlayer = layout;
    initTabs();
    listenToOwnPicture("dlg_fes_rankreward");
    // Sends no request: it reads the ranking data EventInfo already holds, and without any leaves
    // the icons untouched.
    setOwnPlaceReward(layout);
    return true;
}

void FestRankingRewardDialog::initTabs()
{
    anim::Player* layout = getTabButtonPlayer();
    for (int term = 1; term <= 3; ++term) {
        // The same letters as the tab buttons: term 1 gives "dlg_fes_tab_rankreward_a".
        const std::string page = std::string("dlg_fes_tab_rankreward_") + static_cast<char>('a' + term - 1);
        makeTab(tabOf(term), page,
            pageOf("FestRankRewardTab", layout != nullptr ? layout->getPartPlayer(page) : nullptr, "term", term));
    }
    selectTab(tabOf(initialTerm));
}

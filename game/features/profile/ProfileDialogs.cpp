/*
 * Builds the profile dialogs for the player, for friends and for other players, and runs the
 * account deletion, unfriending and friend requests started from them. Each dialog first fills its
 * ProfileData, from the client's info objects for the own profile or from a copied
 * SimplePlayerData otherwise. It then calls setProfile, which runs the base init and draws the
 * shared values into the part chosen by getLayoutPlayer. Answers to requests come later: account
 * deletion retains its dialog until then, while the friend requests hold the shared _alive pointer
 * and check it before they touch the dialog.
 */
#include "game/features/profile/ProfileDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIEditBox.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/CraftInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/FriendInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerPictureOf.h"
#include "game/features/profile/ProfileIconDialog.h"
#include "game/features/profile/ProfileText.h"
#include "game/features/profile/account/DeleteAccountDialogs.h"
#include "game/features/profile/ProfileRoom.h"
#include "game/features/profile/pictures/ProfileCardDialog.h"
#include "game/features/profile/ProfileServices.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/OpenDialogOnCurrentWnd.h"
#include "game/ui/EventNames.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <memory>

namespace {

using profile::kTextColor;

// A layout without the part simply goes without this counter, so all profile layouts can share one
// list of counters.
void addCounter(anim::Player* layout, const char* part, int32_t value)
{
    if (layout == nullptr || layout->getPart(part) == nullptr)
        return;
    if (engine::Label* label = CommonUtil::createLabel(std::to_string(value), engine::Vec2(0, 0.5f), kTextColor, 28))
        layout->addChildToPart(part, label, 0);
}

// A display box of a name that cannot be edited here.
void showName(anim::Player* layout, const std::string& name, int fontSize, float width)
{
    if (layout == nullptr || layout->getPart("systemfont_nickname") == nullptr)
        return;
    // Removes the box of an earlier call, so a second call replaces the name instead of drawing
    // over it.
    layout->removePartChildByName("systemfont_nickname", "userName");
    engine::ui::EditBox* box
        = CommonUtil::createEditBox(name, engine::Vec2(0, 0.5f), kTextColor, static_cast<float>(fontSize));
    if (box == nullptr)
        return;
    box->setEnabled(false);
    // The width is cut to whole units, so 230.4 becomes 230. A width of 0 keeps the size the box
    // was created with.
    if (width > 0)
        box->setContentSize(engine::Size(static_cast<float>(static_cast<int>(width)), box->getContentSize().height));
    layout->addChildToPart("systemfont_nickname", box, 0, "userName");
}

} // namespace

// Takes over the values of another player's record, so that setProfile can draw them without
// knowing whether they came from a record or from the client's own state.
ProfileData ProfileData::fromRecord(const SimplePlayerData& record)
{
    ProfileData data;
    data.pictureId = record.getPictureId();
    data.titleId = record.getTitleId();
    data.totalLoginDays = record.getTotalLoginDays();
    data.stageId = record.getStageId();
    data.flagCount = record.getStageFlagCount();
    data.greatFlagCount = record.getStageGreatFlagCount();
    data.eventFlagCount = record.getStageRainbowFlagCount();
    data.roomQuroId = record.getMyBackgroundQuroId();
    data.quroIds = record.getMyQuroIdList();
    data.dinnerClearCount = record.getTotalDinnerStageClearCount();
    data.dinnerStarCount = record.getTotalDinnerStageChallengeStarCount();
    return data;
}

void ProfileBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

// Answers for one tutorial type only. For another type, or without a layout, it returns null and
// leaves sizeIndex as the caller set it.
anim::CustomSprite* ProfileBaseDialog::getTutorialFocusPart(int type, int& sizeIndex)
{
    anim::Player* layout = getLayoutPlayer();
    if (type != 2304 || layout == nullptr)
        return nullptr;
    sizeIndex = 2;
    return layout->getPart("button_dummy_prof_icon");
}

void ProfileBaseDialog::setTitle(int titleId)
{
    CommonUtil::setTitleName(getLayoutPlayer(), titleId);
}

// The common build step of the profile dialogs. The profile field must be filled before the call,
// because the counters, title and room are drawn from it once and do not follow later changes. It
// runs BaseDialog::init itself, so an init that uses it must not call that as well.
bool ProfileBaseDialog::setProfile()
{
    if (!BaseDialog::init())
        return false;
    // Fetched after the base init, since getLayoutPlayer goes through player. It may be null;
    // addCounter then draws nothing.
    anim::Player* layout = getLayoutPlayer();
    const std::pair<const char*, int32_t> counters[] = {
        { "systemfont_login", profile.totalLoginDays },
        { "systemfont_stage", profile.stageId },
        { "systemfont_flag", profile.flagCount },
        { "systemfont_flag_high", profile.greatFlagCount },
        { "systemfont_flag_event", profile.eventFlagCount },
        { "systemfont_stage_dinner", profile.dinnerClearCount },
        { "systemfont_stage_star", profile.dinnerStarCount },
    };
    for (const auto& [part, value] : counters)
        addCounter(layout, part, value);
    setTitle(profile.titleId);
    ::profile::setRoom(layout, profile.roomQuroId);
    ::profile::setRoomQuros(layout, profile.roomQuroId, profile.quroIds);
    return true;
}

ProfileDialog* ProfileDialog::create(const profile::ProfileServices* services)
{
    return makeDialogWith<ProfileDialog>(
        [services](ProfileDialog* dialog) { return dialog->initWithServices(services); });
}

anim::Player* ProfileDialog::getLayoutPlayer()
{
    return player != nullptr ? player->getPartPlayer("dlg_profile_my") : nullptr;
}

// Asks the server to delete the account and, once that has succeeded, removes the account's data
// from the device, shows the last dialog and has the services reset the app. On a failed answer
// the local data stays untouched.
void ProfileDialog::deleteAccount()
{
    ApiSessionHost* session = ClientState::sessionHost();
    // A missing session host and a missing stored key both end up as an empty optional, so the one
    // check below covers them.
    const std::optional<std::string> key = session != nullptr ? session->loadUserKey() : std::nullopt;
    HttpInfo* http = HttpInfo::getInstance();
    if (!key || key->empty() || http == nullptr) {
        // A request without the account's key would name no account: nothing is sent.
        const uirole::TextSource& texts = uirole::textSource();
        CommonDialog::showMessage(texts.getText("LS_MSG_DATA_LINK_UNUSUAL"), texts.getText("LS_TEXT_DATA_LINK"), 0,
            nullptr);
        return;
    }
    // Keeps the dialog alive until the answer arrives, because the callback uses this. Each way
    // out of the callback has to release exactly once.
    retain();
    http->reqDeleteAccount([this](HttpData* answer) {
        if (answer == nullptr || !answer->isCommOk() || !answer->isResultOk()) {
            release();
            return;
        }
        // The device forgets the account at once; the state the open screens draw from goes only
        // once the title has replaced them.
        ClientState* state = ClientState::getInstance();
        if (state != nullptr && state->hasPlayerData())
            state->getPlayerData()->finishLinking();
        PlayerData::removeUnlinkingFile();
        if (ApiSessionHost* host = ClientState::sessionHost())
            host->deleteUserKey();
        // Copied to a local because the closing callback runs after release(), when this dialog
        // may be gone; it must not capture this.
        const profile::ProfileServices* services = _services;
        if (DeleteAccountDialog4* done = DeleteAccountDialog4::create())
            openDialogOnTop(done, [services](EResultCode) {
                if (services != nullptr)
                    services->resetAfterAccountDeletion();
            });
        else if (services != nullptr)
            services->resetAfterAccountDeletion();
        release();
    });
}

// Builds the own profile. It gathers the values first, each source being optional and leaving the
// defaults when absent, then calls setProfile and adds what only this dialog has: picture, name
// lines, friend code and buttons. Without a layout it still succeeds, with nothing more to fill
// in.
bool ProfileDialog::initWithServices(const profile::ProfileServices* services)
{
    _services = services;
    ClientState* state = ClientState::getInstance();
    const PlayerData* me = state != nullptr ? state->getPlayerData() : nullptr;
    if (me != nullptr) {
        profile.pictureId = me->getPictureId();
        profile.titleId = me->getTitleId();
        profile.totalLoginDays = me->getTotalLoginDays();
        profile.stageId = me->getCurrentStageId();
        profile.flagCount = me->countStagesWithFlags(3);
        profile.greatFlagCount = me->countStagesWithFlags(4);
        profile.quroIds = me->getMyQuroIdList();
    }
    if (const GardeningInfo* garden = GardeningInfo::getInstance())
        profile.roomQuroId = garden->getDeckSetBackgroundId();
    if (const EventStageInfo* eventStages = EventStageInfo::getInstance())
        profile.eventFlagCount = eventStages->countStagesWithAllFlags();
    if (const DinnerInfo* dinner = DinnerInfo::getInstance()) {
        profile.dinnerClearCount = dinner->countClearedStages();
        profile.dinnerStarCount = dinner->sumStarCount();
    }
    if (!setProfile())
        return false;
    setPicture();
    anim::Player* layout = getLayoutPlayer();
    if (layout == nullptr)
        return true;
    const engine::Node* base = layout->getPart("ui_dialog_namebase_1");
    const std::string signedIn = services != nullptr ? services->getLocalPlayerName() : std::string();
    // The name may take 96 percent of the plate's width as scaled on screen: a plate 500 wide at
    // scale 0.5 gives 240. Without the plate it is 0, which showName takes as no fixed width.
    const float nameWidth = base != nullptr ? base->getContentSize().width * base->getScaleX() * 0.96f : 0.0f;
    showName(layout, signedIn, 22, nameWidth);
    // The line holds the game service's name; signed out, it also tells the nickname friends see,
    // which is set in the name entry and shown nowhere else on the own profile.
    const FriendInfo* friendInfo = FriendInfo::getInstance();
    const FriendData* own = friendInfo != nullptr ? friendInfo->getMyPlayerData() : nullptr;
    const std::string nickname = own != nullptr ? own->getUserName() : std::string();
    std::string nicknameLine;
    if (!nickname.empty()) {
        nicknameLine = profile::text("LS_TEXT_GAME_SERVICE_SIGNED_OUT_NICKNAME");
        // The nickname replaces the first "%s" of the text; a text without one gets it appended
        // after a space. With "abc", "(%s)" becomes "(abc)" and "Name" becomes "Name abc".
        if (const std::size_t at = nicknameLine.find("%s"); at != std::string::npos)
            nicknameLine.replace(at, 2, nickname);
        else
            nicknameLine += " " + nickname;
    }
    CommonUtil::showSignedOutNote(
        layout, "systemfont_nickname", signedIn, nicknameLine.empty() ? 28 : 24, nameWidth, false, nicknameLine);
    // Two lines are taller than the row: they stand on the name line instead of across it.
    engine::Node* nameRow = layout->getPart("systemfont_nickname");
    // The note is found again by its child name, so this name has to match the one under which
    // showSignedOutNote adds it. If there is none, nothing is moved.
    engine::Node* note = nameRow != nullptr ? nameRow->getChildByName("signedOutNote") : nullptr;
    if (note != nullptr && base != nullptr && !nicknameLine.empty()) {
        // Both edges of the plate are converted through world space into the row's own
        // coordinates, since the two nodes may differ in position and scale. The larger y is the
        // upper edge; with edges at 18 and -18 the note's bottom lands at 20.
        const float top = nameRow->convertToNodeSpace(
            base->convertToWorldSpace(engine::Vec2(0, base->getContentSize().height))).y;
        const float bottom = nameRow->convertToNodeSpace(base->convertToWorldSpace(engine::Vec2(0, 0))).y;
        note->setAnchorPoint(engine::Vec2(0, 0));
        note->setPositionY(std::max(top, bottom) + 2.0f);
    }
    if (me != nullptr && layout->getPart("systemfont_id") != nullptr)
        if (engine::Label* code = CommonUtil::createLabel(me->getFriendCode(), engine::Vec2(0, 0.5f), kTextColor, 26))
            layout->addChildToPart("systemfont_id", code, 0);
    for (const char* name : { "event_UpdatePicture", "event_UpdateTitleId" })
        eventManager.addListenerWithFlag(
            name,
            [this](engine::EventCustom*) {
                // Either event refreshes both picture and title. They are read anew from the
                // player's own friend record, because the profile field still holds the values
                // from when the dialog was built.
                setPicture();
                const FriendInfo* friends = FriendInfo::getInstance();
                if (const FriendData* mine = friends != nullptr ? friends->getMyPlayerData() : nullptr)
                    setTitle(mine->getTitleId());
            },
            false);
    // Copied for the button, so a tap does not depend on the player data still being there.
    // Without player data the code is empty.
    const std::string friendCode = me != nullptr ? me->getFriendCode() : std::string();
    makeButton(layout, "button_dummy_name_dummy_id_1", [this, friendCode](anim::CustomSprite*) {
        uirole::platformBridge().copyToPasteboard(friendCode);
        // Over this dialog: the window on screen lies below it and would hide the message.
        openDialogIfActive(CommonDialog::createWithText(
                               profile::text("LS_TEXT_COPY_FRIEND_ID"), profile::text("LS_TEXT_FRIEND_ID"), 0),
            nullptr);
    });
    makeButton(layout, "button_dummy_prof_icon", [this](anim::CustomSprite*) {
        if (BaseDialog* picker = ProfileIconNormalDialog::create())
            openDialogOnTop(picker, nullptr);
    });
    if (layout->getPart("button_profile-card") != nullptr) {
        layout->setPartVisible("button_profile-card", true);
        makeButton(layout, "button_profile-card", [this, services](anim::CustomSprite*) {
            // A tap that arrives while the dialog is not active, such as with another dialog over
            // it, opens no card.
            if (isActive())
                openDialogOnTop(ProfileCardDialog::create(services), nullptr);
        });
    }
    if (layout->getPart("badge_icon_event") != nullptr)
        layout->setPartVisible("badge_icon_event", false);
    // This part is looked up on the outer player, not on the layout inside it. The player cannot
    // be null here, because the layout was obtained through it.
    if (player->getPart("button_account_agree_terms_1") != nullptr)
        player->setPartVisible("button_account_agree_terms_1", false);
    return true;
}

// The own profile shows a medal besides the title, and hands over a text that asks the player to
// set a title. It is also run by the update events, so it looks the layout up each time.
void ProfileDialog::setTitle(int titleId)
{
    anim::Player* layout = getLayoutPlayer();
    if (layout == nullptr)
        return;
    CommonUtil::setMedal(layout, titleId);
    CommonUtil::setTitleNameCentered(layout, titleId, uirole::textSource().getText("LS_MSG_PLEASE_SET_TITLE"));
}

// Draws the picture from the player's own friend record, not from profile.pictureId. Without that
// record the layout keeps what it shows, and the built-in icon part is hidden only once there is a
// record to replace it.
void ProfileDialog::setPicture()
{
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* mine = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    anim::Player* layout = getLayoutPlayer();
    if (mine == nullptr || layout == nullptr)
        return;
    if (layout->getPart("set_usericon_usericon_mini_1") != nullptr)
        layout->setPartVisible("set_usericon_usericon_mini_1", false);
    CommonUtil::setPlayerIcon(layout, playerPictureOf(*mine), nullptr);
}

// The common start of the dialogs for other players. A null record makes the init fail, and so no
// dialog is shown for it.
bool ProfileRecordDialog::initWithSimplePlayerData(const SimplePlayerData* from)
{
    if (from == nullptr)
        return false;
    // Copied because the dialog and its later requests use the record long after the caller's
    // pointer may have ended. Derived classes rely on it being set once this init has returned
    // true.
    record = *from;
    profile = ProfileData::fromRecord(record);
    if (!setProfile())
        return false;
    anim::Player* layout = getLayoutPlayer();
    CommonUtil::setPlayerIcon(layout, playerPictureOf(record), nullptr);
    // A width of 0 leaves the name box at its own size; only the own profile fits the name to a
    // plate.
    showName(layout, record.getUserName(), 30, 0.0f);
    return true;
}

ProfileFriendDialog* ProfileFriendDialog::createWithFriendData(const SimplePlayerData* from)
{
    return makeDialogWith<ProfileFriendDialog>(
        [from](ProfileFriendDialog* dialog) { return dialog->initWithSimplePlayerData(from); });
}

anim::Player* ProfileFriendDialog::getLayoutPlayer()
{
    return player != nullptr ? player->getPartPlayer("dlg_profile_friend") : nullptr;
}

bool ProfileFriendDialog::initWithSimplePlayerData(const SimplePlayerData* from)
{
    if (!ProfileRecordDialog::initWithSimplePlayerData(from))
        return false;
    anim::Player* layout = getLayoutPlayer();
    if (layout == nullptr)
        return true;
    const FriendInfo* friends = FriendInfo::getInstance();
    // Null when the player is not in the friend list. Neither the delete button nor the Facebook
    // badge shows then.
    const FriendData* known = friends != nullptr ? friends->getPlayerData(record.getPlayerId()) : nullptr;
    if (layout->getPart("button_friend_del") != nullptr) {
        makeButton(layout, "button_friend_del", [this](anim::CustomSprite*) { deleteFriend(); });
        // The button and the badge exclude each other: a known friend with flag 0 can be deleted
        // here, one with another value gets the badge instead.
        layout->setPartVisible("button_friend_del", known != nullptr && known->getFacebookFlg() == 0);
    }
    if (layout->getPart("ui_badge_facebookfriend") != nullptr)
        layout->setPartVisible("ui_badge_facebookfriend", known != nullptr && known->getFacebookFlg() != 0);
    return true;
}

ProfileOtherDialog* ProfileOtherDialog::createWithSimplePlayerData(const SimplePlayerData* from)
{
    return makeDialogWith<ProfileOtherDialog>(
        [from](ProfileOtherDialog* dialog) { return dialog->initWithSimplePlayerData(from); });
}

anim::Player* ProfileOtherDialog::getLayoutPlayer()
{
    return player != nullptr ? player->getPartPlayer("dlg_profile_other") : nullptr;
}

// Runs in three steps: the question dialog, the request once it was answered with OK, and the
// update of list and dialog once the server has agreed. An end at an earlier step leaves the
// friendship as it is.
void ProfileFriendDialog::deleteFriend()
{
    engine::ValueMap args { { "playerId", engine::Value(record.getPlayerId()) } };
    BaseDialog* ask = createFeatureDialog("FriendDeleteDialog", args);
    if (ask == nullptr)
        return;
    // The callbacks may run after this dialog has gone, so they capture this shared pointer and a
    // copy of the id instead of this. The inner pointer is null once the dialog can no longer be
    // used.
    const std::shared_ptr<BaseWnd*> alive = _alive;
    const std::string playerId = record.getPlayerId();
    openDialogOnTop(ask, [alive, playerId](EResultCode result) {
        FriendInfo* friends = FriendInfo::getInstance();
        if (result != RESULT_OK || friends == nullptr)
            return;
        friends->reqFriendCancel(playerId, [alive, playerId](HttpData* answer) {
            // No answer at all is treated like a refusal and logged as -1.
            if (answer == nullptr || answer->getSystemResultCode() != 0) {
                engine::log("profile: ending the friendship answered %d; nothing changes",
                    answer != nullptr ? answer->getSystemResultCode() : -1);
                return;
            }
            // The friend list and the screens listening to the event must learn of the change even
            // if this dialog has been closed meanwhile, so both come before the check of alive.
            if (FriendInfo* info = FriendInfo::getInstance())
                info->removeFriend(playerId);
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateFriend");
            if (!alive || *alive == nullptr)
                return;
            // The cast holds because the pointer was taken from a ProfileFriendDialog's own
            // _alive.
            auto* self = static_cast<ProfileFriendDialog*>(*alive);
            self->openDialogOnTop(FriendDeleteDoneDialog::create(), nullptr);
            // Hidden so that the friendship that has just ended cannot be ended a second time from
            // the same dialog.
            if (anim::Player* layout = self->getLayoutPlayer())
                if (layout->getPart("button_friend_del") != nullptr)
                    layout->setPartVisible("button_friend_del", false);
        });
    });
}

anim::Player* ProfileOtherEventDialog::getLayoutPlayer()
{
    return player != nullptr ? player->getPartPlayer("dlg_profile_other_fes") : nullptr;
}

void ProfileOtherEventDialog::setApplyEnabled(bool enabled)
{
    anim::Player* layout = getLayoutPlayer();
    if (layout != nullptr && layout->getPart("button_friend_apply") != nullptr)
        layout->setButtonEnabled("button_friend_apply", enabled);
}

// Adds the request button to the common record dialog. The base init has to come first, because
// the lookup below needs the player id from record.
bool ProfileOtherEventDialog::initWithSimplePlayerData(const SimplePlayerData* from)
{
    if (!ProfileRecordDialog::initWithSimplePlayerData(from))
        return false;
    anim::Player* layout = getLayoutPlayer();
    if (layout == nullptr || layout->getPart("button_friend_apply") == nullptr)
        return true;
    makeButton(layout, "button_friend_apply", [this](anim::CustomSprite*) { friendOffer(); });
    const FriendData* event = findEventRecord(record.getPlayerId());
    // The button works only for a player found in the event's list whose friend status is 1.
    // friendOffer sets the status to 4 after a request, so a profile opened again for the same
    // player starts with the button disabled.
    setApplyEnabled(event != nullptr && event->getFriendStatus() == 1);
    return true;
}

// Sends a friend request for the shown player. Success goes on to the confirmation dialog and then
// records the offer; a refusal ends in a message, a dialog or a log line.
void ProfileOtherEventDialog::friendOffer()
{
    FriendInfo* friends = FriendInfo::getInstance();
    if (friends == nullptr)
        return;
    const std::shared_ptr<BaseWnd*> alive = _alive;
    // Shared by the nested callbacks, which need the whole record after this dialog, and its own
    // record with it, may be gone.
    auto copy = std::make_shared<SimplePlayerData>(record);
    friends->reqSendOffer(copy->getPlayerId(), [alive, copy](HttpData* answer) {
        if (answer == nullptr || !alive || *alive == nullptr)
            return;
        auto* self = static_cast<ProfileOtherEventDialog*>(*alive);
        const auto message = [](const char* key) {
            const uirole::TextSource& texts = uirole::textSource();
            CommonDialog::showMessage(texts.getText(key), texts.getText("LS_TEXT_FRIEND_OFFER"), 0, nullptr);
        };
        // Code 0 alone leaves the switch and goes on to record the offer. 50003 and 50005 also
        // disable the button, since asking this player again would not help; the other refusals
        // leave it enabled for a later try.
        switch (answer->getSystemResultCode()) {
        case 0:
            break;
        case 50003:
            message("LS_MSG_ALREADY_FRIEND_OFFERED");
            self->setApplyEnabled(false);
            return;
        case 50005:
            message("LS_MSG_NOT_EXIST_FRIEND_DATA");
            self->setApplyEnabled(false);
            return;
        case 50017:
            openDialogOnCurrentWnd(createFeatureDialog("FriendUnableDialog"), nullptr, 100);
            return;
        case 50018:
            message("LS_MSG_OVER_TARGET_FRIEND_INFO_CNT");
            return;
        default:
            engine::log("profile: a friend request answered %d changes nothing", answer->getSystemResultCode());
            return;
        }
        engine::ValueMap args { { "playerId", engine::Value(copy->getPlayerId()) } };
        // Runs when the confirmation closes, whatever its result. The offer is noted even if the
        // profile has gone by then; only the button and the event record need the living dialog.
        const auto recordOffer = [alive, copy](EResultCode) {
            if (FriendInfo* info = FriendInfo::getInstance())
                info->addOfferPlayerData(copy.get());
            if (!alive || *alive == nullptr)
                return;
            auto* dialog = static_cast<ProfileOtherEventDialog*>(*alive);
            dialog->setApplyEnabled(false);
            if (FriendData* event = dialog->findEventRecord(copy->getPlayerId()))
                event->setFriendStatus(4);
        };
        // If the confirmation cannot be opened, no close will ever call recordOffer, so it is
        // called here directly.
        if (!openDialogOnCurrentWnd(createFeatureDialog("FriendSendDialog", args), recordOffer, 100))
            recordOffer(RESULT_OK);
    });
}

ProfileOtherFestDialog* ProfileOtherFestDialog::createWithSimplePlayerData(const SimplePlayerData* from)
{
    return makeDialogWith<ProfileOtherFestDialog>(
        [from](ProfileOtherFestDialog* dialog) { return dialog->initWithSimplePlayerData(from); });
}

// The event list that ProfileOtherEventDialog consults for this kind of dialog. It gives null
// without the event data, and the request button then stays disabled.
FriendData* ProfileOtherFestDialog::findEventRecord(const std::string& playerId) const
{
    EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getFestPlayer(playerId) : nullptr;
}

ProfileOtherCraftDialog* ProfileOtherCraftDialog::createWithSimplePlayerData(const SimplePlayerData* from)
{
    return makeDialogWith<ProfileOtherCraftDialog>(
        [from](ProfileOtherCraftDialog* dialog) { return dialog->initWithSimplePlayerData(from); });
}

// The same lookup against the craft team. The returned record is the one whose status friendOffer
// changes, so it must be the stored record and not a copy.
FriendData* ProfileOtherCraftDialog::findEventRecord(const std::string& playerId) const
{
    CraftInfo* craft = CraftInfo::getInstance();
    return craft != nullptr ? craft->getCraftTeamPlayer(playerId) : nullptr;
}

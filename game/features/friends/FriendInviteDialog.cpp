/*
 * Runs the invitation notices as a chain of callbacks: a step builds a dialog, opens it on the
 * parent window and passes the rest of the chain along as what happens on close. The inviter's
 * chain shows one player's notices, moves to the next higher inviteCount and, when none is left,
 * opens a closing screen. The invited player's chain has just two steps. FriendInviteBase fills a
 * notice from its record and leaves out what the layout has no part for. FriendInviteInfo is the
 * shared source of records and is asked afresh in the steps that need it.
 */
#include "game/features/friends/FriendInviteDialog.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/features/friends/EventUnreachedDialog.h"
#include "game/features/friends/FriendDialog.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonUtil.h"

namespace {

constexpr int kNumberStyle = 4;
// The built-in icon set: the notices never wait on a download.
constexpr int kBuiltInIcon = 0;

// Statuses 1 and 2 lead to the friend_full layouts and the friend screen, other values to the
// friend_accept layouts and the ranking. The inviter's steps test for 4 before they ask this,
// because 4 has no friend notice there.
bool isFriendResult(int32_t friendStatus)
{
    return friendStatus == 1 || friendStatus == 2;
}

// Opens one step; its close goes on. A step that cannot be made goes on at once, so the chain
// always reaches its end.
void openStep(BaseWnd* parent, BaseDialog* dialog, const char* what, const FriendInviteDialog::End& next)
{
    if (dialog == nullptr || parent == nullptr) {
        engine::log("invitations: no %s to show; going on", what);
        // Calling an empty std::function throws, so a caller may pass no continuation only because
        // of this test.
        if (next)
            next();
        return;
    }
    // The result code is ignored, so the chain goes on whichever way the dialog closes. The
    // continuation is captured by value because the caller's reference is gone by then.
    parent->openDialogOnTop(dialog, [next](EResultCode) {
        if (next)
            next();
    });
}

// Accepts a null content player and a missing part, so callers can pass getContentPlayer()
// unchecked.
void showNumber(anim::Player* content, const char* part, int value)
{
    if (content != nullptr && content->getPart(part) != nullptr)
        CommonUtil::addNumberSprite(content->getPartPlayer(part), value, kNumberStyle);
}

} // namespace

void FriendInviteBase::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ layout(), "button_common_ok_1", RESULT_OK });
}

// Null when the dialog has no player, the part name is empty (as in the base class) or the layout
// lacks the part.
anim::Player* FriendInviteBase::getContentPlayer() const
{
    const std::string part = getContentPartName();
    return player != nullptr && !part.empty() && player->getPart(part) != nullptr ? player->getPartPlayer(part)
                                                                                 : nullptr;
}

// Fails only when init() fails. A missing content part still gives a usable notice with its
// button, just without picture, name and number.
bool FriendInviteBase::showPlayer(
    const std::string& playerId, const std::string& name, int pictureId, int pictureIdFlg, int titleId, int amount)
{
    if (!init())
        return false;
    anim::Player* content = getContentPlayer();
    if (content == nullptr)
        return true;
    CommonUtil::PlayerPicture picture;
    picture.playerId = playerId;
    picture.pictureId = pictureId;
    picture.pictureType = pictureIdFlg;
    picture.medalId = titleId;
    if (content->getPart("set_usericon_usericon_2") != nullptr)
        CommonUtil::setPicture(content, picture, "set_usericon_usericon_2", nullptr, kBuiltInIcon, true);
    if (content->getPart("systemfont") != nullptr)
        CommonUtil::setUserNameLabel(content, "systemfont", name, engine::Vec2(0.5f, 0.5f), 22);
    showNumber(content, "num_set_right_num_2digit_1", amount);
    return true;
}

bool FriendInviteBase::initWithInvitePlayerData(const InvitePlayerData* data)
{
    return data != nullptr
        && showPlayer(
            data->playerId, data->playerName, data->pictureId, data->pictureIdFlg, data->titleId, data->amount);
}

bool FriendInviteBase::initWithInvitedMeData(const InvitedMeData* data)
{
    return data != nullptr
        && showPlayer(
            data->playerId, data->playerName, data->pictureId, data->pictureIdFlg, data->titleId, data->amount);
}

// Shows two numbers and no player: the invite total the bonus is for, and the amount given.
bool FriendInviteBase::initWithAchievementRewardData(const AchievementRewardData* data)
{
    if (data == nullptr || !init())
        return false;
    anim::Player* content = getContentPlayer();
    showNumber(content, "num_set_right_num_invite_1", data->inviteCount);
    showNumber(content, "num_set_right_num_2digit_1", data->amount);
    return true;
}

void FriendInviteDialog::dispFriendInviteDialogs(BaseWnd* parent, const End& onEnd)
{
    const FriendInviteInfo* info = FriendInviteInfo::getInstance();
    // The empty-list test must come before front() below, which is undefined on an empty list.
    if (info == nullptr || info->getCurrentEventInviteMast() == nullptr || info->getInvitePlayerList().empty()) {
        if (onEnd)
            onEnd();
        return;
    }
    dispFriendInviteDialog(parent, *info->getInvitePlayerList().front(), onEnd);
}

// Builds the chain from the back: first what follows this player, then this player's own notices
// with that as their continuation.
void FriendInviteDialog::dispFriendInviteDialog(BaseWnd* parent, const InvitePlayerData& data, const End& onEnd)
{
    // The following player is looked up by count in the list as it is now: a list rebuilt
    // mid-chain never leaves the chain on a freed record.
    const FriendInviteInfo* info = FriendInviteInfo::getInstance();
    const InvitePlayerData* following = nullptr;
    // Takes the first record with a strictly greater count, so the chain cannot loop. With counts
    // 1, 2, 3 and data at 2, the record with 3 follows; after 3 nothing does and the closing
    // screen comes.
    if (info != nullptr)
        for (const auto& record : info->getInvitePlayerList())
            if (record->inviteCount > data.inviteCount) {
                following = record.get();
                break;
            }
    End next;
    if (following != nullptr) {
        // The record is copied into the closure since the list may drop it before the notices
        // close.
        next = [parent, copy = *following, onEnd] { dispFriendInviteDialog(parent, copy, onEnd); };
    } else {
        const bool toFriends = isFriendResult(data.friendStatus);
        // The last player's status alone picks the closing screen: statuses 1 then 3 end in the
        // ranking, 3 then 1 in the friend screen. The screen is created inside the closure, so not
        // before the notices are done.
        next = [parent, toFriends, onEnd] {
            BaseDialog* screen = toFriends ? static_cast<BaseDialog*>(FriendDialog::createWithTab(2))
                                           : static_cast<BaseDialog*>(RankingDialog::create());
            openStep(parent, screen, toFriends ? "friend screen" : "friend ranking", onEnd);
        };
    }
    dispFriendInviteGetDialog(parent, data, next);
}

void FriendInviteDialog::dispFriendInviteGetDialog(BaseWnd* parent, const InvitePlayerData& data, const End& next)
{
    const FriendInviteInfo* info = FriendInviteInfo::getInstance();
    const EventInviteMast* campaign = info != nullptr ? info->getCurrentEventInviteMast() : nullptr;
    const int32_t limit = campaign != nullptr ? campaign->inviteCount : 0;
    // With a campaign limit of 5, the fifth invited player still gets the reward notice and the
    // sixth goes straight to the friend notices below. Without a campaign the limit is 0.
    if (data.inviteCount <= limit) {
        // Capturing data by value copies the whole record, although the parameter is a reference.
        openStep(parent, FriendInviteGet::create(&data), "reward notice", [parent, data, next] {
            const FriendInviteInfo* holder = FriendInviteInfo::getInstance();
            const AchievementRewardData* bonus
                = holder != nullptr ? holder->getAchievementRewardData(data.inviteCount) : nullptr;
            // Not every total has a bonus; without one the friend result follows the reward
            // directly.
            if (bonus == nullptr) {
                dispFriendInviteResultDialog(parent, data, next);
                return;
            }
            openStep(parent, FriendInviteBonus::create(bonus), "bonus notice",
                [parent, data, next] { dispFriendInviteResultDialog(parent, data, next); });
        });
        return;
    }
    // Beyond the limit no reward notice was shown, so the GetFull and GetAccept layouts stand in
    // for the reward and result pair. Status 4 shows nothing for this player.
    if (data.friendStatus == 4) {
        if (next)
            next();
    } else if (isFriendResult(data.friendStatus)) {
        openStep(parent, FriendInviteGetFull::create(&data), "friend notice", next);
    } else {
        openStep(parent, FriendInviteGetAccept::create(&data), "friend notice", next);
    }
}

// The step after a reward or bonus. Status 4 passes straight on to the next player or the closing
// screen.
void FriendInviteDialog::dispFriendInviteResultDialog(BaseWnd* parent, const InvitePlayerData& data, const End& next)
{
    if (data.friendStatus == 4) {
        if (next)
            next();
    } else if (isFriendResult(data.friendStatus)) {
        openStep(parent, FriendInviteFull::create(&data), "friend notice", next);
    } else {
        openStep(parent, FriendInviteAccept::create(&data), "friend notice", next);
    }
}

void FriendInviteDialog::dispFriendInvitedMeDialog(BaseWnd* parent, const End& onEnd)
{
    const FriendInviteInfo* info = FriendInviteInfo::getInstance();
    // The inviter is looked up only while a campaign is current; otherwise it stays null and the
    // chain ends at once.
    const InvitedMeData* inviter
        = info != nullptr && info->getCurrentEventInviteMast() != nullptr ? info->getInvitedMeData("") : nullptr;
    if (inviter == nullptr) {
        if (onEnd)
            onEnd();
        return;
    }
    // The second notice is built from the closure's own copy, as the inviter's record may be gone
    // when the first one closes.
    openStep(parent, FriendInvitedGet::create(inviter), "inviter notice", [parent, copy = *inviter, onEnd] {
        BaseDialog* result = isFriendResult(copy.friendStatus)
            ? static_cast<BaseDialog*>(FriendInvitedFull::create(&copy))
            : static_cast<BaseDialog*>(FriendInvitedAccept::create(&copy));
        openStep(parent, result, "friend notice", onEnd);
    });
}

// The invitation campaign's notices and their two chains: the inviter's (each invited player's
// reward, the bonus for a total, the friend result, then the friend screen or the ranking) and
// the invited player's (who invited and the reward, then the friend result). The chains show
// copies of the records, so an answer that rebuilds the lists mid-chain frees nothing they show.
// Main thread only.
#pragma once

#include "game/api/FriendInviteInfo.h"
#include "game/ui/BaseDialog.h"

#include <functional>
#include <string>

class BaseWnd;

class FriendInviteBase : public NoTutorialBaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimePackName() const override { return "anm_dlg_invite"; }
    std::string getAnimationName() const override { return getContentPartName(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // The layout's part holding the button, icon, name and numbers.
    virtual std::string getContentPartName() const { return layout(); }
    [[nodiscard]] bool initWithInvitePlayerData(const InvitePlayerData* data);
    [[nodiscard]] bool initWithAchievementRewardData(const AchievementRewardData* data);
    [[nodiscard]] bool initWithInvitedMeData(const InvitedMeData* data);

    anim::Player* getContentPlayer() const;

protected:
    FriendInviteBase() = default;
    // The subclass's layout name, which is also its content part; empty in the base.
    virtual const char* layout() const { return ""; }
    ~FriendInviteBase() override = default;

private:
    bool showPlayer(const std::string& playerId, const std::string& name, int pictureId, int pictureIdFlg,
        int titleId, int amount);
};

template <class T, class Record> T* makeInviteNotice(const Record* record)
{
    if (record == nullptr)
        return nullptr;
    return makeDialogWith<T>([record](T* dialog) {
        if constexpr (std::is_same_v<Record, InvitePlayerData>)
            return dialog->initWithInvitePlayerData(record);
        else if constexpr (std::is_same_v<Record, AchievementRewardData>)
            return dialog->initWithAchievementRewardData(record);
        else
            return dialog->initWithInvitedMeData(record);
    });
}

#define ZQ2_INVITE_NOTICE(Class, Record, Layout)                                                                       \
    class Class : public FriendInviteBase {                                                                            \
    public:                                                                                                            \
        static Class* create(const Record* record) { return makeInviteNotice<Class>(record); }                         \
                                                                                                                       \
    protected:                                                                                                         \
        Class() = default;                                                                                             \
        const char* layout() const override { return Layout; }                                                         \
    };

ZQ2_INVITE_NOTICE(FriendInviteGet, InvitePlayerData, "dlg_invite_1_get")
ZQ2_INVITE_NOTICE(FriendInviteBonus, AchievementRewardData, "dlg_invite_2_bonus")
ZQ2_INVITE_NOTICE(FriendInviteFull, InvitePlayerData, "dlg_invite_3_friend_full")
ZQ2_INVITE_NOTICE(FriendInviteAccept, InvitePlayerData, "dlg_invite_4_friend_accept")
ZQ2_INVITE_NOTICE(FriendInviteGetFull, InvitePlayerData, "dlg_invite_5_friend_full_2")
ZQ2_INVITE_NOTICE(FriendInviteGetAccept, InvitePlayerData, "dlg_invite_6_friend_accept_2")
ZQ2_INVITE_NOTICE(FriendInvitedGet, InvitedMeData, "dlg_invited_1_get")
ZQ2_INVITE_NOTICE(FriendInvitedFull, InvitedMeData, "dlg_invited_2_friend_full")
ZQ2_INVITE_NOTICE(FriendInvitedAccept, InvitedMeData, "dlg_invited_2_friend_accept")

#undef ZQ2_INVITE_NOTICE

// The chains. Every step opens on parent; a step whose dialog cannot be made goes on at once
// (logged), so onEnd always runs exactly once.
class FriendInviteDialog {
public:
    using End = std::function<void()>;

    static void dispFriendInviteDialogs(BaseWnd* parent, const End& onEnd);
    static void dispFriendInviteDialog(BaseWnd* parent, const InvitePlayerData& data, const End& onEnd);
    static void dispFriendInviteGetDialog(BaseWnd* parent, const InvitePlayerData& data, const End& next);
    static void dispFriendInviteResultDialog(BaseWnd* parent, const InvitePlayerData& data, const End& next);
    static void dispFriendInvitedMeDialog(BaseWnd* parent, const End& onEnd);
};

// The notices about one player (a request sent, a friend to delete, a friendship formed, a
// request to refuse, and the members with layouts of their own) and the send-done notices.
// Main thread only.
#pragma once

#include "game/ui/FriendBaseDialog.h"

// Defines small notice dialogs in three families, where a base class does the work and a subclass
// mostly supplies a layout name. FriendLayoutDialog members show one player, whose data
// makeFriendDialog copies before the dialog is initialised. FriendPlainNoticeDialog members need
// no player and list their buttons through buttons(). PresentBaseDialog members confirm something
// sent and use another project file. The dialogs here only report a button result; acting on it is
// left to whoever opens them.
class SimplePlayerData;

namespace friends {

// The copy of a player record that the notices keep.
FriendBaseDialog::PlayerRecord toRecord(const SimplePlayerData& player);

} // namespace friends

// A member whose layout part is also its contents player.
class FriendLayoutDialog : public FriendBaseDialog {
public:
    std::string getAnimationName() const override { return layoutName(); }
    anim::Player* getContentsPlayer() override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    // Serves as animation name, contents part and button parent at once, so one wrong name breaks
    // all three.
    virtual const char* layoutName() const = 0;
    // Members with a question have a cancel button (result 1).
    virtual bool hasCancel() const { return false; }
};

// Returns null for a null player, so whoever opens the result has to allow for that.
template <class T> T* makeFriendDialog(const SimplePlayerData* player)
{
    if (player == nullptr)
        return nullptr;
    const FriendBaseDialog::PlayerRecord record = friends::toRecord(*player);
    // The lambda refers to the local record, so it must run before this function returns and must
    // not be stored.
    return makeDialogWith<T>([&record](T* dialog) { return dialog->initWithPlayerData(record); });
}

class FriendSendDialog : public FriendLayoutDialog {
public:
    static FriendSendDialog* createWithPlayerData(const SimplePlayerData* player)
    {
        return makeFriendDialog<FriendSendDialog>(player);
    }

protected:
    const char* layoutName() const override { return "dlg_friend_connect_send"; }
};

// Asks a question, so the opener must tell RESULT_OK from RESULT_CANCEL. Nothing in the class
// deletes the friend.
class FriendDeleteDialog : public FriendLayoutDialog {
public:
    static FriendDeleteDialog* createWithPlayerData(const SimplePlayerData* player)
    {
        return makeFriendDialog<FriendDeleteDialog>(player);
    }

protected:
    const char* layoutName() const override { return "dlg_friend_del"; }
    bool hasCancel() const override { return true; }
};

// Keeps the default of a single OK button, since it only informs.
class FriendFormationDialog : public FriendLayoutDialog {
public:
    static FriendFormationDialog* createWithPlayerData(const SimplePlayerData* player)
    {
        return makeFriendDialog<FriendFormationDialog>(player);
    }

protected:
    const char* layoutName() const override { return "dlg_friend_formation"; }
};

// The question before a refusal, with the player shown; FriendRefuseDoneDialog is the plain notice
// that takes no player.
class FriendRefuseAskDialog : public FriendLayoutDialog {
public:
    static FriendRefuseAskDialog* createWithPlayerData(const SimplePlayerData* player)
    {
        return makeFriendDialog<FriendRefuseAskDialog>(player);
    }

protected:
    const char* layoutName() const override { return "dlg_friend_refuse_ask"; }
    bool hasCancel() const override { return true; }
};

// Members with a layout of their own and no contents player: the plain dialog init.
class FriendPlainNoticeDialog : public FriendBaseDialog {
public:
    std::string getAnimationName() const override { return layoutName(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    // Names both the animation and the part that holds the buttons.
    virtual const char* layoutName() const = 0;
    // The buttons under the layout part: (button part, result).
    virtual std::vector<std::pair<const char*, EResultCode>> buttons() const
    {
        // A subclass that overrides this replaces the list rather than adding to it, so it has to
        // name its OK button again.
        return { { "button_common_ok_1", RESULT_OK } };
    }
};

class FriendCancelDialog : public FriendPlainNoticeDialog {
public:
    static FriendCancelDialog* create() { return makeDialog<FriendCancelDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_friend_connect_cancel"; }
};

class FriendRefuseDoneDialog : public FriendPlainNoticeDialog {
public:
    static FriendRefuseDoneDialog* create() { return makeDialog<FriendRefuseDoneDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_friend_refuse_done"; }
};

class FriendUnableDialog : public FriendPlainNoticeDialog {
public:
    static FriendUnableDialog* create() { return makeDialog<FriendUnableDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_friend_connect_unable"; }
};

// Asks whether to link an account to find friends: OK (0) or cancel (1).
class FriendConnectAskDialog : public FriendPlainNoticeDialog {
public:
    static FriendConnectAskDialog* create() { return makeDialog<FriendConnectAskDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_friend_connect_ask"; }
    std::vector<std::pair<const char*, EResultCode>> buttons() const override
    {
        // Both entries are needed here because the base list with its OK button is not merged in.
        return { { "button_common_ok_1", RESULT_OK }, { "button_common_cancel_1", RESULT_CANCEL } };
    }
};

// --- Send-done notices ---------------------------------------------------------------------------

class PresentBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_friendask.abp"; }
    std::string getDataKey() const override { return "ui_menu_friendask"; }
    std::string getAnimePackName() const override { return "anm_dlg_friendask_s"; }
    std::string getAnimationName() const override { return layoutName(); }
    // Uses buttonParent() instead of layoutName(), so a layout whose holder part has another name
    // can override that alone.
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ buttonParent(), "button_common_ok_1", RESULT_OK });
    }

protected:
    virtual const char* layoutName() const = 0;
    // For most members this is the layout name. CloverRequestDoneDialog plays
    // dlg_clover_request_done but finds its button under dlg_clover_reuest_done.
    virtual const char* buttonParent() const { return layoutName(); }
};

class CloverRequestDoneDialog : public PresentBaseDialog {
public:
    static CloverRequestDoneDialog* create() { return makeDialog<CloverRequestDoneDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_clover_request_done"; }
    // NOTE: the layout's holder part is spelt differently from the layout.
    const char* buttonParent() const override { return "dlg_clover_reuest_done"; }
};

// Opened by friendrows::presentCloverFromRow once its request has succeeded. Its layout ends in _2
// and that of CloverReplyDoneDialog in _1, so the two are easy to swap by mistake.
class CloverPresentDoneDialog : public PresentBaseDialog {
public:
    static CloverPresentDoneDialog* create() { return makeDialog<CloverPresentDoneDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_clover_send_done_2"; }
};

class CloverReplyDoneDialog : public PresentBaseDialog {
public:
    static CloverReplyDoneDialog* create() { return makeDialog<CloverReplyDoneDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_clover_send_done_1"; }
};

// The layouts of both map unlock notices say bridge where the classes say map unlock, so a search
// for one word misses the other.
class MapUnlockRequestDoneDialog : public PresentBaseDialog {
public:
    static MapUnlockRequestDoneDialog* create() { return makeDialog<MapUnlockRequestDoneDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_bridge_request_done"; }
};

class MapUnlockReplyDoneDialog : public PresentBaseDialog {
public:
    static MapUnlockReplyDoneDialog* create() { return makeDialog<MapUnlockReplyDoneDialog>(); }

protected:
    const char* layoutName() const override { return "dlg_bridge_send_done"; }
};

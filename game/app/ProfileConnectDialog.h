// The account-link dialog: attaches the game account to a sign-in provider (Apple here; the
// Google sign-in does not exist on this platform) or detaches it. Marker files carry a link under
// way across restarts ("linking", "applelinking", "unlinking"); the title clears them up.
//
//   connect tap -> handshake (and login when none) -> give up an existing link (attention)
//     -> provider sign-in -> "applelinking" -> "/login/linkProvider" -> 1 linked / 2 save choice
//   disconnect tap -> caution -> handshake -> "unlinking" -> "/login/unlinkProvider" -> done
// Without a stored user key, or while a forced login blocks links, only the device's own link
// state changes and no link or unlink request goes out. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <functional>
#include <string>
#include <vector>

class HttpData;

class ProfileConnectBaseDialog : public NoTutorialBaseDialog {
public:
    // Fails when the project lacks the dialog's layout: such a dialog could never be closed.
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimePackName() const override { return "anm_dlg_connect"; }

protected:
    ProfileConnectBaseDialog() = default;
    ~ProfileConnectBaseDialog() override = default;
};

class ProfileConnectAttentionDialog : public ProfileConnectBaseDialog {
public:
    static ProfileConnectAttentionDialog* create();
    std::string getAnimationName() const override { return "dlg_connet_attention"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ProfileConnectAttentionDialog() = default;
    ~ProfileConnectAttentionDialog() override = default;
};

class ProfileConnectDialog : public ProfileConnectBaseDialog {
public:
    enum class Provider { Google, Apple };

    static ProfileConnectDialog* create();
    [[nodiscard]] bool init() override;
    void opened() override;
    std::string getAnimationName() const override { return "dlg_connet"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // The link state on the four buttons.
    void updateButtons();
    void resetLinkAndRefresh();
    bool isLinkRequestSkipped() const;
    void checkLogin(const std::function<void()>& next);
    void checkAndConnectDataOnLogined(const std::function<void()>& next);
    void doAppleConnect();
    void doGoogleConnect();
    void onAppleSignInFinished(const std::string& identityToken);
    void onOAuthLoginCompleted(const std::string& accessToken);
    void onSucceedConnect();
    void onCompleteLinkProvider(HttpData* data);
    void onCloseSelectDialog(EResultCode result);
    void onConnectBtnTapped(Provider provider);
    void onDisconnectBtnTapped();

    bool hasNoUserKey() const { return noUserKey; }

protected:
    ProfileConnectDialog() = default;
    ~ProfileConnectDialog() override = default;

    bool noUserKey = false;

private:
    anim::Player* connectPlayer();
    // Runs the step only while this dialog is still alive.
    std::function<void()> guarded(std::function<void(ProfileConnectDialog*)> step);
};

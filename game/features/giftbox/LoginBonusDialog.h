// The login bonus stamp sheets: the daily sheet with the total-login milestone, and the event,
// comeback and happy sheets, shown one after another by the walker after a login.
//
//   walker -> step(record i) -> sheet opened -> stamp (0.5 s) -> close tap -> reward notice
//          -> [milestone stamp (0.5 s) -> close tap -> milestone notice] -> closed -> step(i + 1)
//   ... -> last record -> get flag cleared, onFinished (exactly once)
//
// The walker walks its own copy of the pending list, so a login answer that replaces the list
// while a chain runs cannot pull a record from under it. Main thread only.
#pragma once

#include "game/api/NoticeInfo.h"
#include "game/ui/BaseDialog.h"

#include <functional>

namespace anim {
class CustomSprite;
class Player;
} // namespace anim

// The mode flags the walker and the happy sheet set before any dialog is built.
struct LoginBonusModes {
    bool viewOnlyMode = false;
    bool happyBonusMode = false;
    bool eventBonusPending = false;
    bool comebackBonusPending = false;
};

class LoginBonusDialog : public BaseDialog {
public:
    static void dispLoginBonusDialogs(BaseWnd* wnd, const std::function<void()>& onFinished, bool viewOnly, bool happy);
    static void dispHappyLoginBonusDialog(BaseWnd* wnd, int loginBonusId, const std::function<void()>& onClosed);
    static bool hasLoginBonus();
    // The flags of a happy sheet shown again from its map button.
    static void prepareHappySheet();
    static const LoginBonusModes& modes();

    static LoginBonusDialog* create();
    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithLoginBonusId(int totalBonusId, int dailyBonusId);

    std::string getProjectFile() const override { return "ui/ui_login.abp"; }
    std::string getDataKey() const override { return "ui_login"; }
    std::string getAnimePackName() const override { return "anm_dlg_loginbonus_2"; }
    std::string getAnimationName() const override;
    void opened() override;
    void close(EResultCode result) override;
    void onAndroidBackKeyReleased() override;

    void playGetTotalLoginBonus();
    anim::Player* getSheetPlayer();
    bool isCloseButtonEnabled() const { return closeEnabled; }
    const LoginBonusRewardMast* getMilestoneReward() const { return milestoneReward; }
    bool isMilestoneToday() const { return milestoneToday; }
    anim::Player* getStampCharacter() const { return stampCharacter; }

protected:
    LoginBonusDialog() = default;

    void setTotalLoginBonusReward(const LoginBonusRewardMast* reward);
    void makeCloseButton(const std::function<void()>& onTap);
    void enableClose(bool enabled);
    void onCloseTapped();
    void onMilestoneCloseTapped();

    int totalBonusId = 1;
    int dailyBonusId = 2;
    anim::CustomSprite* closeButton = nullptr;
    bool closeEnabled = false;
    std::function<void()> closeAction;
    bool milestoneToday = false;
    const LoginBonusRewardMast* milestoneReward = nullptr;
    anim::Player* stampCharacter = nullptr;
};

class EventLoginBonusDialog : public BaseDialog {
public:
    static EventLoginBonusDialog* create(int loginBonusId);
    [[nodiscard]] bool initWithLoginBonusId(int loginBonusId);

    std::string getProjectFile() const override { return "ui/ui_login.abp"; }
    std::string getDataKey() const override { return "ui_login"; }
    std::string getAnimePackName() const override
    {
        return type == 3 ? "anm_dlg_comeback_login_2" : "anm_dlg_ev_login_2";
    }
    std::string getAnimationName() const override;
    void opened() override;
    void close(EResultCode result) override;
    // Closes at once with 103.
    void onAndroidBackKeyReleased() override;

    anim::Player* getSheetPlayer();
    bool isCloseButtonEnabled() const { return closeEnabled; }
    int getType() const { return type; }

protected:
    EventLoginBonusDialog() = default;

    void enableClose(bool enabled);
    void onCloseTapped();

    int loginBonusId = 0;
    int type = 0;
    int resourceId = 0;
    anim::CustomSprite* closeButton = nullptr;
    bool closeEnabled = false;
    anim::Player* stampCharacter = nullptr;
};

// The sheet's day of a pending bonus: loginCount of its first pending record, 0 when none.
int getLoginCount(int loginBonusId);
// The reward row of a bonus's day, and the next row after a day; null when none.
const LoginBonusRewardMast* findLoginBonusReward(int loginBonusId, int day);
const LoginBonusRewardMast* findNextLoginBonusReward(int loginBonusId, int day);

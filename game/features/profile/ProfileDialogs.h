// The profile dialogs: one player's name, picture, title and progress counters over the current
// window. The own profile shows the friend code and opens the picture picker; a friend's and any
// other player's show the record they were made from. Main thread only.
#pragma once

#include "game/api/SimplePlayerData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/EventManager.h"
#include "game/ui/FriendBaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace profile {
class ProfileServices;
}
class FriendData;

// The notice after a friend was deleted.
class FriendDeleteDoneDialog : public FriendBaseDialog {
public:
    static FriendDeleteDoneDialog* create() { return makeDialog<FriendDeleteDoneDialog>(); }
    std::string getAnimationName() const override { return "dlg_friend_del_done"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ "dlg_friend_del_done", "button_common_ok_1", RESULT_OK });
    }

protected:
    FriendDeleteDoneDialog() = default;
};

// The values a profile shows; the save choice fills the last three.
struct ProfileData {
    int32_t pictureId = 0;
    int32_t titleId = 0;
    int32_t totalLoginDays = 0;
    int32_t stageId = 0;
    int32_t flagCount = 0;
    int32_t greatFlagCount = 0;
    int32_t eventFlagCount = 0;
    int32_t roomQuroId = 0;
    std::vector<int32_t> quroIds;
    int32_t dinnerClearCount = 0;
    int32_t dinnerStarCount = 0;
    int32_t ruby = 0;
    int32_t coin = 0;
    std::string userName;

    // The fields another player's record gives.
    static ProfileData fromRecord(const SimplePlayerData& record);
};

class ProfileBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimePackName() const override { return "anm_dlg_profile_new"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    virtual anim::Player* getLayoutPlayer() = 0;
    virtual bool isOwnProfile() const = 0;
    virtual void setTitle(int titleId);

    // Builds the dialog and shows the record.
    [[nodiscard]] bool setProfile();
    const ProfileData& getProfile() const { return profile; }

protected:
    ProfileBaseDialog() = default;
    ~ProfileBaseDialog() override = default;

    ProfileData profile;
};

class ProfileDialog : public ProfileBaseDialog {
public:
    static ProfileDialog* create(const profile::ProfileServices* services = nullptr);

    [[nodiscard]] bool initWithServices(const profile::ProfileServices* services);
    std::string getAnimationName() const override { return "dlg_profile_my"; }
    anim::Player* getLayoutPlayer() override;
    bool isOwnProfile() const override { return true; }
    void setTitle(int titleId) override;
    void setPicture();
    // Asks the server to delete the account. Only with a readable stored key; on the server's
    // yes the key file and link markers go, the done notice opens, and closing it resets the
    // device through the services. No screen calls it yet.
    void deleteAccount();

protected:
    ProfileDialog() = default;
    ~ProfileDialog() override = default;

private:
    EventManager eventManager;
    const profile::ProfileServices* _services = nullptr;
};

// Another player's profile keeps its own copy of the record: the opener's may go while it is open.
class ProfileRecordDialog : public ProfileBaseDialog {
public:
    bool isOwnProfile() const override { return false; }
    [[nodiscard]] virtual bool initWithSimplePlayerData(const SimplePlayerData* record);
    const SimplePlayerData& getRecord() const { return record; }

protected:
    ProfileRecordDialog() = default;
    ~ProfileRecordDialog() override = default;

    SimplePlayerData record;
};

class ProfileFriendDialog : public ProfileRecordDialog {
public:
    static ProfileFriendDialog* createWithFriendData(const SimplePlayerData* record);

    [[nodiscard]] bool initWithSimplePlayerData(const SimplePlayerData* record) override;
    std::string getAnimationName() const override { return "dlg_profile_friend"; }
    anim::Player* getLayoutPlayer() override;
    // Asks, then ends the friendship; only an answer of 0 removes the friend.
    void deleteFriend();

protected:
    ProfileFriendDialog() = default;
    ~ProfileFriendDialog() override = default;
};

// Another player met in an event: a friend request while the event's record allows one.
class ProfileOtherEventDialog : public ProfileRecordDialog {
public:
    [[nodiscard]] bool initWithSimplePlayerData(const SimplePlayerData* record) override;
    std::string getAnimationName() const override { return "dlg_profile_other_fes"; }
    anim::Player* getLayoutPlayer() override;
    // Sends the request; only an answer of 0 records it (after the sent notice).
    void friendOffer();

protected:
    ProfileOtherEventDialog() = default;
    ~ProfileOtherEventDialog() override = default;
    // The event's record of the player; null when the event holds none.
    virtual FriendData* findEventRecord(const std::string& playerId) const = 0;

private:
    void setApplyEnabled(bool enabled);
};

class ProfileOtherFestDialog : public ProfileOtherEventDialog {
public:
    static ProfileOtherFestDialog* createWithSimplePlayerData(const SimplePlayerData* record);

protected:
    ProfileOtherFestDialog() = default;
    FriendData* findEventRecord(const std::string& playerId) const override;
};

class ProfileOtherCraftDialog : public ProfileOtherEventDialog {
public:
    static ProfileOtherCraftDialog* createWithSimplePlayerData(const SimplePlayerData* record);

protected:
    ProfileOtherCraftDialog() = default;
    FriendData* findEventRecord(const std::string& playerId) const override;
};

class ProfileOtherDialog : public ProfileRecordDialog {
public:
    static ProfileOtherDialog* createWithSimplePlayerData(const SimplePlayerData* record);

    std::string getAnimationName() const override { return "dlg_profile_other"; }
    anim::Player* getLayoutPlayer() override;

protected:
    ProfileOtherDialog() = default;
    ~ProfileOtherDialog() override = default;
};

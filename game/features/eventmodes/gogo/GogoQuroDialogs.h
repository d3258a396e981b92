// The gogo event's dialogs: the lists of the players still in the run (plain, after a failed
// target, and at the run's end with the player's own row brought in), the event's front page by
// event type, and its explanation page. The lists keep the shown members in storage of their own
// unit (one copy per process). Main thread only.
#pragma once

#include "game/api/GogoQuroInfo.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstddef>
#include <string>
#include <vector>

namespace gogo {

// Series count descending; among equal counts the own entry first, the others in answer order.
std::vector<GogoQuroClearKeepingPlayerData> sortMembers(
    const std::vector<GogoQuroClearKeepingPlayerData>& members, const std::string& ownPlayerId);
// The count badge cell shown for a count: 1 to 7, counts outside taken to the nearest end.
int badgeNumber(int count);
// The members the open list shows, and the count its badges show.
const std::vector<GogoQuroClearKeepingPlayerData>& shownMembers();
int shownBadgeCount();

} // namespace gogo

class GogoQuroMemberDialog : public UiListBaseDialog {
public:
    static GogoQuroMemberDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_gogo_quroquro.abp"; }
    std::string getDataKey() const override { return "ui_gogo_quroquro"; }
    std::string getAnimePackName() const override { return "anm_dlg_gogo_quroquro_member"; }
    std::string getAnimationName() const override { return "member_1"; }
    // The part that holds the date and the list.
    virtual const char* getLayoutPartName() const { return "gogo_quroquro_member_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }
    void tableCellWillRecycle(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    anim::Player* getLayoutPlayer();
    // The animation listeners the list's rows hold now.
    std::size_t getRowListenerCount() const;

protected:
    GogoQuroMemberDialog() = default;
    ~GogoQuroMemberDialog() override;

    // The count the badges show, read when the list is filled.
    virtual int readBadgeCount(const GogoQuroInfo& info) const { return info.serialClearCount; }
    void reqGetGogoQuroInfo();
    void fillList();

    engine::extension::TableViewDataSource* _members = nullptr;
};

// After a failed target: the player's own badge is taken away.
class GogoQuroMemberFailDialog : public GogoQuroMemberDialog {
public:
    static GogoQuroMemberFailDialog* create();
    std::string getAnimationName() const override { return "member_2"; }
    const char* getLayoutPartName() const override { return "gogo_quroquro_member_2"; }
    void onEnter() override;

protected:
    GogoQuroMemberFailDialog() = default;
    ~GogoQuroMemberFailDialog() override = default;
    int readBadgeCount(const GogoQuroInfo& info) const override { return info.prevSerialClearCount; }

private:
    bool _failPosted = false;
};

// At the run's end: the player's own row comes in and plays its end.
class GogoQuroMemberEndDialog : public GogoQuroMemberDialog {
public:
    static GogoQuroMemberEndDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "member_3"; }
    const char* getLayoutPartName() const override { return "gogo_quroquro_member_3"; }

    anim::Player* getOwnRowPlayer();

protected:
    GogoQuroMemberEndDialog() = default;
    ~GogoQuroMemberEndDialog() override = default;
    int readBadgeCount(const GogoQuroInfo& info) const override { return info.prevSerialClearCount; }

private:
    void fillOwnRow();
};

// The event's front page: end date, participants and failures, the reward of the event type.
class GogoQuroRewardDialog : public NoTutorialBaseDialog {
public:
    static GogoQuroRewardDialog* create();
    // Fails for an event type other than 1, 2 or 3.
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_gogo_quroquro.abp"; }
    std::string getDataKey() const override { return "ui_gogo_quroquro"; }
    std::string getAnimePackName() const override { return "anm_dlg_gogo_quroquro_reward"; }
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    std::string getLayoutPartName() const;
    anim::Player* getLayoutPlayer();
    int getGogoType() const { return _gogoType; }
    bool isBefore() const { return _before; }

    static constexpr int kGiftSlots = 10;

protected:
    GogoQuroRewardDialog() = default;
    ~GogoQuroRewardDialog() override = default;

private:
    void showCounts(anim::Player* layout, const GogoQuroInfo& info);
    void showGifts(anim::Player* layout, const GogoQuroInfo& info);

    int _gogoType = 1;
    bool _before = false;
    bool _unknownType = false;
};

// The explanation: one tall picture in a vertical scroll view.
class GogoQuroTutoDialog : public BannerBaseDialog {
public:
    static GogoQuroTutoDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_gogo_quroquro.abp"; }
    std::string getDataKey() const override { return "ui_gogo_quroquro"; }
    std::string getAnimePackName() const override { return "anm_dlg_gogo_quroquro_tuto"; }
    std::string getAnimationName() const override { return _before ? "tuto_before" : "tuto"; }
    std::string getLayoutPartName() const override
    {
        return _before ? "gogo_quroquro_tuto_before" : "gogo_quroquro_tuto";
    }

    static constexpr const char* kSheet = "ui/texture/ui_tuto_gogo_quroquro";
    static constexpr const char* kPicture = "ui_gogo_tuto_index.png";

protected:
    GogoQuroTutoDialog() = default;
    ~GogoQuroTutoDialog() override = default;
    void buildPage() override;

    bool _before = false;
};

// The explanation shown when the player's run starts.
class GogoQuroTutoEventStartDialog : public GogoQuroTutoDialog {
public:
    static GogoQuroTutoEventStartDialog* create();
    std::string getAnimationName() const override { return "tuto_event_start"; }

protected:
    GogoQuroTutoEventStartDialog() = default;
    ~GogoQuroTutoEventStartDialog() override = default;
};

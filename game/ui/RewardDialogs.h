// The reward dialogs every mission, event and map bag opens: one reward in a frame, lists of
// rewards, a bag's content before and after it is opened, rewards sent to the gift box and a
// profile picture received. They only show what their opener hands over, kept as their own
// copies; none sends a request. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/RewardValue.h"
#include "game/ui/UiListBaseDialog.h"

#include <vector>

// --- one reward ----------------------------------------------------------------------------------

class RewardGetDialog : public BaseDialog {
public:
    // Without a param id a character shows no character (-1).
    static RewardGetDialog* create(int commodityId, int amount);
    static RewardGetDialog* create(int commodityId, int amount, int paramId);
    [[nodiscard]] bool initWithReward(int commodityId, int amount, int paramId);

    std::string getProjectFile() const override { return "ui/ui_menu_giftlist.abp"; }
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftlist_sub"; }
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // 1 coins and event points, 2 gift tickets, 0 everything else.
    static int kindOf(int commodityId);
    static const char* kindPartName(int kind);

    int commodityId = 0;
    int amount = 0;
    int paramId = -1;

protected:
    RewardGetDialog() = default;
};

// A reward sent to the gift box (fest ranking missions); the craft form below differs in its
// project and in taking -1 as "no param".
class RewardGetToGiftboxDialog : public BaseDialog {
public:
    static RewardGetToGiftboxDialog* create(int commodityId, int amount, int paramId);
    [[nodiscard]] bool initWithReward(int commodityId, int amount, int paramId);

    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftget_toBox"; }
    std::string getAnimationName() const override { return layoutOf(commodityId); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    static const char* layoutOf(int commodityId);
    // Whether the icon of a character, medal or picture is drawn for this param id.
    virtual bool drawsParam(int id) const { return id > 0; }

    int commodityId = 0;
    int amount = 0;
    int paramId = 0;

protected:
    RewardGetToGiftboxDialog() = default;
};

class CraftRewardGetToGiftboxDialog : public RewardGetToGiftboxDialog {
public:
    static CraftRewardGetToGiftboxDialog* create(int commodityId, int amount, int paramId);
    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    bool drawsParam(int id) const override { return id != -1; }

protected:
    CraftRewardGetToGiftboxDialog() = default;
};

// --- lists of rewards ----------------------------------------------------------------------------

// A list dialog over copies of its rewards.
class RewardListBaseDialog : public UiListBaseDialog {
public:
    [[nodiscard]] virtual bool initWithRewards(const std::vector<RewardValue>& rewards);
    ListLayer* createTableView() override;
    // Touching a row does nothing.
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The part player the table lies over.
    virtual std::string getListPartName() const = 0;
    virtual _ListDataSource* makeDataSource() = 0;
    // Header update events posted when the list is made.
    virtual bool postsUpdates() const { return true; }
    // Tells, once opened, that an owned medal was shown as one (a message) and that an owned
    // picture was (the picture dialog's failed form, over this one).
    void announceOwned(bool medalOwned, bool pictureOwned);

    const std::vector<RewardValue>& getRewards() const { return rewards; }

protected:
    RewardListBaseDialog() = default;
    // The rewards of a rank reached: the list with the rank's badge over it.
    [[nodiscard]] bool initWithRankRewards(const std::vector<RewardValue>& rewards, int rank);
    std::vector<RewardValue> rewards;
};

class RewardGetListDialog : public RewardListBaseDialog {
public:
    static RewardGetListDialog* create(const std::vector<RewardValue>& rewards);
    std::string getProjectFile() const override { return "ui/ui_menu_giftlist.abp"; }
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftget_list"; }
    std::string getAnimationName() const override { return "dlg_giftget_list"; }
    std::string getListPartName() const override { return "dlg_giftget_list_dlg_giftget_l_1"; }
    _ListDataSource* makeDataSource() override;

protected:
    RewardGetListDialog() = default;
};

class GardenRewardGetListDialog : public RewardListBaseDialog {
public:
    static GardenRewardGetListDialog* create(const std::vector<RewardValue>& rewards);
    std::string getProjectFile() const override { return "ui/ui_menu_fes.abp"; }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftget_toBox_all"; }
    std::string getAnimationName() const override { return "dlg_giftget_toBox_all"; }
    std::string getListPartName() const override { return "dlg_giftget_toBox_all"; }
    _ListDataSource* makeDataSource() override;

protected:
    GardenRewardGetListDialog() = default;
};

class CraftRewardGetListToGiftboxDialog : public RewardListBaseDialog {
public:
    static CraftRewardGetListToGiftboxDialog* create(const std::vector<RewardValue>& rewards);
    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft_giftget_toBox_all"; }
    std::string getAnimationName() const override { return "dlg_giftget_toBox_all"; }
    std::string getListPartName() const override { return "dlg_craft_giftget_toBox_all"; }
    _ListDataSource* makeDataSource() override;
    bool postsUpdates() const override { return false; }

protected:
    CraftRewardGetListToGiftboxDialog() = default;
};

// The rewards of a map bag before it is opened: kind 2 the beginner bag, 1 the normal one; the
// number shown is the stage's (in the event play mode its event stage number).
class RewardBagListDialog : public RewardListBaseDialog {
public:
    static RewardBagListDialog* create(int kind, int stageId, const std::vector<RewardValue>& rewards);
    [[nodiscard]] bool initWithBag(int kind, int stageId, const std::vector<RewardValue>& rewards);
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return kind == 2 ? "anm_dlg_rewardbag_be" : "anm_dlg_rewardbag"; }
    std::string getAnimationName() const override { return kind == 2 ? "dlg_rewardbag_list_be" : "dlg_rewardbag_list"; }
    std::string getListPartName() const override { return kind == 2 ? "dlg_rewardbag_be" : "dlg_rewardbag_list"; }
    _ListDataSource* makeDataSource() override;
    bool postsUpdates() const override { return false; }

    int kind = 1;

protected:
    RewardBagListDialog() = default;
};

class RewardBagGetListDialog : public RewardListBaseDialog {
public:
    static RewardBagGetListDialog* create(const std::vector<RewardValue>& rewards);
    [[nodiscard]] bool initWithRewards(const std::vector<RewardValue>& rewards) override;
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_rewardbag"; }
    std::string getAnimationName() const override { return "dlg_rewardbag_get"; }
    std::string getListPartName() const override { return "dlg_rewardbag_get"; }
    _ListDataSource* makeDataSource() override;
    // The title's text key for these rewards; empty for none.
    static const char* titleKeyOf(const std::vector<RewardValue>& rewards);

protected:
    RewardBagGetListDialog() = default;
};

// A profile picture received; count 0 shows the failure form with an empty list.
class ProfilePictureRewardGetDialog : public RewardListBaseDialog {
public:
    static ProfilePictureRewardGetDialog* create(int pictureId, int count);
    [[nodiscard]] bool initWithPicture(int pictureId, int count);
    std::string getProjectFile() const override { return "ui/ui_menu_giftlist.abp"; }
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftget_usericon"; }
    std::string getAnimationName() const override
    {
        return count == 0 ? "dlg_giftget_usericon_fail" : "dlg_giftget_usericon";
    }
    std::string getListPartName() const override { return getAnimationName(); }
    _ListDataSource* makeDataSource() override;
    bool postsUpdates() const override { return false; }

    int pictureId = 0;
    int count = 0;

protected:
    ProfilePictureRewardGetDialog() = default;
};

// --- rows ----------------------------------------------------------------------------------------

// Rows of rewards: the icon on "ui_gifticon_coin" and the amount; the get-list form posts the
// header updates of clovers, rubies and coins as rows are built.
class RewardGetListDataSource : public _ListDataSource {
public:
    explicit RewardGetListDataSource(const std::vector<RewardValue>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView* table) override;
    engine::Size cellSizeForTable(TableView* table) override;
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimeKey() const override { return "set_get_item/set_get_item"; }
    void setupCell(anim::Player* player, std::int64_t index) override;
    virtual bool postsRowEvents() const { return true; }
    static void postRowEvent(int commodityId);

protected:
    const std::vector<RewardValue>& _rows;
};

class GardenRewardListDataSource : public RewardGetListDataSource {
public:
    using RewardGetListDataSource::RewardGetListDataSource;
    bool postsRowEvents() const override { return false; }
};

class RewardGetListToGiftboxDataSource : public RewardGetListDataSource {
public:
    using RewardGetListDataSource::RewardGetListDataSource;
    bool postsRowEvents() const override { return false; }
};

class RewardBagListDataSource : public RewardGetListDataSource {
public:
    using RewardGetListDataSource::RewardGetListDataSource;
    using RewardGetListDataSource::getAnimeKey;
    std::string getAnimeKey(std::int64_t index) const override;
    void setupCell(anim::Player* player, std::int64_t index) override;
};

class ProfilePictureRewardListDataSource : public RewardGetListDataSource {
public:
    using RewardGetListDataSource::RewardGetListDataSource;
    void setupCell(anim::Player* player, std::int64_t index) override;
};

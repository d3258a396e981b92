// Small dialogs of the stage information dialog and the map:
//   SkipConfirmDialog   - asks before a skip ticket is used: 0 use, 1 cancel.
//   ItemFreeListDialog  - the free items still running (the eight that end first), each with a
//                         live count-down; closes with 0.
//   ItemFreeEndDialog   - tells which free item has run out (none for commodity 0); closes with 0.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class SkipConfirmDialog : public NoTutorialBaseDialog {
public:
    static SkipConfirmDialog* create();

    std::string getProjectFile() const override { return "ui/ui_skip.abp"; }
    std::string getDataKey() const override { return "ui_skip"; }
    // The skip project holds each dialog in a pack of its own, as the map's skip dialogs read it.
    std::string getAnimePackName() const override { return "anm_dlg_skip_confirm"; }
    std::string getAnimationName() const override { return "dlg_skip_confirm"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SkipConfirmDialog() = default;
    ~SkipConfirmDialog() override = default;
};

class ItemFreeListDialog : public BaseDialog {
public:
    static constexpr size_t kMaxRows = 8;

    static ItemFreeListDialog* create();
    [[nodiscard]] bool init() override;
    void update(float delta) override;

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "ui_menu_main"; }
    std::string getAnimationName() const override { return "anm_dlg_item_free_list"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // Redraws every row's time left.
    void updateTime();

    struct Row {
        int32_t commodityId = 0;
        int64_t expireDate = 0;
        // Null when the row's holder part is missing.
        anim::Player* player = nullptr;
        std::string shownTime;
    };
    const std::vector<Row>& getRows() const { return rows; }

protected:
    ItemFreeListDialog() = default;
    ~ItemFreeListDialog() override = default;

    std::vector<Row> rows;
};

class ItemFreeEndDialog : public BaseDialog {
public:
    static ItemFreeEndDialog* create(int32_t commodityId);
    [[nodiscard]] virtual bool initWithCommodityId(int32_t commodityId);

    std::string getProjectFile() const override { return "ui/ui_menu_stage_01_normal.abp"; }
    std::string getDataKey() const override { return "ui_menu_stage_01_normal"; }
    std::string getAnimePackName() const override { return "ui_menu_stage_01_normal"; }
    std::string getAnimationName() const override { return "anm_dlg_item_free_end"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    int32_t getCommodityId() const { return commodityId; }

protected:
    ItemFreeEndDialog() = default;
    ~ItemFreeEndDialog() override = default;

    int32_t commodityId = 0;
};

namespace stageflow {
// The time left of a free item as its count-down shows it: hours (days counted in), minutes,
// seconds; an item that has run out shows 0:00:00.
std::string freeItemTimeText(int64_t expireDate, int64_t now);
} // namespace stageflow

// The offer to keep a broken serial-clear chain: 0 buy with rubies, 1 let it go. Its buttons take
// taps only 0.3 s after it has opened.
class ClearCpEventContinueDialog : public BaseDialog {
public:
    static ClearCpEventContinueDialog* create(int32_t stageId);
    [[nodiscard]] virtual bool initWithStageId(int32_t stageId);
    void opened() override;

    std::string getProjectFile() const override { return "ui/ui_clear_cp.abp"; }
    std::string getDataKey() const override { return "ui_clear_cp"; }
    std::string getAnimePackName() const override { return "ui_clear_cp"; }
    std::string getAnimationName() const override { return "anm_dlg_clearcp_con"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void setActive(bool value) override;

    bool isAcceptingTaps() const { return acceptingTaps; }

protected:
    ClearCpEventContinueDialog() = default;
    ~ClearCpEventContinueDialog() override = default;

    bool acceptingTaps = false;
};

// Tells how the rainbow-flag challenge moved on while the stage dialog was open; one OK
// button (0). The four forms differ in their layout.
class RainbowBaseDialog : public NoTutorialBaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "ui_menu_main"; }
    std::string getAnimationName() const override { return "anm_dlg_rainbow_end"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The four forms share one animation: only this form's holder shows.
    [[nodiscard]] bool init() override;
    // The form's layout and the part that holds its button.
    virtual const char* getLayoutName() const = 0;
    virtual const char* getButtonParentPart() const = 0;

protected:
    RainbowBaseDialog() = default;
    ~RainbowBaseDialog() override = default;
    template <class Dialog> static Dialog* finishCreate(Dialog* dialog)
    {
        if (dialog != nullptr && dialog->init()) {
            dialog->autorelease();
            return dialog;
        }
        if (dialog != nullptr)
            dialog->release();
        return nullptr;
    }
};

class RainbowDateChangedDialog : public RainbowBaseDialog {
public:
    static RainbowDateChangedDialog* create();
    const char* getLayoutName() const override { return "dlg_event_end_1"; }
    const char* getButtonParentPart() const override { return "dlg_rainbow_end_dlg_rainbow_end_1"; }

protected:
    RainbowDateChangedDialog() = default;
    ~RainbowDateChangedDialog() override = default;
};

class RainbowEndDialog : public RainbowBaseDialog {
public:
    static RainbowEndDialog* create();
    const char* getLayoutName() const override { return "dlg_event_end_2"; }
    const char* getButtonParentPart() const override { return "dlg_rainbow_end_dlg_rainbow_end_2"; }

protected:
    RainbowEndDialog() = default;
    ~RainbowEndDialog() override = default;
};

class RainbowDateChangedWithHighFlagDialog : public RainbowBaseDialog {
public:
    static RainbowDateChangedWithHighFlagDialog* create();
    const char* getLayoutName() const override { return "dlg_event_end_3"; }
    const char* getButtonParentPart() const override { return "dlg_rainbow_end_dlg_rainbow_end_3"; }

protected:
    RainbowDateChangedWithHighFlagDialog() = default;
    ~RainbowDateChangedWithHighFlagDialog() override = default;
};

class RainbowDateChangedWithNextAreaDialog : public RainbowBaseDialog {
public:
    static RainbowDateChangedWithNextAreaDialog* create();
    const char* getLayoutName() const override { return "dlg_event_end_4"; }
    const char* getButtonParentPart() const override { return "dlg_rainbow_end_dlg_rainbow_end_4"; }

protected:
    RainbowDateChangedWithNextAreaDialog() = default;
    ~RainbowDateChangedWithNextAreaDialog() override = default;
};

// The serial-clear campaign's reward after a clear: the reward's icon and amount, one OK (0).
class ClearcpRewardDialog : public NoTutorialBaseDialog {
public:
    static ClearcpRewardDialog* create(int32_t commodityId, int32_t paramId, int32_t amount);
    [[nodiscard]] virtual bool initWithReward(int32_t commodityId, int32_t paramId, int32_t amount);

    std::string getProjectFile() const override { return "ui/ui_clear_cp.abp"; }
    std::string getDataKey() const override { return "ui_clear_cp"; }
    std::string getAnimePackName() const override { return "ui_clear_cp"; }
    std::string getAnimationName() const override { return "anm_dlg_clearcp_reward"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ClearcpRewardDialog() = default;
    ~ClearcpRewardDialog() override = default;
};

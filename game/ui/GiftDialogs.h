// The gift box's small dialogs: what was received (one gift, one gift whose sender may be
// answered, a summary of everything received at once), the question before receiving
// everything, and the reasons a gift is refused. They take copies of the gifts they show, so an
// answer that replaces the box while one is open cannot pull a record from under it.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/RewardValue.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

// One gift of the box, as the dialogs and rows show it.
struct GiftValue {
    std::uint64_t giftboxSeq = 0;
    int type = 0;
    std::string sendPlayerId;
    int paramId = 0;
    int quroId = 0;
    int mapId = 0;
    std::string displayName;
    int pictureId = 0;
    int pictureIdFlg = 0;
    int titleId = 0;
    int commodityId = 0;
    int number = 0;
    long long receiveDate = 0;
    long long limitDate = 0;
    std::string giftboxMessage;
    int isReceivable = 1;
};

// The sender's icon of a friend's gift on a row (or the present dialog's part): a known player's
// own picture, else the gift's picture without a medal.
void setGiftSenderIcon(anim::Player* player, const GiftValue& gift);

class GiftBaseDialog : public BaseDialog {
public:
    [[nodiscard]] virtual bool initWithGiftboxData(const GiftValue& gift);

    std::string getProjectFile() const override { return "ui/ui_menu_giftlist.abp"; }
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftlist_sub"; }
    // The part player carrying the gift's icon and number; empty in dialogs that show no gift.
    virtual std::string getGiftPartName() const { return {}; }
    virtual void playGetClover();

    const GiftValue& getGift() const { return giftData; }

protected:
    GiftBaseDialog() = default;
    ~GiftBaseDialog() override = default;

    GiftValue giftData;
    bool hasGift = false;
};

class GiftGetDialog : public GiftBaseDialog {
public:
    static GiftGetDialog* create(const GiftValue& gift);
    std::string getAnimationName() const override;
    std::string getGiftPartName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // Only becomes active: a tutorial step waits for the close event instead.
    void opened() override;
    void closed() override;
    static const char* giftPartOf(int commodityId);

protected:
    GiftGetDialog() = default;
};

class GiftGetPresentDialog : public GiftBaseDialog {
public:
    static GiftGetPresentDialog* create(const GiftValue& gift);
    [[nodiscard]] bool initWithGiftboxData(const GiftValue& gift) override;
    std::string getAnimationName() const override { return "dlg_giftlist_getsend"; }
    std::string getGiftPartName() const override { return "dlg_giftlist_getsend"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void playGetClover() override;

protected:
    GiftGetPresentDialog() = default;
};

// A gift dialog that is only its layout and one OK button on a part of it.
class GiftNoticeDialog : public GiftBaseDialog {
public:
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    virtual const char* getButtonPartName() const = 0;

protected:
    GiftNoticeDialog() = default;
};

#define ZQ2_GIFT_NOTICE(Class, layout, buttonPart)                                                                     \
    class Class : public GiftNoticeDialog {                                                                            \
    public:                                                                                                            \
        static Class* create() { return makeDialog<Class>(); }                                                         \
        std::string getAnimationName() const override { return layout; }                                               \
        const char* getButtonPartName() const override { return buttonPart; }                                          \
                                                                                                                       \
    protected:                                                                                                         \
        Class() = default;                                                                                             \
    };

ZQ2_GIFT_NOTICE(GiftFailGetAllDialog, "dlg_giftlist_fail_all", "dlg_giftlist_fail_all")
ZQ2_GIFT_NOTICE(GiftFailGetCloverDialog, "dlg_giftlist_fail_clover", "dlg_giftlist_fail_clover")
ZQ2_GIFT_NOTICE(GiftFailGetCloverEndlessDialog, "dlg_giftlist_fail_endless", "dlg_giftlist_fail_endless")
ZQ2_GIFT_NOTICE(GiftFailGetItemDialog, "dlg_giftlist_fail_item", "dlg_giftlist_get")
ZQ2_GIFT_NOTICE(GiftFailGetTicketDialog, "dlg_giftlist_fail_ticket", "dlg_giftlist_fail_ticket")
ZQ2_GIFT_NOTICE(GiftNotReceiveTicketDialog, "dlg_giftlist_not_receive_ticket", "dlg_giftlist_not_receive")
ZQ2_GIFT_NOTICE(GiftFailBridgeUnlockedDialog, "dlg_giftlist_fail_bridge_1", "dlg_giftlist_fail_bridge_1")
ZQ2_GIFT_NOTICE(GiftFailBridgeOverflowDialog, "dlg_giftlist_fail_bridge_2", "dlg_giftlist_fail_bridge_2")
#undef ZQ2_GIFT_NOTICE

class GiftAskGetAllDialog : public GiftBaseDialog {
public:
    static GiftAskGetAllDialog* create() { return makeDialog<GiftAskGetAllDialog>(); }
    std::string getAnimationName() const override { return "dlg_giftlist_all_ask"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    GiftAskGetAllDialog() = default;
};

// A map-unlock key before its waiting time is over; the time left is shown once, when a
// failure record with an interval gave one (intervalDate in ms, 0 for none).
class GiftFailBridgeWaitLimitDialog : public GiftNoticeDialog {
public:
    static GiftFailBridgeWaitLimitDialog* create(std::uint64_t giftboxSeq, long long intervalDate);
    [[nodiscard]] bool initWithGiftboxSeq(std::uint64_t giftboxSeq, long long intervalDate);
    std::string getAnimationName() const override { return "dlg_giftlist_fail_bridge_3"; }
    const char* getButtonPartName() const override { return "dlg_giftlist_fail_bridge_3"; }
    // The whole seconds left, 0 under one second.
    static long long remainingSeconds(long long intervalDate, long long now);

protected:
    GiftFailBridgeWaitLimitDialog() = default;
};

class BeginnerGiftFailBridgeWaitLimitDialog : public GiftFailBridgeWaitLimitDialog {
public:
    static BeginnerGiftFailBridgeWaitLimitDialog* create(std::uint64_t giftboxSeq, long long intervalDate);
    std::string getAnimationName() const override { return "dlg_giftlist_fail_bridge_4"; }
    const char* getButtonPartName() const override { return "dlg_giftlist_fail_bridge_4"; }

protected:
    BeginnerGiftFailBridgeWaitLimitDialog() = default;
};

// A character gift whose book is not released yet.
class AfterReleasingQuroBookDialog : public NoTutorialBaseDialog {
public:
    static AfterReleasingQuroBookDialog* create() { return makeDialog<AfterReleasingQuroBookDialog>(); }
    std::string getProjectFile() const override { return "ui/ui_qr.abp"; }
    std::string getDataKey() const override { return "ui_qr"; }
    std::string getAnimePackName() const override { return "anm_dlg_qr_locked"; }
    std::string getAnimationName() const override { return "dlg_qr_locked"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    AfterReleasingQuroBookDialog() = default;
};

// Everything one receive-all took, one row per commodity and param id, amounts summed.
class GiftGetAllDialog : public UiListBaseDialog {
public:
    static GiftGetAllDialog* create(const std::vector<GiftValue>& received);
    [[nodiscard]] bool initWithGifts(const std::vector<GiftValue>& received);
    std::string getProjectFile() const override { return "ui/ui_menu_giftlist.abp"; }
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftget_list"; }
    std::string getAnimationName() const override { return "dlg_giftget_list"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

    // The summary rows of a list of received gifts, in the order their kinds first came; calls
    // onNewKind once for each new row's commodity.
    static std::vector<RewardValue> summarize(
        const std::vector<GiftValue>& received, const std::function<void(int commodityId)>& onNewKind);
    const std::vector<RewardValue>& getRows() const { return rows; }

protected:
    GiftGetAllDialog() = default;
    ~GiftGetAllDialog() override;

    std::vector<RewardValue> rows;
    _ListDataSource* source = nullptr;
};

class GiftGetListDataSource : public _ListDataSource {
public:
    explicit GiftGetListDataSource(const std::vector<RewardValue>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView* table) override;
    engine::Size cellSizeForTable(TableView* table) override;
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimeKey() const override { return "set_get_item/set_get_item"; }
    void setupCell(anim::Player* player, std::int64_t index) override;

private:
    const std::vector<RewardValue>& _rows;
};

// The notice of a clover present from an event character: the character, its name (five
// spaces when it has none) and the event's end date when the event is held.
struct NpcCloverNotice {
    int npcId = 0;
    std::string npcName;
    bool eventHeld = false;
    long long eventEndDate = 0;
};

class EventGiftGetNpcCloverDialog : public BaseDialog {
public:
    static EventGiftGetNpcCloverDialog* create(const NpcCloverNotice& notice);
    [[nodiscard]] bool initWithNotice(const NpcCloverNotice& notice);
    std::string getProjectFile() const override { return "ui/ui_menu_giftlist.abp"; }
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftget_npc_clover"; }
    std::string getAnimationName() const override { return "dlg_giftget_npc_clover"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    EventGiftGetNpcCloverDialog() = default;
};

// Custom event names posted for the commodities a dialog shows (empty where none is posted).
namespace giftevents {
void post(const char* name);
// The header update event of a receive-all row's commodity.
const char* updateEventOf(int commodityId);
} // namespace giftevents

// The gift box: the gifts newest first (special gifts ahead), one gift received from its row or
// every receivable gift at once, friends' requests answered, and every refusal turned into its
// failure dialog.
//
//   row get button -> checkGift -> (refusal) onGetGiftFail
//                               -> reqGetGift -> 22: onGetGiftSucceed -> get dialog -> refresh
//                                             -> other: onGetGiftFail, failures cleared
//   get-all button -> ask -> reqGetGiftAll -> summary (or nothing received) -> box reloaded
//
// Rows are copies of the box's records, taken again by every refresh; answers that arrive after
// the dialog has gone do nothing. Main thread only.
#pragma once

#include "engine/core/CCValue.h"
#include "game/api/PlayerInfo.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <memory>
#include <vector>

class GiftListDialog : public UiListBaseDialog {
public:
    static GiftListDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_menu_giftlist.abp"; }
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_giftlist"; }
    std::string getAnimationName() const override { return "dlg_giftlist"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void opened() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // A row's button by its part name, for the gift at that row.
    void touchRowButton(std::int64_t index, const std::string& partName);
    void onGetAllTapped();
    void reqGetGiftAll();
    void reqReplyGift(const GiftboxData& gift, const CloseCallback& callback);
    void onGetGiftSucceed(const GiftboxData& gift, const CloseCallback& callback);
    void onGetGiftFail(const GiftboxData& gift, EGiftResultCode code);
    void openExpiredDialog();
    void openRealGoodsAddressDialog(const GiftboxData& gift);
    void refreshList();
    void updateStockLabel();
    static bool canReplyGift(const GiftboxData& gift);

    void setUpButtonTutorial(int type) override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    const std::vector<GiftboxData>& getGifts() const { return gifts; }
    float scoreUpListOffset = 1.0f;

protected:
    GiftListDialog() = default;
    ~GiftListDialog() override;

    // The part player of the page: the table, the get-all button and the texts.
    anim::Player* page();
    // Runs fn only while the dialog still stands.
    std::function<void()> whileAlive(const std::function<void()>& fn);
    // Opens another feature's dialog over this one; without one the flow goes on as after a
    // close with 1.
    void openFeatureDialog(const std::string& name, const engine::ValueMap& args, const CloseCallback& onClose);
    // Reloads the box; the callback runs when the list answer arrived and the dialog stands.
    void reloadBox(const std::function<void()>& then);
    void receiveWithItemChoice(const GiftboxData& gift);
    void disableKeyGifts(const std::function<bool(const GiftboxData&)>& unreceivable);

    std::vector<GiftboxData> gifts;
};

// The gift box's tutorial id: while it plays only special gifts are taken.
constexpr int kGiftboxTutorialId = 10301;

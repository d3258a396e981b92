// The small dialogs of a play: the continue offer, the pause menu and the give-up question.
// Each describes its art and buttons by the play mode; without its art it still opens and
// closes with the results its buttons would send.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/SaleEventChecker.h"

#include <utility>

class GaugeSprite;

// The continue offer: the moves a continue adds for its price in rubies, with the serial-clear
// and continue campaign forms. Its buttons take taps only from 0.3 s after the opening.
class ContinueDialog : public BaseDialog, public EventNewlyInitiatedChecker {
public:
    // discount: a continue sale ran when the offer was made (the dialog shows the plain price).
    static ContinueDialog* create(bool discount);
    [[nodiscard]] virtual bool initWithDiscountFlg(bool discount);

    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    int getSaleTarget() const override { return 4; }
    void setActive(bool value) override;
    void opened() override;

    // The part whose player holds the buttons, the price and the counts.
    virtual const char* getButtonParentPart() const;
    // The buy button part and the part it stands in for (hidden).
    virtual std::pair<const char*, const char*> getBuyButtonParts() const;
    // The buy button's tap: closes with 0, or with 10 after the notice when a continue sale has
    // started since the offer opened; short of rubies, the ruby lack flow over the offer.
    void onBuyTapped();

    bool isDiscount() const { return _discount; }
    bool hasClearCampaign() const { return _clearCampaign; }
    bool hasContinueCampaign() const { return _campaign; }
    int getCommodityId() const { return _commodityId; }
    int getPrice() const { return _price; }
    int getMoves() const { return _moves; }
    // The player can pay the price: the buy button buys; otherwise it tells that rubies are short.
    bool isBuyable() const { return _buyable; }
    bool acceptsTaps() const { return _acceptingTaps; }

protected:
    ContinueDialog() = default;
    anim::Player* buttonParent();

    bool _discount = false;
    bool _clearCampaign = false;
    bool _campaign = false;
    int _clearCount = 0;
    int _commodityId = 201;
    int _price = 0;
    int _moves = 0;
    bool _buyable = false;
    bool _acceptingTaps = false;
};

// The board game's continue offer with the clears left before its bonus.
class SugorokuContinueDialog : public ContinueDialog {
public:
    static SugorokuContinueDialog* create(bool discount);
    [[nodiscard]] bool initWithDiscountFlg(bool discount) override;
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_continue"; }
    std::string getAnimationName() const override { return "continue"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    const char* getButtonParentPart() const override { return "dlg_sugoroku_continue"; }
    std::pair<const char*, const char*> getBuyButtonParts() const override;
    // The number shown: the clears left of five.
    static int clearsLeft(int counter);

protected:
    SugorokuContinueDialog() = default;
};

// The continue offer of a stop stage of the board game: its cancel asks whether to skip the
// stage (the board game's skip dialog, by name); without that dialog the cancel gives up as a
// plain cancel would.
class SugorokuStopStageContinueDialog : public ContinueDialog {
public:
    static SugorokuStopStageContinueDialog* create(bool discount);
    [[nodiscard]] bool initWithDiscountFlg(bool discount) override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The cancel button's tap.
    void onCancelTapped();
    // The skip was chosen: without the rubies for it the ruby shortage is shown and the offer
    // stays; otherwise the skip is kept for the map and the offer closes as declined.
    void setUseSugorokuStageSkip();

protected:
    SugorokuStopStageContinueDialog() = default;
};

// The continue offer of a gogo event stage: the participants, the failures and the reward.
class GogoQuroContinueDialog : public ContinueDialog {
public:
    static constexpr int kGiftSlots = 10;

    static GogoQuroContinueDialog* create(bool discount);
    [[nodiscard]] bool initWithDiscountFlg(bool discount) override;
    std::string getAnimePackName() const override { return "anm_dlg_gogo_quroquro_continue"; }
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    const char* getButtonParentPart() const override;
    std::pair<const char*, const char*> getBuyButtonParts() const override;
    int getGogoType() const { return _gogoType; }

protected:
    GogoQuroContinueDialog() = default;
    int _gogoType = 0;
};

// The gogo event runs for the current stage: before its end, the stage among its targets and a
// clear streak of at least one.
bool isGogoStagePlay();

class PauseDialog : public BaseDialog {
public:
    static PauseDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override;
    std::string getDataKey() const override;
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The restart button is greyed out where a retry would break a running streak.
    anim::CustomSprite* makeButtonWithResultCode(anim::Player* target, const char* part, EResultCode result) override;
    // The back key resumes.
    void onAndroidBackKeyReleased() override;
    // The volumes moved with the sliders are written to the settings file here, once.
    void closed() override;

    const char* getButtonParentPart() const;
    // The slider moves: the volume (clamped to 0..1) plays at once and the gauge follows.
    void onBgmSliderMoved(float value);
    void onSeSliderMoved(float value);
    GaugeSprite* getBgmGauge() const { return _bgmGauge; }
    GaugeSprite* getSeGauge() const { return _seGauge; }
    // The number shown in the header: the stage's number, its trial number, or 0 for none.
    int getHeaderNumber() const { return _headerNumber; }

protected:
    PauseDialog() = default;

private:
    void setUpHeader(anim::Player* panel);
    void setUpSliders(anim::Player* panel);
    void showOwnButtonSet(anim::Player* panel);

    int _mode = 0;
    bool _trial = false;
    bool _stopStage = false;
    int _headerNumber = 0;
    GaugeSprite* _bgmGauge = nullptr;
    GaugeSprite* _seGauge = nullptr;
};

class PauseGiveUpAskDialog : public BaseDialog {
public:
    static PauseGiveUpAskDialog* create();
    std::string getProjectFile() const override;
    std::string getDataKey() const override;
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The back key answers "no".
    void onAndroidBackKeyReleased() override;

private:
    PauseGiveUpAskDialog() = default;
    int _mode = 0;
};

// The give-up question while a gogo event runs for the stage (normal mode).
class GogoQuroPauseGiveUpAskDialog : public BaseDialog {
public:
    static GogoQuroPauseGiveUpAskDialog* create();
    std::string getProjectFile() const override { return "ui/ui_gogo_quroquro.abp"; }
    std::string getDataKey() const override { return "ui_gogo_quroquro"; }
    std::string getAnimePackName() const override { return "anm_dlg_gogo_quroquro_giveup"; }
    std::string getAnimationName() const override { return "giveup"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void onAndroidBackKeyReleased() override { closeIfActive(RESULT_CANCEL); }

private:
    GogoQuroPauseGiveUpAskDialog() = default;
};

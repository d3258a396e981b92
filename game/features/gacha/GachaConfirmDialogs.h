// The dialogs before a draw is bought: GachaConfirmDialog (single, ten and point draws, the start
// gacha), BoxGachaConfirmDialog and GachaPointLackDialog. They change no state; they close with
// 0 (OK) or 1 (cancel), the box confirmation with 10 when the box sale began while it was open.
// Main thread only.
#pragma once

#include "game/features/gacha/GachaBaseDialog.h"
#include "game/ui/EventManager.h"
#include "game/ui/SaleEventChecker.h"

class CommodityMast;

class GachaConfirmDialog : public GachaBaseDialog, public GachaSaleEventChecker {
public:
    // Null when the commodity is unknown or its price kind is none of 0, 1, 10 and 20.
    static GachaConfirmDialog* create(int commodityId, bool sale, bool tenDraw, int gachaId);
    static GachaConfirmDialog* createForStartGacha(int commodityId, bool sale, int gachaId, int quroId);

    [[nodiscard]] bool initWithCommodity(int commodityId, bool sale, bool tenDraw, int gachaId);
    [[nodiscard]] bool initWithBeginnerCommodity(int commodityId, bool sale, int gachaId, int quroId);

    std::string getAnimePackName() const override { return "anm_dlg_gacha"; }
    std::string getAnimationName() const override { return _layout; }
    int getSaleTarget() const override { return 8; }
    // The OK button of the point draw's form, focus size 1.
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    // The layout and its inner part for a commodity's price kind, the gacha's type and style.
    struct Names {
        std::string layout;
        std::string inner;
    };
    static Names namesFor(const CommodityMast* commodity, int gachaType, bool tenDraw, bool beginner,
        int eventStyle, int spotlightStyle);

    const std::string& getInnerPart() const { return _inner; }

protected:
    GachaConfirmDialog() = default;
    ~GachaConfirmDialog() override = default;

private:
    void showRubyCounts(anim::Player* inner);

    int _gachaId = -1;
    bool _tenDraw = false;
    const CommodityMast* _commodity = nullptr;
    bool _beginner = false;
    int _quroId = 0;
    std::string _layout;
    std::string _inner;
    EventManager _events;
};

class BoxGachaConfirmDialog : public GachaBaseDialog, public GachaSaleEventChecker {
public:
    // Null when the commodity is unknown.
    static BoxGachaConfirmDialog* create(int commodityId, bool sale);
    [[nodiscard]] bool initWithCommodity(int commodityId, bool sale);

    std::string getAnimePackName() const override { return "anm_dlg_gacha"; }
    std::string getAnimationName() const override { return "dlg_gacha_box"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ "dlg_gacha_dlg_gacha_box_1", "button_common_cancel_1", RESULT_CANCEL });
    }
    int getSaleTarget() const override { return 10; }
    // The OK button, focus size 1.
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

protected:
    BoxGachaConfirmDialog() = default;
    ~BoxGachaConfirmDialog() override = default;

private:
    const CommodityMast* _commodity = nullptr;
    bool _sale = false;
};

class GachaPointLackDialog : public GachaBaseDialog {
public:
    static GachaPointLackDialog* create(int gachaId);

    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getAnimePackName() const override { return "anm_dlg_gachapo_not"; }
    std::string getAnimationName() const override { return layoutName(); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    GachaPointLackDialog() = default;
    ~GachaPointLackDialog() override = default;

private:
    std::string layoutName() const;
    int _gachaId = 0;
    // The layout name the button list points at; kept for the dialog's life.
    mutable std::string _layout;
};
